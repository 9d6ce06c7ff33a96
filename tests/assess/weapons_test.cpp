/*
 * Checks the weapon assessment: weapons counted by class from the hero's flags, the class report,
 * the stop at seventeen weapons, the job rules that append verdict lines and set a job label, and
 * the point-reset ratio. Job rules run in two passes, and the second runs only when the first
 * wrote nothing and not on a repeated assessment. The school text in the advice box can block a
 * rule. Expected verdict text is rebuilt from a table of rule texts keyed by rule id, and a
 * logging form checks the order in which the assessment writes its boxes.
 */
#include "assess/weapons.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "addresses.h"
#include "assess/point_reset.h"
#include "main_window/main_window_controls.h"
#include "weapons_fixture.h"

namespace vardel {
namespace {

using testing::kSeparator;
using testing::WeaponsFixture;

const Text kDisclaimer =
    "注:郑重申明,此软件只按个人想法及部分网友意见编制,请使用者自行掂量是否按此洗点,本软件不负任何责任。洗点的时候按5的倍数来洗方有效果\r\n";
const Text kTooManyWeapons = "你的武器能有16把以上么,那你不是GM是谁,GM还有必要鉴定么！！！";

// clang-format off
const std::vector<const char*> kAllWeapons{
    "青龙刀", "混天锤", "飞刃",   "强力叉", "无敌山寨球拍", "金牌平底锅", "战斗鸡加强版",
    "大杀器", "赤炎鞭", "鬼手",   "金箍棒", "赤炎剑",       "裂痕",       "毁灭",
    "战神刀", "寒光斧", "海神戟", "撼天枪", "宽剑",         "断骨刃"};
// clang-format on

Text classReport(int blade, int special, int heavy, int polearm) {
  // The expected class report has four lines in the order blade, special, heavy, polearm, and the
  // last line has no line break.
  return "刀剑类武器有" + std::to_string(blade) + "把\r\n特殊类武器有" + std::to_string(special) +
         "把\r\n重型类武器有" + std::to_string(heavy) + "把\r\n长柄类武器有" + std::to_string(polearm) + "把";
}

// What one applied rule leaves in 编辑框33 and 编辑框13.
struct RuleText {
  // Rule id as used in the job cases. 3a and 3b, and likewise 4a and 4b, share a label but differ
  // in their first line.
  std::string rule;
  Text label;
  Text lines;  // first line, job description, recommendation; the separator comes after
};

const Text kWeaponMaster = "武器大师适合HP<180贫血 高度力速 追求高度暴力 速战速决\r\n";
const Text kPetMaster = "宠物大师适合无大难凌波或神技少的悲剧号<前提是你有三个较好的宠物>\r\n";
const Text kSurvivalMaster = "生存大师适合大部分号，如果你不具备其他职业技能武器，就选他绝对没错\r\n";
const Text kNinjaMaster = "忍者大师适合追求高躲避 致命伤害的力速号\r\n";

// Puts kForumAddress between the text before it and the text after it, as several recommendations
// do.
Text forum(const Text& before, const Text& after) { return before + kForumAddress + after; }

// Built once on first use and reused by every case. Each entry holds the label and the lines one
// applied rule appends.
const std::vector<RuleText>& ruleTexts() {
  static const Text secondLook = forum("建议请人工再鉴定或到论坛", "鉴定版块");
  static const Text ninja = forum("职业推荐：力速主选 水桶次之，如果你是力敏建议请到论坛", "鉴定版块");
  static const std::vector<RuleText> texts{
      {"1", "武器",
       "你满足武器大师的所有武器及技能要求\r\n" + kWeaponMaster +
           forum("职业推荐：力速为主推，水桶其次，如果你是力敏建议请到论坛", "鉴定版块")},
      {"2", "宠物", "你满足宠物大师的所有武器及技能要求\r\n" + kPetMaster + "职业推荐：力速主选  水桶力敏次之"},
      {"3a", "生存",
       "你完全满足生存大师的所有武器及技能要求\r\n" + kSurvivalMaster +
           forum("职业推荐：力敏主选 水桶次之，如果你是力速号建议请到论坛", "鉴定版块定")},
      {"3b", "生存",
       "你满足部分生存大师的武器及技能要求\r\n" + kSurvivalMaster +
           forum("职业推荐：力敏主选 水桶次之，如果你是力速号建议请到论坛", "鉴定版块")},
      {"4a", "忍者", "你完全满足忍者大师的武器及技能要求\r\n" + kNinjaMaster + ninja},
      {"4b", "忍者", "你基本满足忍者大师的武器及技能要求\r\n" + kNinjaMaster + ninja},
      {"5", "忍者", "你勉强满足忍者大师的武器及技能要求\r\n" + kNinjaMaster + forum("建议请到论坛", "鉴定版块")},
      {"6", "生存", "你勉强满足生存大师的武器及技能要求\r\n" + kSurvivalMaster + secondLook},
      {"7", "生存", "你较为勉强的满足生存大师武器及技能要求\r\n" + kSurvivalMaster + secondLook},
      {"8", "宠物", "你勉强满足宠物大师的所有武器及技能要求\r\n" + kPetMaster + secondLook},
      {"9", "武器", "你勉强满足武器大师的所有武器及技能要求\r\n" + kWeaponMaster + secondLook},
  };
  return texts;
}

// Throws on an unknown id, so a misspelt id in a case fails the test instead of quietly expecting
// empty text.
const RuleText& ruleText(const std::string& rule) {
  for (const RuleText& text : ruleTexts())
    if (text.rule == rule) return text;
  throw std::invalid_argument("no rule " + rule);
}

// ---------------------------------------------------------------------------------------------
// Counting and the class report.

class WeaponCountTest : public WeaponsFixture {};

// Owning all twenty gives 6 + 2 + 7 + 5 = 20, so each weapon falls in exactly one class.
TEST_F(WeaponCountTest, EveryWeaponHasOneClass) {
  for (const char* weapon : kAllWeapons) own(weapon);
  const WeaponCounts counts = countWeapons(hero.profile);
  EXPECT_EQ(counts.total, 20);
  EXPECT_EQ(counts.bladeCount, 6);
  EXPECT_EQ(counts.specialCount, 2);
  EXPECT_EQ(counts.heavyCount, 7);
  EXPECT_EQ(counts.polearmCount, 5);
}

// The box of 强力叉 is ticked without its reaction, and the flag of 青龙刀 is set without its box. Only
// the flag counts, as one polearm.
TEST_F(WeaponCountTest, CountsFollowTheFlagsNotTheBoxes) {
  tickBoxOnly("强力叉");
  setFlagOnly("青龙刀");
  const WeaponCounts counts = countWeapons(hero.profile);
  EXPECT_EQ(counts.total, 1);
  EXPECT_EQ(counts.bladeCount, 0);
  EXPECT_EQ(counts.polearmCount, 1);
}

struct ReportCase {
  const char* name;
  std::vector<const char*> owned;
  WeaponCounts counts;
};

class ClassReportTest : public WeaponsFixture, public ::testing::WithParamInterface<ReportCase> {};

// An old report and a disabled button are set first, so the test shows that the assessment
// replaces the text and enables the estimate.
TEST_P(ClassReportTest, ReportsTheCountOfEachClass) {
  const ReportCase& c = GetParam();
  form.setText(kMainWindow, kWeaponReportBox, "上次的报告");
  form.setDisabled(kMainWindow, kTriggerEstimateButton, true);
  for (const char* weapon : c.owned) own(weapon);

  runWeaponAssessment(form, platform, hero, records);

  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(enabled(kTriggerEstimateButton));
  EXPECT_EQ(records.weapons.total, c.counts.total);
  EXPECT_EQ(records.weapons.bladeCount, c.counts.bladeCount);
  EXPECT_EQ(records.weapons.specialCount, c.counts.specialCount);
  EXPECT_EQ(records.weapons.heavyCount, c.counts.heavyCount);
  EXPECT_EQ(records.weapons.polearmCount, c.counts.polearmCount);
  EXPECT_EQ(text(kWeaponReportBox),
            classReport(c.counts.bladeCount, c.counts.specialCount, c.counts.heavyCount, c.counts.polearmCount));
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, ClassReportTest,
    ::testing::Values(ReportCase{"None", {}, {0, 0, 0, 0, 0}},
                      ReportCase{"OneOfSeveralClasses", {"强力叉", "宽剑", "飞刃", "毁灭"}, {4, 2, 1, 1, 0}},
                      // The most a hero may own: all blades, specials and heavies and one polearm.
                      ReportCase{
                          "Sixteen",
                          {"强力叉", "无敌山寨球拍", "赤炎剑", "战神刀", "宽剑", "断骨刃", "飞刃", "战斗鸡加强版",
                           "混天锤", "金牌平底锅", "大杀器", "鬼手", "裂痕", "毁灭", "寒光斧", "海神戟"},
                          {16, 6, 2, 7, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The first seventeen weapons trigger the limit message, and the four boxes keep their old text.
TEST_F(WeaponCountTest, SeventeenWeaponsOnlyShowTheMessage) {
  for (std::size_t i = 0; i < 17; ++i) own(kAllWeapons[i]);
  for (const char* field : {kWeaponReportBox, kVerdictReportBox, kPointResetBox, kJobAdviceBox})
    form.setText(kMainWindow, field, "旧");
  form.setDisabled(kMainWindow, kTriggerEstimateButton, true);

  runWeaponAssessment(form, platform, hero, records);

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0].text, kTooManyWeapons);
  EXPECT_EQ(platform.messages[0].flags, 4096);
  EXPECT_EQ(platform.messages[0].title, "提示");
  for (const char* field : {kWeaponReportBox, kVerdictReportBox, kPointResetBox, kJobAdviceBox})
    EXPECT_EQ(text(field), "旧") << field;
  // The counts are stored and the estimate offered before the limit stops the assessment.
  EXPECT_EQ(records.weapons.total, 17);
  EXPECT_TRUE(enabled(kTriggerEstimateButton));
}

// ---------------------------------------------------------------------------------------------
// Job rules.

const std::vector<const char*> kSurvivalSkills{"盔甲护体", "舒经活络", "盾牌防御", "急救药水"};
const std::vector<const char*> kNinjaSkills{"格斗天赋", "刀剑天赋", "凌波微步", "连续攻击"};
const std::vector<const char*> kStrikeSkills{"先发制人", "连续攻击", "致命一击"};
const std::vector<const char*> kRule1Weapons{"赤炎鞭", "金箍棒", "青龙刀", "撼天枪"};

// Concatenates the lists in order and keeps duplicates.
std::vector<const char*> join(std::initializer_list<std::vector<const char*>> parts) {
  std::vector<const char*> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Takes the first count entries; count must not exceed the list's size.
std::vector<const char*> firstOf(const std::vector<const char*>& list, std::size_t count) {
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count)};
}

struct JobCase {
  const char* name;
  std::vector<const char*> owned;      // box and flag
  std::vector<const char*> boxesOnly;  // ticked, reaction not run
  std::vector<const char*> flagsOnly;  // flag 1, box unticked since
  const char* school;                  // the text of 编辑框31
  std::vector<std::string> applied;    // the rules that apply, in order
};

// Four blades with two specials reach 4a or 4b. Four blades with one special, or two of each, only
// reach the weaker rule 5.
const std::vector<const char*> kFourBlades{"强力叉", "无敌山寨球拍", "赤炎剑", "战神刀"};
const std::vector<const char*> kTwoBlades{"宽剑", "断骨刃"};
const std::vector<const char*> kTwoSpecials{"飞刃", "战斗鸡加强版"};

// clang-format off
const JobCase kJobCases[] = {
    // Each rule alone, and the school that blocks it.
    {"Rule1", join({kRule1Weapons, kStrikeSkills}), {}, {}, "力速", {"1"}},
    {"Rule1EmptySchool", join({kRule1Weapons, kStrikeSkills}), {}, {}, "", {"1"}},
    {"Rule1And9BlockedByLiMin", join({kRule1Weapons, kStrikeSkills}), {}, {}, "力敏", {}},
    {"Rule1NeedsAllFourPolearms", join({firstOf(kRule1Weapons, 3), kStrikeSkills}), {}, {}, "水桶", {"9"}},
    {"Rule2", {"天罗地网", "蛊惑宠物", "恐惧咆哮"}, {}, {}, "力速", {"2"}},
    // 蛊惑宠物's box counts for rule 2 before a sync pass has set its flag.
    {"Rule2ReadsTheBoxes", {"天罗地网", "恐惧咆哮"}, {"蛊惑宠物"}, {}, "力敏", {"2"}},
    {"Rule3a", join({kSurvivalSkills, {"有仇必报"}}), {}, {}, "力敏", {"3a"}},
    {"Rule3aEmptySchool", join({kSurvivalSkills, {"有仇必报"}}), {}, {}, "", {"3a"}},
    {"Rule3aBlockedByLiSu", join({kSurvivalSkills, {"有仇必报"}}), {}, {}, "力速", {}},
    {"Rule3aNeedsAvenger", kSurvivalSkills, {}, {}, "水桶", {}},
    {"Rule3b", join({firstOf(kSurvivalSkills, 3), {"有仇必报"}}), {}, {}, "水桶", {"3b"}},
    {"Rule3bBlockedByLiSu", join({firstOf(kSurvivalSkills, 3), {"有仇必报"}}), {}, {}, "力速", {}},
    {"Rule4a", join({kFourBlades, kTwoSpecials, kNinjaSkills}), {}, {}, "力速", {"4a"}},
    {"Rule4aBlockedByLiMin", join({kFourBlades, kTwoSpecials, kNinjaSkills}), {}, {}, "力敏", {}},
    {"Rule4bThreeSkills", join({kFourBlades, kTwoSpecials, firstOf(kNinjaSkills, 3)}), {}, {}, "", {"4b"}},
    {"Rule4bTwoSkills", join({kFourBlades, kTwoSpecials, firstOf(kNinjaSkills, 2)}), {}, {}, "水桶", {"4b"}},
    {"Rule4NeedsTwoSkills", join({kFourBlades, kTwoSpecials, firstOf(kNinjaSkills, 1)}), {}, {}, "", {}},
    // The first pass wrote nothing, so the second pass runs.
    {"Rule5FourBladesOneSpecial", join({kFourBlades, {"飞刃"}, firstOf(kNinjaSkills, 3)}), {}, {}, "力速", {"5"}},
    {"Rule5TwoBladesTwoSpecials", join({kTwoBlades, kTwoSpecials, firstOf(kNinjaSkills, 2)}), {}, {}, "", {"5"}},
    {"Rule5BlockedByLiMin", join({kFourBlades, {"飞刃"}, firstOf(kNinjaSkills, 3)}), {}, {}, "力敏", {}},
    {"Rule5ThreeBladesOneSpecial", join({firstOf(kFourBlades, 3), {"飞刃"}, kNinjaSkills}), {}, {}, "", {}},
    {"Rule6", join({firstOf(kSurvivalSkills, 2), {"有仇必报"}}), {}, {}, "力敏", {"6"}},
    {"Rule6BlockedByLiSu", join({firstOf(kSurvivalSkills, 2), {"有仇必报"}}), {}, {}, "力速", {}},
    {"Rule7", join({firstOf(kSurvivalSkills, 1), {"有仇必报"}}), {}, {}, "", {"7"}},
    {"Rule7BlockedByLiSu", join({firstOf(kSurvivalSkills, 1), {"有仇必报"}}), {}, {}, "力速", {}},
    {"Rule8", {"天罗地网", "恐惧咆哮"}, {}, {}, "力敏", {"8"}},
    // Rule 8 counts 蛊惑宠物's flag, which outlives an untick until the next sync pass.
    {"Rule8ReadsTheFlags", {"天罗地网"}, {}, {"蛊惑宠物"}, "力速", {"8"}},
    {"Rule8NotWithThreePets", {"天罗地网", "恐惧咆哮"}, {}, {"蛊惑宠物"}, "", {}},
    {"Rule9", join({{"赤炎鞭", "金箍棒"}, kStrikeSkills}), {}, {}, "力速", {"9"}},
    // Rule 9 counts polearm flags but reads the three skill boxes.
    {"Rule9ReadsSkillBoxes", {"赤炎鞭", "金箍棒"}, kStrikeSkills, {}, "", {"9"}},
    {"Rule9IgnoresSkillFlags", {"赤炎鞭", "金箍棒"}, {}, kStrikeSkills, "", {}},
    {"Rule9CountsPolearmFlags", kStrikeSkills, {}, {"赤炎鞭", "金箍棒"}, "", {"9"}},
    {"Rule9BlockedByLiMin", join({{"赤炎鞭", "金箍棒"}, kStrikeSkills}), {}, {}, "力敏", {}},
    // Several rules: all leave their lines in table order, the last one names the job.
    {"Rule2ThenRule3a", join({{"天罗地网", "蛊惑宠物", "恐惧咆哮", "有仇必报"}, kSurvivalSkills}), {}, {}, "",
     {"2", "3a"}},
    {"Rule6ThenRule8", join({firstOf(kSurvivalSkills, 2), {"有仇必报", "天罗地网", "恐惧咆哮"}}), {}, {}, "水桶",
     {"6", "8"}},
    // A first-pass verdict keeps the weaker ones out.
    {"Rule3bHidesRule8", join({firstOf(kSurvivalSkills, 3), {"有仇必报", "天罗地网", "恐惧咆哮"}}), {}, {}, "",
     {"3b"}},
    {"NothingOwned", {}, {}, {}, "", {}},
};
// clang-format on

class JobRuleTest : public WeaponsFixture, public ::testing::WithParamInterface<JobCase> {};

// Each case sets boxes, flags and school text, runs one assessment, and compares the verdict box
// and the job label. Every applied rule adds its lines plus a separator, and the last applied
// rule's label wins.
TEST_P(JobRuleTest, WritesTheLinesOfEveryRuleThatApplies) {
  const JobCase& c = GetParam();
  for (const char* caption : c.owned) own(caption);
  for (const char* caption : c.boxesOnly) tickBoxOnly(caption);
  for (const char* caption : c.flagsOnly) setFlagOnly(caption);
  form.setText(kMainWindow, kSchoolAdviceBox, c.school);
  form.setText(kMainWindow, kJobAdviceBox, "之前");
  // The separator follows each rule's lines only when it has been set, as it is after a school
  // assessment.
  records.school.reportSeparator = kSeparator;

  runWeaponAssessment(form, platform, hero, records);

  Text expectedLines;
  Text expectedLabel = "之前";  // kept when no rule applies
  for (const std::string& rule : c.applied) {
    expectedLines += ruleText(rule).lines + kSeparator;
    expectedLabel = ruleText(rule).label;
  }
  EXPECT_EQ(text(kVerdictReportBox), expectedLines + kDisclaimer);
  EXPECT_EQ(text(kJobAdviceBox), expectedLabel);
  EXPECT_TRUE(platform.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobRuleTest, ::testing::ValuesIn(kJobCases),
                         [](const auto& info) { return std::string(info.param.name); });

class WeaponAssessmentTest : public WeaponsFixture {};

// The log fixes the write order: enable the estimate, rewrite the class report, set the label and
// append the rule lines, move the caret, rewrite the ratio, and only then append the disclaimer.
// The verdict box is never cleared. For the ratio, 力速 with none of its heavy skills and total 131
// falls in the 131 to 140 band, giving 6/3/5.
TEST_F(WeaponAssessmentTest, StepsRunInOrderWithTheCaretMovedBeforeTheDisclaimer) {
  own("天罗地网");
  own("蛊惑宠物");
  own("恐惧咆哮");
  own("青龙刀");
  form.setText(kMainWindow, kSchoolAdviceBox, "力速");
  records.school.reportSeparator = kSeparator;
  records.growth.attributeTotal = 131;

  runWeaponAssessment(logged, platform, hero, records);

  const std::vector<std::string> expected{
      "setDisabled 按钮17 0",
      "setText 编辑框14 ",
      "appendText 编辑框14 刀剑类武器有0把\r\n",
      "appendText 编辑框14 特殊类武器有0把\r\n",
      "appendText 编辑框14 重型类武器有0把\r\n",
      "appendText 编辑框14 长柄类武器有1把",
      "setText 编辑框33 宠物",
      "appendText 编辑框13 你满足宠物大师的所有武器及技能要求\r\n",
      "appendText 编辑框13 " + kPetMaster,
      "appendText 编辑框13 职业推荐：力速主选  水桶力敏次之" + kSeparator,
      "setSelectionStart 编辑框13 0",
      "setText 编辑框32 ",
      "appendText 编辑框32 力量比例6\r\n敏捷比例3\r\n速度比例5",
      "appendText 编辑框13 " + kDisclaimer,
  };
  EXPECT_EQ(logged.log, expected);
}

// No separator has been set, as is the case before any school assessment, so rule 8's lines run
// straight into the disclaimer.
TEST_F(WeaponAssessmentTest, RecommendationHasNoSeparatorBeforeTheSchoolAssessment) {
  for (const char* caption : {"天罗地网", "恐惧咆哮"}) own(caption);

  runWeaponAssessment(form, platform, hero, records);

  EXPECT_EQ(text(kVerdictReportBox), ruleText("8").lines + kDisclaimer);
}

// Rule 6 comes from the second pass. A second assessment appends only the disclaimer, so the
// second pass does not run again and the earlier text stays.
TEST_F(WeaponAssessmentTest, SecondAssessmentAppendsWithoutTheSecondPass) {
  for (const char* caption : {"盔甲护体", "舒经活络", "有仇必报"}) own(caption);
  records.school.reportSeparator = kSeparator;

  runWeaponAssessment(form, platform, hero, records);
  runWeaponAssessment(form, platform, hero, records);

  EXPECT_EQ(text(kVerdictReportBox), ruleText("6").lines + kSeparator + kDisclaimer + kDisclaimer);
}

// Rule 2 is a first-pass rule, so the second assessment appends its lines again.
TEST_F(WeaponAssessmentTest, FirstPassRulesApplyAgainOnASecondAssessment) {
  for (const char* caption : {"天罗地网", "蛊惑宠物", "恐惧咆哮"}) own(caption);

  runWeaponAssessment(form, platform, hero, records);
  runWeaponAssessment(form, platform, hero, records);

  const Text once = ruleText("2").lines + kDisclaimer;
  EXPECT_EQ(text(kVerdictReportBox), once + once);
}

// 水桶 at total 145 falls in the 141 to 150 band, ratio 5/5/5. An empty school text then clears the
// box and writes no ratio.
TEST_F(WeaponAssessmentTest, PointResetFollowsTheSchoolText) {
  records.growth.attributeTotal = 145;
  form.setText(kMainWindow, kSchoolAdviceBox, "水桶");
  runWeaponAssessment(form, platform, hero, records);
  EXPECT_EQ(text(kPointResetBox), "力量比例5\r\n敏捷比例5\r\n速度比例5");

  // No school: the old ratio goes and none takes its place.
  form.setText(kMainWindow, kSchoolAdviceBox, "");
  runWeaponAssessment(form, platform, hero, records);
  EXPECT_EQ(text(kPointResetBox), "");
}

// ---------------------------------------------------------------------------------------------
// The point-reset table.

struct Ratio {
  int strength, agility, speed;
};

struct ResetRow {
  const char* name;
  const char* school;
  std::vector<const char*> owned;  // picks the row within the school
  Ratio byBand[4];                 // up to 130, 131 to 140, 141 to 150, above 150
};

// For 力速, 重武之王 with 刀剑天赋 puts speed above strength in the two lower bands. For 力敏, the guard
// skills swap strength and agility: both skills do so in the two lowest bands, and 盾牌防御 alone only
// in 131 to 140.
const ResetRow kResetRows[] = {
    {"LiSuHeavyTwo", "力速", {"重武之王", "刀剑天赋"}, {{5, 2, 6}, {5, 3, 6}, {6, 3, 6}, {6, 3, 6}}},
    {"LiSuHeavyThree", "力速", {"重武之王", "刀剑天赋", "格斗天赋"}, {{5, 2, 6}, {5, 3, 6}, {6, 3, 6}, {6, 3, 6}}},
    {"LiSuHeavyOne", "力速", {"格斗天赋"}, {{6, 2, 5}, {6, 3, 5}, {6, 3, 6}, {6, 3, 6}}},
    {"LiSuHeavyNone", "力速", {}, {{6, 2, 5}, {6, 3, 5}, {6, 3, 6}, {6, 3, 6}}},
    {"LiMinGuardTwo", "力敏", {"格斗天赋", "盾牌防御"}, {{6, 5, 2}, {6, 5, 3}, {6, 6, 3}, {6, 6, 3}}},
    {"LiMinGuardOne", "力敏", {"盾牌防御"}, {{5, 6, 2}, {6, 5, 3}, {6, 6, 3}, {6, 6, 3}}},
    {"LiMinGuardNone", "力敏", {"重武之王"}, {{5, 6, 2}, {5, 6, 3}, {6, 6, 3}, {6, 6, 3}}},
    {"ShuiTong", "水桶", {"格斗天赋", "盾牌防御"}, {{4, 5, 4}, {4, 5, 5}, {5, 5, 5}, {6, 5, 5}}},
};

struct BandEdge {
  std::int32_t attributeTotal;
  int band;
};

// Totals at each band edge, including a negative total and zero, both of which fall in the lowest
// band.
const BandEdge kBandEdges[] = {{-5, 0}, {0, 0}, {130, 0}, {131, 1}, {140, 1}, {141, 2}, {150, 2}, {151, 3}};

Text ratioText(const Ratio& r) {
  return "力量比例" + std::to_string(r.strength) + "\r\n敏捷比例" + std::to_string(r.agility) + "\r\n速度比例" +
         std::to_string(r.speed);
}

// Flags are set on a bare profile, so pointResetRatio is checked without any form.
TEST(PointResetTest, EveryRowAtEveryBandEdge) {
  for (const ResetRow& row : kResetRows) {
    HeroProfile profile;
    for (const char* caption : row.owned) profile.setFlag(caption, 1);
    for (const BandEdge& edge : kBandEdges) {
      SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(edge.attributeTotal));
      EXPECT_EQ(pointResetRatio(row.school, profile, edge.attributeTotal), ratioText(row.byBand[edge.band]));
    }
  }
}

// The school text must match exactly. A trailing space or a mere prefix gives no ratio, and so do
// 敏速 and an empty text.
TEST(PointResetTest, NoRatioForAnyOtherSchoolText) {
  HeroProfile profile;
  for (const char* school : {"敏速", "", "力速 ", "力"}) {
    SCOPED_TRACE(school);
    EXPECT_EQ(pointResetRatio(school, profile, 140), std::nullopt);
  }
}

}  // namespace
}  // namespace vardel
