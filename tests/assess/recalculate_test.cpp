/*
 * Tests recalculate, which turns the main window back into a blank hero. It re-enables the two
 * assessment buttons, empties the attribute and result fields, resets both skill-count labels and
 * unticks every light, skill and weapon. It then runs the sync pass, so the flags, school tallies,
 * pictures and weapon counts follow the unticked boxes. The tests check the order of the writes,
 * the blank result, what survives, and that a second hero is assessed apart from the first.
 */
#include "assess/recalculate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assess/weapons.h"
#include "hero/catalog.h"
#include "hero/school_id.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "weapons_fixture.h"

namespace vardel {
namespace {

using testing::kSeparator;
using testing::WeaponsFixture;

// Kept in the order recalculate empties them, which the logged test relies on.
const std::vector<const char*> kClearedFields{
    kLifeBox,          kHeroNameBox,     kGrowthValueBox,     kStrengthBox,     kAgilityBox,
    kSpeedBox,         kLevelBox,        kOverallStrengthBox, kLiMinScoreBox,   kLiSuScoreBox,
    kMinSuScoreBox,    kWeaponReportBox, kShuiTongScoreBox,   kSchoolReportBox, kChosenSchoolLabel,
    kVerdictReportBox, kOverallScoreBox, kSchoolAdviceBox,    kPointResetBox,   kJobAdviceBox};
// The order of the unticking, given as captions without the check box's trailing 1; lights and
// skills come before weapons.
const std::vector<const char*> kLightsAndSkills{"力量手套", "大难不死", "刀剑天赋", "盾牌防御", "格斗天赋", "孤注一掷",
                                                "幻像攻击", "急救药水", "脚下生风", "空手夺刃", "盔甲护体", "灵魂腰带",
                                                "连续攻击", "凌波微步", "皮糙肉厚", "身手灵活", "生命精元", "舒经活络",
                                                "速度之靴", "天罗地网", "天生神力", "先发制人", "有仇必报", "致命一击",
                                                "中庸之道", "重武之王", "猛虎一击", "蛊惑宠物", "恐惧咆哮"};
const std::vector<const char*> kWeapons{
    "青龙刀", "混天锤", "飞刃", "强力叉", "无敌山寨球拍", "金牌平底锅", "战斗鸡加强版", "大杀器", "赤炎鞭", "鬼手",
    "金箍棒", "赤炎剑", "裂痕", "毁灭",   "战神刀",       "寒光斧",     "海神戟",       "撼天枪", "宽剑",   "断骨刃"};
// The labels' reset text, with ？ where the count goes.
const Text kDivineCaption = "您拥有十大神技中的？项神技";
const Text kStrongCaption = "您拥有十大强技中的？项强技";

class RecalculateTest : public WeaponsFixture {
 protected:
  // A hero part-way through: typed, ticked, assessed.
  void enterHero() {
    const char* attributes[][2] = {{kHeroNameBox, "张三"}, {kLevelBox, "50"},   {kLifeBox, "180"},
                                   {kStrengthBox, "60"},   {kAgilityBox, "45"}, {kSpeedBox, "50"}};
    for (const auto& [box, value] : attributes) form.setText(kMainWindow, box, value);
    // tick runs each box's reaction, so flags, tallies and weapon counts are set the way a
    // player's clicks would set them.
    for (const char* caption :
         {"力量手套", "凌波微步", "先发制人", "盔甲护体", "舒经活络", "有仇必报", "青龙刀", "强力叉", "恐惧咆哮"})
      tick(caption);
    form.setTicked(kMainWindow, "蛊惑宠物1", true);  // no reaction until the next sync pass
    // Every cleared field and both labels get non-empty text, so a field recalculate missed would
    // show.
    for (const char* field : kClearedFields) form.setText(kMainWindow, field, "结果");
    form.setText(kMainWindow, kDivineSkillCountLabel, "您拥有十大神技中的2项神技");
    form.setText(kMainWindow, kStrongSkillCountLabel, "您拥有十大强技中的2项强技");
    form.setDisabled(kMainWindow, kGrowthAssessButton, true);
    form.setDisabled(kMainWindow, kSchoolAssessButton, true);
    // Weapon records a blank hero must lose, apart from the total, which KeepsWhatOutlivesAHero
    // expects to survive.
    records.weapons = {2, 1, 0, 0, 1};
  }
};

TEST_F(RecalculateTest, ChangesTheWindowInItsOrderThenSyncs) {
  enterHero();

  recalculate(logged, hero, records);

  // The two buttons come first, then the fields, the labels and the unticks, all before the sync
  // pass.
  std::vector<std::string> expected{"setDisabled 按钮1 0", "setDisabled 按钮13 0"};
  for (const char* field : kClearedFields) expected.push_back("setText " + Text(field) + " ");
  expected.push_back("setText 标签11 " + kDivineCaption);
  expected.push_back("setText 标签10 " + kStrongCaption);
  for (const char* caption : kLightsAndSkills) expected.push_back("setTicked " + Text(caption) + "1 0");
  for (const char* caption : kWeapons) expected.push_back("setTicked " + Text(caption) + "1 0");
  // Strictly greater: the sync pass must have written more after the prefix compared next.
  ASSERT_GT(logged.log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(logged.log.begin(), logged.log.begin() + expected.size()), expected);
  // Then the sync pass, which starts with 力量手套.
  EXPECT_EQ(logged.log[expected.size()], "setPicture 图片框1 unlit-力量手套");
}

TEST_F(RecalculateTest, LeavesABlankHero) {
  enterHero();

  recalculate(form, hero, records);

  for (const char* field : kClearedFields) EXPECT_EQ(text(field), "") << field;
  EXPECT_EQ(text(kDivineSkillCountLabel), kDivineCaption);
  EXPECT_EQ(text(kStrongSkillCountLabel), kStrongCaption);
  EXPECT_TRUE(enabled(kGrowthAssessButton));
  EXPECT_TRUE(enabled(kSchoolAssessButton));
  // Every catalog box is unticked, and every entry that has a flag has it back at 0.
  for (const CatalogEntry& entry : SelectionCatalog::entries()) {
    EXPECT_FALSE(form.isTicked(kMainWindow, entry.checkBox())) << entry.caption;
    if (entry.hasFlag()) {
      EXPECT_EQ(hero.profile.flag(entry.caption), 0) << entry.caption;
    }
  }
  // Unticking alone would have kept the points of 凌波微步 and 先发制人.
  for (SchoolId school : kSchools)
    for (SchoolGroup group : {SchoolGroup::Main, SchoolGroup::Bonus})
      EXPECT_EQ(hero.tallies.points(school, group), 0) << schoolName(school);
  // With the tallies emptied, 力速's main list names 连续攻击 and 凌波微步 as missing again, each after a 、.
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiSu, SchoolGroup::Main), "、连续攻击、凌波微步");
  // The sync pass also redraws the pictures: 图片框6 is hidden and 图片框1 goes back to its unlit
  // picture.
  EXPECT_FALSE(form.control(kMainWindow, "图片框6").visible);
  EXPECT_EQ(form.control(kMainWindow, "图片框1").picture, "unlit-力量手套");
  EXPECT_EQ(records.weapons.bladeCount, 0);
  EXPECT_EQ(records.weapons.specialCount, 0);
  EXPECT_EQ(records.weapons.heavyCount, 0);
  EXPECT_EQ(records.weapons.polearmCount, 0);
}

// recalculate leaves alone the growth and school records, the weapon total, the guide captions,
// the trigger-estimate button and the guild and 编辑框18 boxes.
TEST_F(RecalculateTest, KeepsWhatOutlivesAHero) {
  enterHero();
  records.growth.growthValue = 3.5;
  records.growth.attributeTotal = 155;
  records.school.reportSeparator = kSeparator;
  form.setText(kMainWindow, kSchoolIntroButton, "返回鉴定");
  form.setText(kMainWindow, kRatingGuideButton, "返回鉴定");
  form.setDisabled(kMainWindow, kTriggerEstimateButton, true);
  form.setText(kMainWindow, kGuildNameBox, "青龙会");
  form.setText(kMainWindow, "编辑框18", "今日安排");

  recalculate(form, hero, records);

  EXPECT_EQ(records.growth.growthValue, 3.5);
  EXPECT_EQ(records.growth.attributeTotal, 155);
  EXPECT_EQ(records.weapons.total, 2);
  EXPECT_EQ(records.school.reportSeparator, kSeparator);
  EXPECT_EQ(text(kSchoolIntroButton), "返回鉴定");
  EXPECT_EQ(text(kRatingGuideButton), "返回鉴定");
  EXPECT_FALSE(enabled(kTriggerEstimateButton));
  EXPECT_EQ(text(kGuildNameBox), "青龙会");
  EXPECT_EQ(text("编辑框18"), "今日安排");
}

// On a window as it starts, each control's text, tick, enabled and visible state must still match
// a fresh window afterwards.
TEST_F(RecalculateTest, RightAfterStartChangesNothingThePlayerSees) {
  const Form fresh{{&mainWindowTable()}};

  recalculate(form, hero, records);

  const auto& before = fresh.window(kMainWindow).controls;
  const auto& after = form.window(kMainWindow).controls;
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].row->name);
    EXPECT_EQ(after[i].text, before[i].text);
    EXPECT_EQ(after[i].ticked, before[i].ticked);
    EXPECT_EQ(after[i].enabled, before[i].enabled);
    EXPECT_EQ(after[i].visible, before[i].visible);
  }
}

// Two heroes assessed with a recalculate between them: the second verdict must carry nothing of
// the first hero's 宠物大师 line.
TEST_F(RecalculateTest, NextHeroIsAssessedAsIfAlone) {
  records.school.reportSeparator = kSeparator;
  for (const char* caption : {"天罗地网", "蛊惑宠物", "恐惧咆哮", "强力叉"}) tick(caption);
  form.setText(kMainWindow, kSchoolAdviceBox, "力速");
  runWeaponAssessment(form, platform, hero, records);

  recalculate(form, hero, records);
  for (const char* caption : {"盔甲护体", "舒经活络", "有仇必报", "飞刃"}) tick(caption);
  runWeaponAssessment(form, platform, hero, records);

  // Only the second hero's verdict: its survival line comes from the second pass, which runs
  // because the recalculation emptied 编辑框13.
  const Text verdict = text(kVerdictReportBox);
  EXPECT_EQ(verdict.find("宠物大师"), Text::npos);
  EXPECT_EQ(verdict.rfind("你勉强满足生存大师的武器及技能要求\r\n", 0), 0u);
  EXPECT_EQ(text(kJobAdviceBox), "生存");
  EXPECT_EQ(text(kPointResetBox), "");
  // Only 飞刃 is counted, as the single special weapon, giving a total of 1.
  EXPECT_EQ(text(kWeaponReportBox), "刀剑类武器有0把\r\n特殊类武器有1把\r\n重型类武器有0把\r\n长柄类武器有0把");
  EXPECT_EQ(records.weapons.total, 1);
}

}  // namespace
}  // namespace vardel
