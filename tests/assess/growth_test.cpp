/*
 * Drives the growth assessment on an in-memory main window: each test types the attributes, ticks
 * boxes, runs runGrowthAssessment once or more and reads the recorded message boxes, the result
 * boxes and the growth records. With nothing ticked, growth is strength plus agility plus speed
 * less (level − 1), divided by (level − 1), shown to thirteen significant digits; for the worked
 * hero that is (100 − 9) / 9 = 91 / 9.
 */
#include "assess/growth.h"

#include <gtest/gtest.h>

#include "assess_fixture.h"
#include "main_window/main_window_controls.h"

namespace vardel {
namespace {

using testing::AssessFixture;
using testing::LoggingForm;

class GrowthTest : public AssessFixture {
 protected:
  // The two differ only in the form handed over; the LoggingForm passes each call on to the same
  // form and notes the writes.
  void run() { runGrowthAssessment(form, platform, hero, records); }
  void runLogged(LoggingForm& log) { runGrowthAssessment(log, platform, hero, records); }
  // The hero of the worked examples: level 10, life 300, strength 40, agility 30, speed 30.
  void typeWorkedHero() { typeHero("10", "300", "40", "30", "30"); }
  // Exactly one box with flags 0; the clear lets the next run be checked from an empty record.
  void expectOneMessage(const Text& message, const Text& title) {
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, message);
    EXPECT_EQ(platform.messages[0].title, title);
    EXPECT_EQ(platform.messages[0].flags, 0);
    platform.messages.clear();
  }
};

TEST_F(GrowthTest, ValidationReportsTheFirstEmptyBoxInItsOrder) {
  struct Check {
    const char* box;
    const char* filled;
    Text message;
    Text title;
  };
  // The array's order is the validation order: with every box empty the speed box is named first,
  // and filling each in turn hands the complaint to the next.
  const Check checks[] = {
      {kSpeedBox, "30", "请在速度框内填写您英雄的速度后再进行鉴定！！", "速度值为空"},
      {kStrengthBox, "40", "请在强壮框内填写您英雄的强壮后再进行鉴定！！", "强壮值为空"},
      {kAgilityBox, "30", "请在敏捷框内填写您英雄的敏捷后再进行鉴定！！", "敏捷值为空"},
      {kLevelBox, "56", "请在等级框内填写您英雄的等级后再进行鉴定！！", "等级值为空"},
      {kLifeBox, "300", "请在生命框内填写您英雄的生命后再进行鉴定！！", "生命值为空"},
  };
  // Every box empty at first; filling them one at a time moves the complaint along.
  for (const Check& check : checks) {
    SCOPED_TRACE(check.box);
    run();
    expectOneMessage(check.message, check.title);
    type(check.box, check.filled);
  }
  run();
  // With all five filled, the 56 typed into the level box trips the limit, and neither the growth
  // record nor its box is written.
  expectOneMessage("兄台，现在等级还没有超过55级的吧！！", "超过55级");
  EXPECT_EQ(records.growth.growthValue, 0);
  EXPECT_EQ(text(kGrowthValueBox), "");
}

TEST_F(GrowthTest, LevelLimitIsFiftyFiveByIntegerConversion) {
  typeWorkedHero();
  // 55.9 passes because the level is taken as the integer 55 before the comparison; 56 is the
  // first level refused.
  for (const char* level : {"55", "55.9"}) {
    type(kLevelBox, level);
    run();
    EXPECT_TRUE(platform.messages.empty()) << level;
  }
  type(kLevelBox, "56");
  run();
  expectOneMessage("兄台，现在等级还没有超过55级的吧！！", "超过55级");
}

TEST_F(GrowthTest, BlankTextIsNotEmpty) {
  typeWorkedHero();
  // A lone space passes the emptiness check but reads as the number 0, so the speed drops out of
  // the sum.
  type(kSpeedBox, " ");
  run();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(text(kGrowthValueBox), "6.777777777778");  // (40 + 30 + 0 - 9) / 9
}

TEST_F(GrowthTest, FormulasTakeTheAttributesAsNumbers) {
  typeHero("10", "300.5", "40.5", "30", "30");
  run();
  // The fractions reach the formulas: 40.5 + 30 + 30 − 9 = 91.5, and the overall strength gains
  // both halves, 319 / 9 becoming 320 / 9. The attribute total still reads 100, so it is summed
  // from whole numbers.
  EXPECT_EQ(text(kGrowthValueBox), "10.16666666667");      // 91.5 / 9
  EXPECT_EQ(text(kOverallStrengthBox), "35.55555555556");  // 320 / 9
  EXPECT_EQ(records.growth.attributeTotal, 100);
}

// A run refused for empty boxes still disables the growth button, copies the ticked 致命一击 into the
// hero's flag and empties four verdict boxes; it stops before the growth box and record, which
// keep their old values.
TEST_F(GrowthTest, RejectedRunStillDisablesSyncsAndEmptiesTheVerdictBoxes) {
  for (const char* box : {kOverallScoreBox, kSchoolAdviceBox, kPointResetBox, kJobAdviceBox, kGrowthValueBox})
    type(box, "old");
  records.growth.growthValue = 1.5;
  form.setTicked(kMainWindow, "致命一击1", true);
  run();
  EXPECT_EQ(platform.messages.size(), 1u);
  EXPECT_FALSE(form.control(kMainWindow, kGrowthAssessButton).enabled);
  EXPECT_EQ(hero.profile.flag("致命一击"), 1);
  for (const char* box : {kOverallScoreBox, kSchoolAdviceBox, kPointResetBox, kJobAdviceBox})
    EXPECT_EQ(text(box), "") << box;
  EXPECT_EQ(text(kGrowthValueBox), "old");
  EXPECT_EQ(records.growth.growthValue, 1.5);
}

TEST_F(GrowthTest, EighteenCountedSkillsPassAndNineteenStop) {
  typeWorkedHero();
  int ticked = 0;
  for (const CatalogEntry& entry : SelectionCatalog::entries()) {
    if (!SelectionCatalog::isCountedSkill(entry) || ticked == 18) continue;
    form.setTicked(kMainWindow, entry.checkBox(), true);
    ++ticked;
  }
  // Never counted.
  form.setTicked(kMainWindow, "恐惧咆哮1", true);
  form.setTicked(kMainWindow, "蛊惑宠物1", true);
  run();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(records.growth.skillCount, 18);
  EXPECT_NE(text(kGrowthValueBox), "");

  // A nineteenth counted skill is refused; the count of 19 is still recorded, while the growth box
  // keeps the text typed just before.
  form.setTicked(kMainWindow, "猛虎一击1", true);
  type(kGrowthValueBox, "kept");
  run();
  expectOneMessage("抱歉，您的技能应该多不过18个吧，想学孙悟空72变你的资质可能还不够哟！！！", "技能超出范围");
  EXPECT_EQ(records.growth.skillCount, 19);
  EXPECT_EQ(text(kGrowthValueBox), "kept");
}

TEST_F(GrowthTest, WorkedHeroWithNothingTicked) {
  typeWorkedHero();
  run();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(text(kGrowthValueBox), "10.11111111111");
  EXPECT_EQ(text(kOverallStrengthBox), "35.44444444444");
  EXPECT_EQ(records.growth.attributeTotal, 100);
  EXPECT_EQ(text(kDivineSkillCountLabel),
            "您拥有十大神技中的"
            "0"
            "项神技");
  EXPECT_EQ(text(kStrongSkillCountLabel),
            "您拥有十大强技中的"
            "0"
            "项强技");
}

TEST_F(GrowthTest, WorkedHeroWithLightsAndSkillsTickedThroughTheSyncPass) {
  typeWorkedHero();
  // Ticked without their reactions: only the sync pass of the run brings the flags along.
  for (const char* box : {"力量手套1", "天生神力1", "中庸之道1", "生命精元1", "舒经活络1"})
    form.setTicked(kMainWindow, box, true);
  // The sync pass turns the five ticks into flags, bringing the growth from 91 / 9 down to 72 / 9
  // = 8 and the overall strength from 319 / 9 to 267 / 9. Of the five, one counts as a divine
  // skill and two as strong skills.
  run();
  EXPECT_EQ(text(kGrowthValueBox), "8");
  EXPECT_EQ(text(kOverallStrengthBox), "29.66666666667");
  EXPECT_EQ(records.growth.growthValue, 8);
  EXPECT_EQ(text(kDivineSkillCountLabel),
            "您拥有十大神技中的"
            "1"
            "项神技");
  EXPECT_EQ(text(kStrongSkillCountLabel),
            "您拥有十大强技中的"
            "2"
            "项强技");
  EXPECT_EQ(records.growth.divineSkillCount, 1);
  EXPECT_EQ(records.growth.strongSkillCount, 2);
}

TEST_F(GrowthTest, LevelOneDividesByZero) {
  typeHero("1", "300", "40", "30", "30");
  run();
  // The level less one is 0, and the infinity is written as 1.#INF in both boxes.
  EXPECT_EQ(text(kGrowthValueBox), "1.#INF");
  EXPECT_EQ(text(kOverallStrengthBox), "1.#INF");
}

TEST_F(GrowthTest, WritesTheVerdictBoxesThenClearsAndFillsTheResults) {
  typeWorkedHero();
  LoggingForm log(form);
  runLogged(log);
  // Twelve writes: the four verdict boxes emptied, the four result controls cleared, then the same
  // four written again with their values.
  const std::vector<Text> expected = {kOverallScoreBox,       kSchoolAdviceBox,       kPointResetBox,
                                      kJobAdviceBox,          kOverallStrengthBox,    kGrowthValueBox,
                                      kDivineSkillCountLabel, kStrongSkillCountLabel, kOverallStrengthBox,
                                      kGrowthValueBox,        kDivineSkillCountLabel, kStrongSkillCountLabel};
  EXPECT_EQ(log.setTextControls(), expected);
}

TEST_F(GrowthTest, OwnedCountsFollowTheSchoolGroups) {
  typeWorkedHero();
  for (const char* box : {"有仇必报1", "盔甲护体1", "重武之王1", "先发制人1", "猛虎一击1"})
    form.setTicked(kMainWindow, box, true);
  run();
  struct Expected {
    OwnedGroup group;
    double count;
  };
  // 重武之王 and 盔甲护体 count for 敏速 although its lists never name them.
  const Expected expected[] = {
      {OwnedGroup::LiMinMain, 3},     {OwnedGroup::LiMinBonus, 0}, {OwnedGroup::LiSuBonus, 4},
      {OwnedGroup::MinSuMain, 3},     {OwnedGroup::MinSuBonus, 1}, {OwnedGroup::ShuiTongMain, 3},
      {OwnedGroup::ShuiTongBonus, 2},
  };
  for (const Expected& e : expected) EXPECT_EQ(records.growth.owned(e.group), e.count) << static_cast<int>(e.group);
}

}  // namespace
}  // namespace vardel
