/*
 * Counts the owned weapons by class from the hero's weapon flags and stores the counts in the
 * records. Unless more than the limit are owned, it then writes the class report, runs the job
 * rules and writes the point-reset ratio. The trigger estimate is re-enabled first, and it later
 * checks the total stored here. The job facts take the weapon counts, and the school they name
 * selects the point-reset ratio.
 */
#include "assess/weapons.h"

#include <array>
#include <span>

#include "assess/job_rules.h"
#include "assess/point_reset.h"
#include "form/message_box.h"
#include "main_window/main_window_controls.h"
#include "text/values.h"

namespace vardel {

namespace {

// No player owns more than 16 of the 20 weapons; a hero with more is a game master's.
constexpr std::int32_t kWeaponLimit = 16;

constexpr std::array<const char*, 6> kBladeWeapons{"强力叉", "无敌山寨球拍", "赤炎剑", "战神刀", "宽剑", "断骨刃"};
constexpr std::array<const char*, 2> kSpecialWeapons{"飞刃", "战斗鸡加强版"};
constexpr std::array<const char*, 7> kHeavyWeapons{"混天锤", "金牌平底锅", "大杀器", "鬼手", "裂痕", "毁灭", "寒光斧"};
constexpr std::array<const char*, 5> kPolearmWeapons{"青龙刀", "赤炎鞭", "金箍棒", "海神戟", "撼天枪"};

// Every weapon belongs to one class; the rows are also the lines of the class report.
struct WeaponClass {
  std::span<const char* const> weapons;
  // The WeaponCounts member this class adds to, so countWeapons and writeClassReport share one
  // table.
  std::int32_t WeaponCounts::*count;
  const char* reportStart;
  const char* reportEnd;
};

// Only the last row lacks a line break, so the class report ends without a trailing one.
constexpr WeaponClass kWeaponClasses[] = {
    {kBladeWeapons, &WeaponCounts::bladeCount, "刀剑类武器有", "把\r\n"},
    {kSpecialWeapons, &WeaponCounts::specialCount, "特殊类武器有", "把\r\n"},
    {kHeavyWeapons, &WeaponCounts::heavyCount, "重型类武器有", "把\r\n"},
    {kPolearmWeapons, &WeaponCounts::polearmCount, "长柄类武器有", "把"},
};

void writeClassReport(FormAccess& form, const WeaponCounts& counts) {
  form.setText(kMainWindow, kWeaponReportBox, "");
  for (const WeaponClass& weaponClass : kWeaponClasses) {
    form.appendText(kMainWindow, kWeaponReportBox,
                    weaponClass.reportStart + IntegerToText(counts.*weaponClass.count) + weaponClass.reportEnd);
  }
}

// The disclaimer goes to the verdict box, not the point-reset box, and is appended even when no
// ratio is found.
void writePointReset(FormAccess& form, const HeroProfile& profile, const Text& school, std::int32_t attributeTotal) {
  form.setText(kMainWindow, kPointResetBox, "");
  if (std::optional<Text> ratio = pointResetRatio(school, profile, attributeTotal))
    form.appendText(kMainWindow, kPointResetBox, *ratio);
  form.appendText(
      kMainWindow, kVerdictReportBox,
      "注:郑重申明,此软件只按个人想法及部分网友意见编制,请使用者自行掂量是否按此洗点,本软件不负任何责任。洗点的时候按5的倍数来洗方有效果\r\n");
}

}  // namespace

WeaponCounts countWeapons(const HeroProfile& profile) {
  WeaponCounts counts;
  for (const WeaponClass& weaponClass : kWeaponClasses) {
    for (const char* weapon : weaponClass.weapons) {
      const std::int32_t owned = profile.flag(weapon);
      // Each flag is added as it stands, to both its class and the total. For example, two blades
      // and one polearm give bladeCount 2, polearmCount 1 and total 3.
      counts.*weaponClass.count += owned;
      counts.total += owned;
    }
  }
  return counts;
}

void runWeaponAssessment(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records) {
  // The estimate is offered again even when this assessment stops at the limit below.
  form.setDisabled(kMainWindow, kTriggerEstimateButton, false);

  records.weapons = countWeapons(hero.profile);
  // The counts are stored before this check, so a stopped assessment still leaves its over-limit
  // total for the trigger estimate's guard.
  if (records.weapons.total > kWeaponLimit) {
    ShowMessage(platform, "你的武器能有16把以上么,那你不是GM是谁,GM还有必要鉴定么！！！", kSystemModal, "提示");
    return;
  }

  writeClassReport(form, records.weapons);
  const JobFacts facts = gatherJobFacts(form, hero.profile, records.weapons);
  applyJobRules(form, facts, records.school.reportSeparator);
  writePointReset(form, hero.profile, facts.school, records.growth.attributeTotal);
}

}  // namespace vardel
