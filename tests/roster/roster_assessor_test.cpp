// Heroes whose loads fill the window alike share one assessment, and the others are assessed
// one after another on one planner put back to its started state. What each row shows must be
// what a planner of its own shows for that hero alone, whatever the file does with names and
// whichever hero went before.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "roster/roster_assessor.h"
#include "roster/roster_workers.h"
#include "roster_fixture.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

namespace vardel {
namespace {

// Everything a row shows of a hero, in one list to compare.
std::vector<Text> shown(const HeroTexts& t) {
  std::vector<Text> texts = {t.level,        t.growth, t.overallStrength, t.school,
                             t.overallScore, t.job,    t.pointReset,      t.rank};
  texts.insert(texts.end(), t.schoolScores.begin(), t.schoolScores.end());
  texts.insert(texts.end(), t.triggers.begin(), t.triggers.end());
  for (bool ticked : t.ticked) texts.push_back(ticked ? "1" : "0");
  return texts;
}

// Assesses every hero through one assessor, in the order given, and each on its own.
std::vector<RosterRow> expectSameAsAlone(const ProfileFile& file, const std::string& directory, bool backwards) {
  std::vector<RosterRow> rows = listRoster(file);
  RosterAssessor assessor(file, directory);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RosterRow& row = rows[backwards ? rows.size() - 1 - i : i];
    if (!row.hero) continue;
    SCOPED_TRACE(gbkToUtf8(row.name));
    assessor.assess(row);
    const std::optional<HeroTexts> alone = runHeroAssessment(file, directory, row.name);
    EXPECT_TRUE(row.assessed);
    if (!alone) {
      ADD_FAILURE() << "no assessment";
      continue;
    }
    EXPECT_EQ(shown(row.texts()), shown(*alone));
    EXPECT_EQ(row.note(), alone->firstMessage());
  }
  return rows;
}

const RosterRow& rowNamed(const std::vector<RosterRow>& rows, const Text& name) {
  for (const RosterRow& row : rows)
    if (row.name == name) return row;
  ADD_FAILURE() << gbkToUtf8(name);
  return rows.front();
}

// The values of one hero as a save writes them, speed and flags apart.
Text heroLines(const Text& speed, const Text& ticked) {
  return "自身血量=300\r\n强壮=31\r\n敏捷=31\r\n速度=" + speed + "\r\n等级=41\r\n天生神力=" + ticked +
         "\r\n中庸之道=1\r\n刀剑天赋=1\r\n先发制人=1\r\n连续攻击=1\r\n"
         "致命一击=1\r\n舒经活络=1\r\n";
}

class RosterAssessorTest : public ::testing::TestWithParam<bool> {};

TEST_P(RosterAssessorTest, TheFixtureAsAlone) {
  testing::RosterFolder folder;
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  expectSameAsAlone(file, folder.path(), GetParam());
}

TEST_P(RosterAssessorTest, TrickyHeroesAsAlone) {
  testing::TempDir folder;
  // clang-format off
  const Text bytes =
      // What a hero without its own 英雄名称 key loads (a section that is itself no hero).
      "[英雄名称:]\r\n" + heroLines("40", "0") +
      "[英雄名称:甲]\r\n英雄名称=甲\r\n" + heroLines("31", "1") +
      // 甲's values under another name.
      "[英雄名称:乙]\r\n英雄名称=乙\r\n" + heroLines("31", "1") +
      // The same values as the window takes them: quotes and blanks dropped, "1.0" ticks.
      "[英雄名称:丙]\r\n英雄名称=\"丙\"\r\n" + heroLines("\"31\"", "1.0") +
      "[英雄名称:丁]\r\n英雄名称=丁\r\n" + heroLines("32", "1") +
      "[英雄名称:戊]\r\n英雄名称=戊\r\n" + heroLines("31", "0") +
      // Without the key, the load reads the section "英雄名称:", not its own.
      "[英雄名称:无名]\r\n" + heroLines("31", "1") +
      // Loads 甲's section, and another that names no section: every box empty.
      "[英雄名称:别名]\r\n英雄名称=甲\r\n" + heroLines("50", "0") +
      "[英雄名称:无处]\r\n英雄名称=不存在\r\n" + heroLines("31", "1") +
      // The name read back matches another section's but for case.
      "[英雄名称:Case]\r\n英雄名称=CASE\r\n" + heroLines("45", "1") +
      "[英雄名称:Top]\r\n英雄名称=Top\r\n等级=56\r\n速度=1\r\n强壮=1\r\n敏捷=1\r\n自身血量=1\r\n" +
      "[英雄名称:Empty]\r\n";
  // clang-format on
  std::ofstream(folder.path() / "vardel.sch", std::ios::binary) << bytes;
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  const std::vector<RosterRow> rows = expectSameAsAlone(file, folder.path(), GetParam());

  // Shared where the window is filled alike, and only there.
  EXPECT_EQ(rowNamed(rows, "甲").assessment, rowNamed(rows, "乙").assessment);
  EXPECT_EQ(rowNamed(rows, "甲").assessment, rowNamed(rows, "丙").assessment);
  EXPECT_EQ(rowNamed(rows, "甲").assessment, rowNamed(rows, "别名").assessment);
  EXPECT_NE(rowNamed(rows, "甲").assessment, rowNamed(rows, "丁").assessment);
  EXPECT_NE(rowNamed(rows, "甲").assessment, rowNamed(rows, "戊").assessment);
  EXPECT_NE(rowNamed(rows, "甲").assessment, rowNamed(rows, "无名").assessment);
  EXPECT_EQ(rowNamed(rows, "无名").assessment, rowNamed(rows, "Empty").assessment);
  EXPECT_NE(rowNamed(rows, "无处").assessment, rowNamed(rows, "无名").assessment);
  EXPECT_NE(rowNamed(rows, "甲").texts().overallScore, rowNamed(rows, "无名").texts().overallScore);
}

// A file long enough for blocks on several threads: heroes of values of their own, copies of
// them under other names, and sections that are no hero between them.
Text manyHeroes() {
  Text bytes;
  for (int i = 0; i < 700; ++i) {
    const Text n = std::to_string(i);
    bytes +=
        "[英雄名称:h" + n + "]\r\n英雄名称=h" + n + "\r\n" + heroLines(std::to_string(10 + i % 230), i % 3 ? "1" : "0");
    if (i % 50 == 0) bytes += "[别的段" + n + "]\r\n";
  }
  return bytes;
}

TEST(RosterWorkersTest, ThreadsAssessAsOneDoes) {
  testing::TempDir folder;
  std::ofstream(folder.path() / "vardel.sch", std::ios::binary) << manyHeroes();
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);

  std::vector<RosterRow> alone = listRoster(file);
  RosterAssessor assessor(file, folder.path());
  for (RosterRow& row : alone) assessor.assess(row);

  for (unsigned workers : {1u, 2u, 3u}) {
    SCOPED_TRACE(workers);
    std::vector<RosterRow> rows = listRoster(file);
    std::vector<std::size_t> reported;
    assessRosterRows(rows, file, folder.path(), workers, [&](std::size_t done) {
      // Every row up to the one reported is ready when it is reported.
      EXPECT_TRUE(std::all_of(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(done),
                              [](const RosterRow& row) { return row.assessed || !row.hero; }));
      reported.push_back(done);
      return true;
    });
    ASSERT_EQ(rows.size(), alone.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(gbkToUtf8(rows[i].name));
      EXPECT_EQ(rows[i].assessed, alone[i].assessed);
      EXPECT_EQ(shown(rows[i].texts()), shown(alone[i].texts()));
      EXPECT_EQ(rows[i].note(), alone[i].note());
    }
    EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), rows.size());
  }
}

TEST(RosterWorkersTest, StopsWhenToldTo) {
  testing::TempDir folder;
  std::ofstream(folder.path() / "vardel.sch", std::ios::binary) << manyHeroes();
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  for (unsigned workers : {1u, 3u}) {
    SCOPED_TRACE(workers);
    std::vector<RosterRow> rows = listRoster(file);
    int calls = 0;
    assessRosterRows(rows, file, folder.path(), workers, [&](std::size_t) { return ++calls > 1; });
    EXPECT_EQ(calls, 1);
    // Alone, the first block is all that was begun.
    if (workers == 1) {
      EXPECT_FALSE(rows.back().assessed);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Order, RosterAssessorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LastFirst" : "FileOrder"; });

}  // namespace
}  // namespace vardel
