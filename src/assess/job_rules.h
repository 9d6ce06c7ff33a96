#pragma once
// Which of the four jobs the hero qualifies for, and why, written into the verdict fields.
#include "assess/records.h"
#include "form/form_access.h"
#include "hero/hero_profile.h"

namespace vardel {

// What the job rules look at, read once before the first rule is tried. The box facts come
// from the check boxes themselves, the sums from the selection flags: for 蛊惑宠物 the two
// differ until the next sync pass, and the rules depend on which one they read.
struct JobFacts {
  Text school;  // the school suggestion as 编辑框31 shows it
  WeaponCounts weapons;
  bool polearmBoxes = false;  // boxes 赤炎鞭1, 金箍棒1, 青龙刀1, 撼天枪1 all ticked
  bool strikeBoxes = false;   // boxes 先发制人1, 连续攻击1, 致命一击1 all ticked
  bool petBoxes = false;      // boxes 天罗地网1, 蛊惑宠物1, 恐惧咆哮1 all ticked
  int s4 = 0;                 // flags 盔甲护体 + 舒经活络 + 盾牌防御 + 急救药水
  int n4 = 0;                 // flags 格斗天赋 + 刀剑天赋 + 凌波微步 + 连续攻击
  int p3 = 0;                 // flags 天罗地网 + 蛊惑宠物 + 恐惧咆哮
  int w4 = 0;                 // flags 赤炎鞭 + 金箍棒 + 青龙刀 + 撼天枪
  bool avenger = false;       // flag 有仇必报
};

JobFacts gatherJobFacts(const FormAccess& form, const HeroProfile& profile, const WeaponCounts& weapons);

// Both passes; the second runs only when the first left 编辑框13 empty. Ends with the caret
// of 编辑框13 at the top.
void applyJobRules(FormAccess& form, const JobFacts& facts, const Text& reportSeparator);

}  // namespace vardel
