/*
 * Runs the growth assessment. It validates the typed attributes, counts the hero's skills from the
 * selection flags, derives the growth value and overall strength from the attribute boxes, shows
 * them in the main window and stores them in records.growth with the owned-skill counts.
 * rejectInputs and the skill limit each end the run early with a message box. kOwnedGroups fixes
 * both the order of ownedCount and the values of OwnedGroup, which schoolGroupOf and ownedGroupOf
 * translate both ways. Selections are synced from the form before any flag is read.
 */
#include "assess/growth.h"

#include <array>
#include <cstdint>

#include "form/message_box.h"
#include "hero/reactions.h"
#include "main_window/main_window_controls.h"
#include "text/values.h"

namespace vardel {

namespace {

// Checked in this order; the first empty box is the one the player hears about.
struct RequiredInput {
  Attribute attribute;
  const char* message;
  const char* title;
};

constexpr RequiredInput kRequiredInputs[] = {
    {Attribute::Speed, "请在速度框内填写您英雄的速度后再进行鉴定！！", "速度值为空"},
    {Attribute::Strength, "请在强壮框内填写您英雄的强壮后再进行鉴定！！", "强壮值为空"},
    {Attribute::Agility, "请在敏捷框内填写您英雄的敏捷后再进行鉴定！！", "敏捷值为空"},
    {Attribute::Level, "请在等级框内填写您英雄的等级后再进行鉴定！！", "等级值为空"},
    {Attribute::Life, "请在生命框内填写您英雄的生命后再进行鉴定！！", "生命值为空"},
};

constexpr std::int32_t kLevelLimit = 55;
constexpr const char* kLevelLimitMessage = "兄台，现在等级还没有超过55级的吧！！";
constexpr const char* kLevelLimitTitle = "超过55级";

constexpr std::int32_t kSkillLimit = 18;
constexpr const char* kSkillLimitMessage = "抱歉，您的技能应该多不过18个吧，想学孙悟空72变你的资质可能还不够哟！！！";
constexpr const char* kSkillLimitTitle = "技能超出范围";

// What the formulas take off for equipment and trained skills that raise the attributes.
constexpr const char* kLights[] = {"力量手套", "灵魂腰带", "速度之靴"};
constexpr const char* kAttributeSkills[] = {"天生神力", "身手灵活", "脚下生风"};
constexpr double kLightWeight = 5;
constexpr double kAttributeSkillWeight = 5;
constexpr double kMiddleWayWeight = 9;     // 中庸之道
constexpr double kLifeEssenceWeight = 13;  // 生命精元
constexpr double kMeridiansWeight = 20;    // 舒经活络
constexpr double kGrowthBase = 9;
constexpr double kOverallStrengthBase = 81;

// Index i of this table is the OwnedGroup with value i and also slot i of
// GrowthResult::ownedCount, so reordering it changes both mappings. 力速 main has no entry.
constexpr std::array<SchoolGroupKey, 7> kOwnedGroups{{
    {SchoolId::LiMin, SchoolGroup::Main},
    {SchoolId::LiMin, SchoolGroup::Bonus},
    {SchoolId::LiSu, SchoolGroup::Bonus},
    {SchoolId::MinSu, SchoolGroup::Main},
    {SchoolId::MinSu, SchoolGroup::Bonus},
    {SchoolId::ShuiTong, SchoolGroup::Main},
    {SchoolId::ShuiTong, SchoolGroup::Bonus},
}};

// Every call reads the box again through HeroProfile::read, and the formulas below read each
// attribute more than once.
double number(const FormAccess& form, Attribute attribute) { return TextToNumber(HeroProfile::read(form, attribute)); }

// First failed check: shows its message and says so.
bool rejectInputs(const FormAccess& form, Platform& platform) {
  // The loop runs in kRequiredInputs order, so when speed and life are both empty only the speed
  // message appears.
  for (const RequiredInput& input : kRequiredInputs) {
    if (HeroProfile::read(form, input.attribute).empty()) {
      ShowMessage(platform, input.message, kPlainMessage, input.title);
      return true;
    }
  }
  // This is reached only when every box is non-empty. It uses the integer reading of the level
  // text: 55 passes, and 56 or more is rejected.
  if (TextToInteger(HeroProfile::read(form, Attribute::Level)) > kLevelLimit) {
    ShowMessage(platform, kLevelLimitMessage, kPlainMessage, kLevelLimitTitle);
    return true;
  }
  return false;
}

void countSkills(const HeroProfile& profile, GrowthResult& growth) {
  double skills = 0;
  double divine = 0;
  double strong = 0;
  // Flags are numbers, so each entry adds its flag value. One entry can add to the counted skills
  // and to the divine or strong count at once. The sums become integers only at the end.
  for (int i = 0; i < kFlagCount; ++i) {
    const CatalogEntry& entry = SelectionCatalog::entries()[i];
    const double flag = profile.flags[i];
    if (SelectionCatalog::isCountedSkill(entry)) skills += flag;
    if (entry.kind == EntryKind::DivineSkill) divine += flag;
    if (entry.kind == EntryKind::StrongSkill) strong += flag;
  }
  growth.skillCount = NumberToInteger(skills);
  growth.divineSkillCount = NumberToInteger(divine);
  growth.strongSkillCount = NumberToInteger(strong);
}

// Sums the flags of the school skill rows that SchoolSkillTable places in this school and group,
// looking each one up by its caption.
double ownedSkills(const HeroProfile& profile, SchoolGroupKey key) {
  double owned = 0;
  for (int row = 0; row < kSchoolSkillCount; ++row)
    if (SchoolSkillTable::inGroup(row, key.school, key.group))
      owned += profile.flag(SchoolSkillTable::rows()[row].caption);
  return owned;
}

}  // namespace

SchoolGroupKey schoolGroupOf(OwnedGroup group) { return kOwnedGroups[static_cast<int>(group)]; }

// A linear search of kOwnedGroups. A pair with no entry, such as 力速 main, yields nullopt.
std::optional<OwnedGroup> ownedGroupOf(SchoolId school, SchoolGroup group) {
  for (int i = 0; i < static_cast<int>(kOwnedGroups.size()); ++i)
    if (kOwnedGroups[i].school == school && kOwnedGroups[i].group == group) return static_cast<OwnedGroup>(i);
  return std::nullopt;
}

void runGrowthAssessment(FormAccess& form, Platform& platform, HeroState& hero, AssessmentRecords& records) {
  form.setDisabled(kMainWindow, kGrowthAssessButton, true);
  // Pulls the check-box state into hero.profile, so the flags read below match what the form
  // shows.
  syncSelections(form, hero);
  // The four verdict boxes are emptied even if the inputs are then rejected. The result boxes
  // cleared further down keep their old values after a rejected run.
  for (const char* verdictBox : {kOverallScoreBox, kSchoolAdviceBox, kPointResetBox, kJobAdviceBox})
    form.setText(kMainWindow, verdictBox, "");

  if (rejectInputs(form, platform)) return;

  const HeroProfile& profile = hero.profile;
  GrowthResult& growth = records.growth;
  countSkills(profile, growth);
  // countSkills has already overwritten the three counts in records.growth, so after this
  // rejection they hold the rejected hero's numbers.
  if (growth.skillCount > kSkillLimit) {
    ShowMessage(platform, kSkillLimitMessage, kPlainMessage, kSkillLimitTitle);
    return;
  }

  for (const char* resultBox : {kOverallStrengthBox, kGrowthValueBox, kDivineSkillCountLabel, kStrongSkillCountLabel})
    form.setText(kMainWindow, resultBox, "");

  const double lights = profile.flagSum(kLights);
  const double attributeSkills = profile.flagSum(kAttributeSkills);
  const double middleWay = profile.flag("中庸之道");
  const double level = number(form, Attribute::Level);

  // Kept in this exact order of operations: the shown digits depend on it.
  const double s3 =
      number(form, Attribute::Strength) + number(form, Attribute::Agility) + number(form, Attribute::Speed);
  // Example: strength 60, agility 50, speed 40, level 41, one light item, and no attribute skill
  // or 中庸之道 give (150 - 5 - 9) / 40 = 3.4.
  growth.growthValue =
      ((((s3 - lights * kLightWeight) - attributeSkills * kAttributeSkillWeight) - middleWay * kMiddleWayWeight) -
       kGrowthBase) /
      (level - 1);

  // The same three-attribute sum as s3, but read again and converted to an integer.
  growth.attributeTotal = NumberToInteger(number(form, Attribute::Strength) + number(form, Attribute::Agility) +
                                          number(form, Attribute::Speed));

  const double s4 = number(form, Attribute::Life) + number(form, Attribute::Strength) +
                    number(form, Attribute::Agility) + number(form, Attribute::Speed);
  // With the same example plus life 200, and neither 生命精元 nor 舒经活络, this gives (350 - 5 - 81) / 40
  // = 6.6.
  growth.overallStrength =
      ((((((s4 - lights * kLightWeight) - attributeSkills * kAttributeSkillWeight) - middleWay * kMiddleWayWeight) -
         profile.flag("生命精元") * kLifeEssenceWeight) -
        profile.flag("舒经活络") * kMeridiansWeight) -
       kOverallStrengthBase) /
      (level - 1);

  form.setText(kMainWindow, kOverallStrengthBox, NumberToText(growth.overallStrength));
  form.setText(kMainWindow, kGrowthValueBox, NumberToText(growth.growthValue));
  form.setText(kMainWindow, kDivineSkillCountLabel,
               "您拥有十大神技中的" + IntegerToText(growth.divineSkillCount) + "项神技");
  form.setText(kMainWindow, kStrongSkillCountLabel,
               "您拥有十大强技中的" + IntegerToText(growth.strongSkillCount) + "项强技");

  // Slot i receives the owned count of the group kOwnedGroups[i].
  for (int i = 0; i < static_cast<int>(kOwnedGroups.size()); ++i)
    growth.ownedCount[i] = ownedSkills(profile, kOwnedGroups[i]);
}

}  // namespace vardel
