#include "assess/recalculate.h"
#include "hero/reactions.h"
#include "main_window/main_window_controls.h"

#include <array>

namespace vardel {

namespace {

// The inputs and results of pages 1 to 4, the chosen school's label among them, in the order
// they are emptied.
constexpr std::array<const char*, 20> kClearedFields{
    kLifeBox,          kHeroNameBox,     kGrowthValueBox,     kStrengthBox,     kAgilityBox,
    kSpeedBox,         kLevelBox,        kOverallStrengthBox, kLiMinScoreBox,   kLiSuScoreBox,
    kMinSuScoreBox,    kWeaponReportBox, kShuiTongScoreBox,   kSchoolReportBox, kChosenSchoolLabel,
    kVerdictReportBox, kOverallScoreBox, kSchoolAdviceBox,    kPointResetBox,   kJobAdviceBox};

// The lights and the flagged skills, in the order their boxes are unticked.
constexpr std::array<const char*, 29> kLightsAndSkills{
    "力量手套", "大难不死", "刀剑天赋", "盾牌防御", "格斗天赋", "孤注一掷", "幻像攻击", "急救药水",
    "脚下生风", "空手夺刃", "盔甲护体", "灵魂腰带", "连续攻击", "凌波微步", "皮糙肉厚", "身手灵活",
    "生命精元", "舒经活络", "速度之靴", "天罗地网", "天生神力", "先发制人", "有仇必报", "致命一击",
    "中庸之道", "重武之王", "猛虎一击", "蛊惑宠物", "恐惧咆哮"};

// clang-format off
constexpr std::array<const char*, 20> kWeapons{
    "青龙刀", "混天锤", "飞刃",   "强力叉", "无敌山寨球拍", "金牌平底锅", "战斗鸡加强版",
    "大杀器", "赤炎鞭", "鬼手",   "金箍棒", "赤炎剑",       "裂痕",       "毁灭",
    "战神刀", "寒光斧", "海神戟", "撼天枪", "宽剑",         "断骨刃"};
// clang-format on

Text checkBox(const char* caption) { return Text(caption) + "1"; }

}  // namespace

void recalculate(FormAccess& form, HeroState& hero, AssessmentRecords& records) {
  form.setDisabled(kMainWindow, kGrowthAssessButton, false);
  form.setDisabled(kMainWindow, kSchoolAssessButton, false);

  for (const char* field : kClearedFields) form.setText(kMainWindow, field, "");

  // total stays: it still guards the trigger estimate of the last weapon assessment.
  records.weapons.specialCount = 0;
  records.weapons.bladeCount = 0;
  records.weapons.polearmCount = 0;
  records.weapons.heavyCount = 0;

  form.setText(kMainWindow, kDivineSkillCountLabel, "您拥有十大神技中的？项神技");
  form.setText(kMainWindow, kStrongSkillCountLabel, "您拥有十大强技中的？项强技");

  for (const char* caption : kLightsAndSkills) form.setTicked(kMainWindow, checkBox(caption), false);
  for (const char* caption : kLightsAndSkills) hero.profile.setFlag(caption, 0);
  // Unticking never takes back credited points; only this does.
  hero.tallies.resetPoints();
  for (const char* caption : kWeapons) hero.profile.setFlag(caption, 0);
  for (const char* caption : kWeapons) form.setTicked(kMainWindow, checkBox(caption), false);

  // With every box unticked, the sync pass names every skill as missing, dims the lights and
  // hides the weapons.
  syncSelections(form, hero);
}

}  // namespace vardel
