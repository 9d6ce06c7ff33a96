/*
 * Tests the reactions run when a main-window box changes. applySelection updates one catalog
 * entry's flag in hero.profile, its picture box and the school tallies, and syncSelections rereads
 * every flagged box in one pass. The school skill table is checked on its own for group sizes,
 * point totals and missing-skill order, and against the selection catalog. Tests drive a Form
 * built from the main window table and inspect HeroState and the control states directly. A Form
 * subclass counts which boxes the sync pass reads.
 */
#include "hero/reactions.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "form/form.h"
#include "form/window_table.h"
#include "main_window/main_window_table.h"

namespace vardel {
namespace {

// Both groups a school is scored in; looping over it covers every tally of a school.
constexpr SchoolGroup kGroups[] = {SchoolGroup::Main, SchoolGroup::Bonus};

// Row of a skill in the school table. The caption must be a skill, since the optional is
// dereferenced unchecked.
int row(const char* caption) { return *SchoolSkillTable::rowOf(caption); }

class ReactionsTest : public ::testing::Test {
 protected:
  Form form{{&mainWindowTable()}};
  HeroState hero;

  void tick(const Text& caption, bool ticked = true) {
    form.setTicked(kMainWindow, caption + "1", ticked);
    applySelection(form, hero, *SelectionCatalog::indexOfCaption(caption));
  }
  const ControlState& box(const char* name) const { return form.control(kMainWindow, name); }
};

// Counts each school's scored cells per group and sums their points; cells not scored count toward
// neither group. Each school's two totals add to 100, e.g. LiMin 60 + 40 and ShuiTong 65 + 35.
TEST(SchoolSkillTableTest, GroupsHoldTheirSizesAndPointTotals) {
  struct Expected {
    SchoolId school;
    int mainSkills, mainPoints, bonusSkills, bonusPoints;
  };
  const Expected expected[] = {
      {SchoolId::LiMin, 5, 60, 13, 40},
      {SchoolId::LiSu, 2, 60, 16, 40},
      {SchoolId::MinSu, 6, 50, 14, 50},
      {SchoolId::ShuiTong, 13, 65, 8, 35},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(schoolName(e.school));
    int skills[2] = {0, 0};
    int points[2] = {0, 0};
    for (int r = 0; r < kSchoolSkillCount; ++r) {
      const SchoolCell& cell = SchoolSkillTable::cell(r, e.school);
      if (!cell.scored) continue;
      const int g = cell.group == SchoolGroup::Main ? 0 : 1;
      ++skills[g];
      points[g] += cell.points;
    }
    EXPECT_EQ(skills[0], e.mainSkills);
    EXPECT_EQ(points[0], e.mainPoints);
    EXPECT_EQ(skills[1], e.bonusSkills);
    EXPECT_EQ(points[1], e.bonusPoints);
  }
}

// Compared as multisets, so order is free but a name listed twice would show. Cells marked
// unlisted are left out, as they score yet are never named.
TEST(SchoolSkillTableTest, EveryMissingOrderNamesExactlyTheListedSkillsOfItsGroup) {
  for (SchoolId school : kSchools) {
    for (SchoolGroup group : kGroups) {
      SCOPED_TRACE(std::string(schoolName(school)) + (group == SchoolGroup::Main ? " main" : " bonus"));
      std::multiset<std::string> listed;
      for (int r = 0; r < kSchoolSkillCount; ++r)
        if (SchoolSkillTable::inGroup(r, school, group) && !SchoolSkillTable::cell(r, school).unlisted)
          listed.insert(SchoolSkillTable::rows()[r].caption);
      const auto order = SchoolSkillTable::missingOrder(school, group);
      EXPECT_EQ(std::multiset<std::string>(order.begin(), order.end()), listed);
    }
  }
}

// Every skill row must be a flagged catalog entry counted as a skill, so ticking any scored skill
// reaches the tallies.
TEST(SchoolSkillTableTest, EverySkillIsAFlaggedCatalogEntryWithATally) {
  for (const SchoolSkillRow& r : SchoolSkillTable::rows()) {
    std::optional<int> index = SelectionCatalog::indexOfCaption(r.caption);
    ASSERT_TRUE(index) << r.caption;
    EXPECT_TRUE(SelectionCatalog::entries()[*index].hasFlag()) << r.caption;
    EXPECT_TRUE(SelectionCatalog::isCountedSkill(SelectionCatalog::entries()[*index])) << r.caption;
  }
}

// Only Light and Weapon entries map to a picture box, and each mapped name must exist as a
// main-window control.
TEST_F(ReactionsTest, PictureBoxesExistForEveryLightAndWeaponOnly) {
  for (const CatalogEntry& entry : SelectionCatalog::entries()) {
    const char* picture = pictureBoxFor(entry.caption);
    const bool shown = entry.kind == EntryKind::Light || entry.kind == EntryKind::Weapon;
    EXPECT_EQ(picture != nullptr, shown) << entry.caption;
    if (picture) {
      EXPECT_TRUE(form.hasControl(kMainWindow, picture)) << entry.caption;
    }
  }
  EXPECT_STREQ(pictureBoxFor("力量手套"), "图片框1");
  EXPECT_STREQ(pictureBoxFor("撼天枪"), "图片框21");
  EXPECT_STREQ(pictureBoxFor("断骨刃"), "图片框25");
}

TEST_F(ReactionsTest, LightFollowsItsBoxWithTheLitOrUnlitPicture) {
  tick("灵魂腰带");
  EXPECT_EQ(hero.profile.flag("灵魂腰带"), 1);
  EXPECT_EQ(box("图片框2").picture, "lit-灵魂腰带");
  tick("灵魂腰带", false);
  EXPECT_EQ(hero.profile.flag("灵魂腰带"), 0);
  EXPECT_EQ(box("图片框2").picture, "unlit-灵魂腰带");
}

// Unticking hides the weapon's picture but keeps its image, so ticking again only has to show it.
TEST_F(ReactionsTest, UntickedWeaponIsHiddenAndKeepsItsImage) {
  EXPECT_FALSE(box("图片框6").visible);
  tick("青龙刀");
  EXPECT_EQ(hero.profile.flag("青龙刀"), 1);
  EXPECT_TRUE(box("图片框6").visible);
  EXPECT_EQ(box("图片框6").picture, "weapon-青龙刀");
  tick("青龙刀", false);
  EXPECT_EQ(hero.profile.flag("青龙刀"), 0);
  EXPECT_FALSE(box("图片框6").visible);
  EXPECT_EQ(box("图片框6").picture, "weapon-青龙刀");
  tick("青龙刀");
  EXPECT_TRUE(box("图片框6").visible);
  EXPECT_EQ(box("图片框6").picture, "weapon-青龙刀");
}

// LiSu's main group has two skills worth 60 in all, and 凌波微步's cell holds 40, so 连续攻击 gives 20.
// Unticking 凌波微步 names it missing, with the leading 、, but leaves both the cell and the total.
// resetPoints then clears the totals while the missing names stay.
TEST_F(ReactionsTest, UntickedSkillIsNamedMissingButKeepsItsPoints) {
  tick("连续攻击");
  tick("凌波微步");
  EXPECT_EQ(hero.tallies.points(SchoolId::LiSu, SchoolGroup::Main), 60);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiSu, SchoolGroup::Main), "");
  tick("凌波微步", false);
  EXPECT_EQ(hero.profile.flag("凌波微步"), 0);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiSu, SchoolGroup::Main), "、凌波微步");
  EXPECT_EQ(hero.tallies.cellPoints(row("凌波微步"), SchoolId::LiSu), 40);
  EXPECT_EQ(hero.tallies.points(SchoolId::LiSu, SchoolGroup::Main), 60);
  // Every school the skill scores in names it.
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiMin, SchoolGroup::Bonus), "、凌波微步");
  EXPECT_EQ(hero.tallies.missingList(SchoolId::ShuiTong, SchoolGroup::Main), "、凌波微步");

  hero.tallies.resetPoints();
  EXPECT_EQ(hero.tallies.points(SchoolId::LiSu, SchoolGroup::Main), 0);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiSu, SchoolGroup::Main), "、凌波微步");
}

// One click names only its own skill missing. The sync pass reads every box, so all five unticked
// LiMin main skills are named, in the table's missing order.
TEST_F(ReactionsTest, SkillNeverReactedToIsNotNamedMissing) {
  tick("致命一击", false);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiMin, SchoolGroup::Main), "、致命一击");
  syncSelections(form, hero);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::LiMin, SchoolGroup::Main),
            "、有仇必报、致命一击、刀剑天赋、重武之王、盔甲护体");
}

// MinSu's main group has six scored skills but five names, so one of its cells is unlisted, and
// 重武之王 is not named in the bonus list. Ticking 重武之王 and 盔甲护体 still raises bonus to 4 and main to
// 6.
TEST_F(ReactionsTest, UnlistedCellsScoreButAreNeverNamed) {
  syncSelections(form, hero);
  EXPECT_EQ(hero.tallies.missingList(SchoolId::MinSu, SchoolGroup::Main),
            "、致命一击、先发制人、凌波微步、有仇必报、连续攻击");
  EXPECT_EQ(hero.tallies.missingList(SchoolId::MinSu, SchoolGroup::Bonus).find("重武之王"), Text::npos);
  tick("重武之王");
  tick("盔甲护体");
  EXPECT_EQ(hero.tallies.points(SchoolId::MinSu, SchoolGroup::Bonus), 4);
  EXPECT_EQ(hero.tallies.points(SchoolId::MinSu, SchoolGroup::Main), 6);
}

// With every skill box ticked, each school reaches the totals of the table test and no group names
// a missing skill.
TEST_F(ReactionsTest, EverySkillTickedLeavesNoMissingSkillAndFullPoints) {
  for (const SchoolSkillRow& r : SchoolSkillTable::rows()) form.setTicked(kMainWindow, Text(r.caption) + "1", true);
  syncSelections(form, hero);
  const std::map<SchoolId, std::pair<int, int>> totals = {{SchoolId::LiMin, {60, 40}},
                                                          {SchoolId::LiSu, {60, 40}},
                                                          {SchoolId::MinSu, {50, 50}},
                                                          {SchoolId::ShuiTong, {65, 35}}};
  for (const auto& [school, points] : totals) {
    SCOPED_TRACE(schoolName(school));
    EXPECT_EQ(hero.tallies.points(school, SchoolGroup::Main), points.first);
    EXPECT_EQ(hero.tallies.points(school, SchoolGroup::Bonus), points.second);
    for (SchoolGroup group : kGroups) EXPECT_EQ(hero.tallies.missingList(school, group), "");
  }
}

// Both entries have profile flags but no tally, so every school's points stay 0.
TEST_F(ReactionsTest, FlagOnlyEntriesTouchNoTally) {
  form.setTicked(kMainWindow, "恐惧咆哮1", true);
  form.setTicked(kMainWindow, "蛊惑宠物1", true);
  applySelection(form, hero, *SelectionCatalog::indexOfCaption("恐惧咆哮"));
  EXPECT_EQ(hero.profile.flag("恐惧咆哮"), 1);
  // 蛊惑宠物 has no click reaction: its box alone changes nothing until a sync pass.
  EXPECT_EQ(hero.profile.flag("蛊惑宠物"), 0);
  syncSelections(form, hero);
  EXPECT_EQ(hero.profile.flag("蛊惑宠物"), 1);
  for (SchoolId school : kSchools)
    for (SchoolGroup group : kGroups) EXPECT_EQ(hero.tallies.points(school, group), 0);
}

// A second sync after clicks and a first sync must change nothing. The state must also match the
// clicks: 致命一击 alone gives LiMin main 10, and 力量手套, never ticked, shows its unlit picture.
TEST_F(ReactionsTest, SyncAfterAClickLeavesTheSameState) {
  tick("致命一击");
  tick("青龙刀");
  tick("速度之靴");
  syncSelections(form, hero);
  const HeroState once = hero;
  syncSelections(form, hero);
  EXPECT_EQ(hero.profile.flags, once.profile.flags);
  for (SchoolId school : kSchools) {
    for (SchoolGroup group : kGroups) {
      EXPECT_EQ(hero.tallies.points(school, group), once.tallies.points(school, group));
      EXPECT_EQ(hero.tallies.missingList(school, group), once.tallies.missingList(school, group));
    }
  }
  EXPECT_EQ(hero.profile.flag("致命一击"), 1);
  EXPECT_EQ(hero.tallies.points(SchoolId::LiMin, SchoolGroup::Main), 10);
  EXPECT_EQ(box("图片框3").picture, "lit-速度之靴");
  EXPECT_EQ(box("图片框1").picture, "unlit-力量手套");
}

// Counts the boxes the sync pass reads.
class TickReadLog : public Form {
 public:
  using Form::Form;
  // Read count per control name; mutable because isTicked is const.
  mutable std::map<Text, int> reads;
  // Counts each read, then answers as the base Form would, so the sync pass sees the same boxes.
  bool isTicked(std::string_view window, std::string_view control) const override {
    ++reads[Text(control)];
    return Form::isTicked(window, control);
  }
};

// The number of distinct names read must equal kFlagCount. Each flagged entry's box must be read
// exactly once, and boxes of unflagged entries never.
TEST(SyncSelectionsTest, ReadsEveryFlaggedBoxOnceAndNoOther) {
  TickReadLog form({&mainWindowTable()});
  HeroState hero;
  syncSelections(form, hero);
  EXPECT_EQ(form.reads.size(), static_cast<std::size_t>(kFlagCount));
  for (const CatalogEntry& entry : SelectionCatalog::entries())
    EXPECT_EQ(form.reads.count(entry.checkBox()) ? form.reads[entry.checkBox()] : 0, entry.hasFlag() ? 1 : 0)
        << entry.caption;
}

}  // namespace
}  // namespace vardel
