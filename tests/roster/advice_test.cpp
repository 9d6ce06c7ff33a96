// The advice names changes with the numbers a player gets by ticking that box and assessing
// again, and never a change that a check refuses.
#include "roster/advice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "roster/roster.h"
#include "roster/roster_fixture.h"
#include "roster/window_texts.h"
#include "script/output_format.h"
#include "support/temp_dir.h"
#include "support/utf8.h"
#include "text/gbk.h"

namespace vardel {
namespace {

using namespace vardel::testing;

using testing::utf8;

TEST(Advice, TheFirstChangesAreWhatAPlayerGetsByTickingTheBox) {
  RosterFolder folder;
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  Advice advice = adviseHero(file, folder.path(), "阿速");

  // The hero as saved is the school assessment's worked example.
  EXPECT_EQ(describeSaved(advice.saved), "综合得分 123, 力速 91, 优秀内门弟子");
  ASSERT_GE(advice.changes.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const AdviceChange& change = advice.changes[i];
    SCOPED_TRACE(gbkToUtf8(change.action));
    const Text box = Text(SelectionCatalog::entries()[change.entry].caption) + "1";
    std::vector<std::string> lines =
        runScriptLines(utf8(u8"type 编辑框2 阿速\nclick 按钮3\nclick ") + gbkToUtf8(box) +
                           utf8(u8"\nclick 按钮1\nclick 按钮13\nclick 按钮16\nclick 按钮17\n"
                                u8"show 编辑框30\nshow 编辑框31\nshow 编辑框11\nshow 编辑框9\n"),
                       folder.path());
    EXPECT_EQ(quoteText(change.after.overallScore), shownText(lines, utf8(u8"编辑框30")));
    EXPECT_EQ(quoteText(change.after.school), shownText(lines, utf8(u8"编辑框31")));
    EXPECT_EQ(quoteText(change.after.scoreOf("力速")), shownText(lines, utf8(u8"编辑框11")));
    EXPECT_NE(shownText(lines, utf8(u8"编辑框9")).find(gbkToUtf8("（" + change.after.rank + "）的水平")),
              std::string::npos);

    // The line shows the saved values beside the new ones.
    const Text line = describeChange(advice, change);
    auto gain = [](const Text& saved, const Text& after) {
      const int difference = std::stoi(after) - std::stoi(saved);
      return " (" + Text(difference < 0 ? "" : "+") + std::to_string(difference) + ")";
    };
    EXPECT_EQ(line.rfind(change.action + ": 综合得分 123 → " + change.after.overallScore +
                             gain("123", change.after.overallScore) + ", 力速 91 → " + change.after.scoreOf("力速") +
                             gain("91", change.after.scoreOf("力速")) + ", 优秀内门弟子 → " + change.after.rank,
                         0),
              0u)
        << gbkToUtf8(line);
  }
  // Best first: no later change gains more overall score than an earlier one.
  for (std::size_t i = 1; i < advice.changes.size(); ++i)
    EXPECT_GE(std::stod(advice.changes[i - 1].after.overallScore), std::stod(advice.changes[i].after.overallScore));
}

// Every offer of every hero of the fixture: the overall score never drops, something really
// rises (a rank counts only from one verdict to a better one), and the offers come ordered by
// the overall score gained, then by the school score gained.
TEST(Advice, NoOfferLowersTheOverallScore) {
  RosterFolder folder;
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  const std::vector<Text>& titles = rankTitlesBestFirst();
  auto place = [&](const Text& title) { return std::find(titles.begin(), titles.end(), title) - titles.begin(); };
  auto number = [](const Text& text) { return text.empty() ? 0.0 : std::stod(text); };
  int heroes = 0;
  for (const RosterRow& row : listRoster(file)) {
    if (!row.hero) continue;
    ++heroes;
    const Advice advice = adviseHero(file, folder.path(), row.name);
    const HeroTexts& saved = advice.saved;
    const Text school = saved.school;
    std::pair<double, double> previous{1e9, 1e9};
    for (const AdviceChange& change : advice.changes) {
      SCOPED_TRACE(gbkToUtf8(row.name + " " + change.action));
      const HeroTexts& after = change.after;
      ASSERT_FALSE(after.overallScore.empty());
      const double overallGain =
          saved.overallScore.empty() ? 0 : number(after.overallScore) - number(saved.overallScore);
      const double schoolGain = school.empty() ? 0 : number(after.scoreOf(school)) - number(saved.scoreOf(school));
      EXPECT_GE(overallGain, 0);
      const bool rankRises =
          place(saved.rank) < static_cast<std::ptrdiff_t>(titles.size()) && place(after.rank) < place(saved.rank);
      EXPECT_TRUE(overallGain > 0 || schoolGain > 0 || rankRises) << gbkToUtf8(describeChange(advice, change));
      EXPECT_TRUE(overallGain < previous.first || (overallGain == previous.first && schoolGain <= previous.second));
      previous = {overallGain, schoolGain};
    }
  }
  EXPECT_GE(heroes, 6);
}

// A hero with this many of the counted skills, all others unticked.
void writeHero(const std::string& folder, int skills) {
  const char* counted[] = {"中庸之道", "有仇必报", "刀剑天赋", "先发制人", "连续攻击", "大难不死",
                           "致命一击", "重武之王", "凌波微步", "孤注一掷", "空手夺刃", "盔甲护体",
                           "舒经活络", "皮糙肉厚", "格斗天赋", "天生神力", "身手灵活", "急救药水"};
  std::string bytes =
      "[英雄名称:满技]\r\n英雄名称=满技\r\n自身血量=300\r\n强壮=40\r\n敏捷=40\r\n速度=40\r\n等级=40\r\n";
  for (int i = 0; i < skills; ++i) bytes += std::string(counted[i]) + "=1\r\n";
  std::ofstream(folder + "/vardel.sch", std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Advice, TheNineteenthSkillIsNotOffered) {
  const TempDir temp;
  const std::string folder = temp.string();
  auto learnings = [&](int skills) {
    writeHero(folder, skills);
    std::string reason;
    Advice advice = adviseHero(*readRosterFile(folder, reason), folder, "满技");
    int count = 0;
    for (const AdviceChange& change : advice.changes) count += change.action.rfind("学习 ", 0) == 0;
    return count;
  };
  EXPECT_GT(learnings(17), 0);  // an 18th skill that raises a score exists
  EXPECT_EQ(learnings(18), 0);  // but a 19th fails the growth assessment's check
}

}  // namespace
}  // namespace vardel
