// The roster against the planner itself: every row holds what vardel-script shows for the
// same hero after the same clicks.
#include "roster/roster.h"

#include <gtest/gtest.h>

#include "roster/roster_fixture.h"
#include "roster/window_texts.h"
#include "script/output_format.h"
#include "support/utf8.h"
#include "text/gbk.h"

namespace vardel {
namespace {

using namespace vardel::testing;

using testing::utf8;

// What a player does after starting the planner, then every box the roster reads.
std::string assessmentScript(const Text& name) {
  return utf8(u8"type 编辑框2 ") + scriptText(name) + "\n" +
         utf8(
             u8"click 按钮3\nclick 按钮1\nclick 按钮13\nclick 按钮16\nclick 按钮17\n"
             u8"show 编辑框7\nshow 编辑框3\nshow 编辑框8\nshow 编辑框10\nshow 编辑框11\nshow 编辑框12\n"
             u8"show 编辑框34\nshow 编辑框31\nshow 编辑框30\nshow 编辑框33\nshow 编辑框32\nshow 编辑框9\n"
             u8"show 编辑框14\n");
}

TEST(Roster, EveryHeroAsTheScriptShowsIt) {
  RosterFolder folder;
  std::string reason;
  std::optional<ProfileFile> file = readRosterFile(folder.path(), reason);
  ASSERT_TRUE(file) << reason;
  std::vector<RosterRow> rows = readRoster(*file, folder.path());

  int heroes = 0;
  for (const RosterRow& row : rows) {
    if (!row.hero) continue;
    ++heroes;
    SCOPED_TRACE(quoteText(row.name));
    ASSERT_TRUE(row.assessed);
    std::vector<std::string> lines = runScriptLines(assessmentScript(row.name), folder.path());
    auto shown = [&](const char8_t* control) { return shownText(lines, utf8(control)); };
    const HeroTexts& t = row.texts();
    EXPECT_EQ(quoteText(t.level), shown(u8"编辑框7"));
    EXPECT_EQ(quoteText(t.growth), shown(u8"编辑框3"));
    EXPECT_EQ(quoteText(t.overallStrength), shown(u8"编辑框8"));
    EXPECT_EQ(quoteText(t.schoolScores[0]), shown(u8"编辑框10"));
    EXPECT_EQ(quoteText(t.schoolScores[1]), shown(u8"编辑框11"));
    EXPECT_EQ(quoteText(t.schoolScores[2]), shown(u8"编辑框12"));
    EXPECT_EQ(quoteText(t.schoolScores[3]), shown(u8"编辑框34"));
    EXPECT_EQ(quoteText(t.school), shown(u8"编辑框31"));
    EXPECT_EQ(quoteText(t.overallScore), shown(u8"编辑框30"));
    EXPECT_EQ(quoteText(t.job), shown(u8"编辑框33"));
    EXPECT_EQ(quoteText(t.pointReset), shown(u8"编辑框32"));

    // The rank and the chances are pieces of the report boxes, cut where the window's own
    // words around them begin.
    const std::string report = shown(u8"编辑框9");
    if (!t.rank.empty() && t.rank != "先天发育不良") {
      EXPECT_NE(report.find(gbkToUtf8(t.school + "流派（" + t.rank + "）的水平")), std::string::npos);
    }
    const std::string weaponReport = shown(u8"编辑框14");
    const char* skills[] = {"连续攻击", "格挡", "反击", "阻击"};
    for (int i = 0; i < 4; ++i) {
      const Text ending = Text("%的可能触发") + skills[i] + "技能\\r";
      const bool estimated = weaponReport.find(gbkToUtf8(ending)) != std::string::npos;
      EXPECT_EQ(!t.triggers[i].empty(), estimated) << i;
      if (estimated) {
        EXPECT_NE(weaponReport.find(gbkToUtf8("\\n" + t.triggers[i] + ending)), std::string::npos) << i;
      }
    }

    // The first message after the load's own is the note.
    std::vector<std::string> messages = shownMessages(lines);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(quoteText(row.note()), messages.size() > 1 ? messages[1] : std::string("\"\""));
  }
  EXPECT_EQ(heroes, 6);
}

TEST(Roster, SectionsAsALoadReachesThem) {
  RosterFolder folder;
  std::string reason;
  std::vector<RosterRow> rows = readRoster(*readRosterFile(folder.path(), reason), folder.path());
  const struct {
    Text name;
    bool hero;
    Text note;
  } expected[] = {
      {"阿速", true, "你都没选择武器,这不扯蛋么,谁也不能测出结果来！！！"},
      {"阿敏", true, ""},
      {"设置", false, "不是英雄配置"},
      {"阿桶", true, ""},
      {"空速", true, "请在速度框内填写您英雄的速度后再进行鉴定！！"},
      {"武器库", true, "你的武器能有16把以上么,那你不是GM是谁,GM还有必要鉴定么！！！"},
      {"Abc", true, ""},
      {"ABC", false, "与前面的<Abc>只差英文字母大小写,读取时读到的是前者"},
      {"坏\xB0", false, "英雄名称中含有无法保存的字符,无法读取"},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].hero, expected[i].hero);
    EXPECT_EQ(rows[i].note(), expected[i].note);
    EXPECT_EQ(rows[i].assessed, expected[i].hero);
  }
  // The worked example of the school assessment, in the roster.
  EXPECT_EQ(rows[0].texts().school, "力速");
  EXPECT_EQ(rows[0].texts().schoolScores[1], "91");
  EXPECT_EQ(rows[0].texts().rank, "优秀内门弟子");
  // Only a row that reached no hero has no numbers at all.
  EXPECT_TRUE(rows[7].texts().overallScore.empty());
}

TEST(Roster, MissingFileIsAnEmptyRosterAndAFolderInTheWayCannotBeRead) {
  RosterFolder folder;
  std::string reason;
  std::optional<ProfileFile> missing = readRosterFile(folder.path() + "/nowhere", reason);
  ASSERT_TRUE(missing);
  EXPECT_TRUE(readRoster(*missing, folder.path()).empty());

  std::filesystem::create_directories(folder.path() + "/in_the_way/vardel.sch");
  EXPECT_FALSE(readRosterFile(folder.path() + "/in_the_way", reason));
  EXPECT_FALSE(reason.empty());
}

TEST(RankTitles, BestFirstFromTheVerdictTable) {
  const std::vector<Text>& titles = rankTitlesBestFirst();
  ASSERT_EQ(titles.size(), 19u);
  EXPECT_EQ(titles.front(), "武神下凡");
  EXPECT_EQ(titles[12], "优秀内门弟子");
  EXPECT_EQ(titles.back(), "先天发育不良");
}

TEST(WindowTexts, FoundOnlyAtCharacterBoundaries) {
  // "\xC1\xA6" is 力; here it would only be the trail byte of one character and the lead
  // byte of the next.
  EXPECT_EQ(findGbk("\xB0\xC1\xA6\xCB", "\xC1\xA6"), std::string_view::npos);
  EXPECT_EQ(findGbk("a\xC1\xA6", "\xC1\xA6"), 1u);
}

}  // namespace
}  // namespace vardel
