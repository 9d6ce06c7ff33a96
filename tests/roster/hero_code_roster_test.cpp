// A hero code read into a fresh planner gives the window a load of the hero from the file
// gives, and a code that does not read is refused with a box and changes nothing.
#include <gtest/gtest.h>

#include <sstream>

#include "roster/roster.h"
#include "roster/roster_command.h"
#include "roster/roster_fixture.h"
#include "support/utf8.h"
#include "text/gbk.h"

namespace vardel {
namespace {

using namespace vardel::testing;

using testing::utf8;

// The lines from the first `dump` on: the window and the records.
std::string fromDump(const std::vector<std::string>& lines) {
  std::string text;
  bool dumping = false;
  for (const std::string& line : lines) {
    dumping = dumping || line.rfind("MainWindow ", 0) == 0;
    if (dumping) text += line + "\n";
  }
  return text;
}

std::string codeLine(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.rfind("code ", 0) == 0) return line.substr(5);
  ADD_FAILURE() << "no code line";
  return {};
}

TEST(HeroCodeRoster, EveryHeroOfTheFixtureReadsBackAsItsLoad) {
  RosterFolder folder;
  RosterFolder empty;  // a planner with another file: the code alone carries the hero
  std::filesystem::remove(empty.file());
  std::string reason;
  const ProfileFile file = *readRosterFile(folder.path(), reason);
  int heroes = 0;
  for (const RosterRow& row : listRoster(file)) {
    if (!row.hero) continue;
    ++heroes;
    SCOPED_TRACE(gbkToUtf8(row.name));
    const std::vector<std::string> loaded = runScriptLines(
        utf8(u8"type 编辑框2 ") + scriptText(row.name) + utf8(u8"\nclick 按钮3\ncopycode\ndump\nstate\n"),
        folder.path());
    const std::string code = codeLine(loaded);
    EXPECT_LE(code.size(), 600u);

    const std::vector<std::string> pasted = runScriptLines("pastecode " + code + "\ndump\nstate\n", empty.path());
    EXPECT_EQ(fromDump(pasted), fromDump(loaded));
    EXPECT_TRUE(shownMessages(pasted).empty());

    // vardel-roster prints the same code.
    std::ostringstream out, err;
    EXPECT_EQ(runRosterCommand({"--dir", folder.path(), "--code", gbkToUtf8(row.name)}, "", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), code + "\n");
  }
  EXPECT_GE(heroes, 6);
}

// A name too long for a code: a box says so, and no code comes out.
TEST(HeroCodeRoster, ANameTooLongForACodeIsToldInABox) {
  RosterFolder folder;
  const std::vector<std::string> lines =
      runScriptLines(utf8(u8"type 编辑框2 ") + std::string(500, 'n') + "\ncopycode\n", folder.path());
  EXPECT_EQ(shownMessages(lines),
            std::vector<std::string>{utf8(u8"\"英雄配置过长,无法生成英雄代码,请缩短英雄名称后再复制!\"")});
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      utf8(u8"message 16 \"复制失败\" \"英雄配置过长,无法生成英雄代码,"
                           u8"请缩短英雄名称后再复制!\"")),
            lines.end());
  for (const std::string& line : lines) EXPECT_NE(line.rfind("code ", 0), 0u) << line;
}

struct BrokenCode {
  const char* name;
  std::string code;
};

std::string goodCode() {
  RosterFolder folder;
  return codeLine(runScriptLines(utf8(u8"type 编辑框2 阿敏\nclick 按钮3\ncopycode\n"), folder.path()));
}

std::string changedLetter() {
  std::string code = goodCode();
  code[code.size() / 2] = code[code.size() / 2] == 'A' ? 'B' : 'A';
  return code;
}

class HeroCodeRefusedInTheWindow : public ::testing::TestWithParam<BrokenCode> {};

// With 阿速 loaded, the broken code shows the box and the window and records stay as they were.
TEST_P(HeroCodeRefusedInTheWindow, ShowsTheBoxAndChangesNothing) {
  RosterFolder folder;
  const std::vector<std::string> lines =
      runScriptLines(utf8(u8"type 编辑框2 阿速\nclick 按钮3\nclick 按钮1\ndump\nstate\npastecode ") + GetParam().code +
                         "\ndump\nstate\n",
                     folder.path());
  const auto box = std::find(lines.begin(), lines.end(),
                             utf8(u8"message 16 \"读取失败\" \"英雄代码不完整或有误,无法读取,"
                                  u8"请重新复制完整的英雄代码后再读取!\""));
  ASSERT_NE(box, lines.end());
  const std::string before = fromDump(std::vector<std::string>(lines.begin(), box));
  const std::string after = fromDump(std::vector<std::string>(box + 1, lines.end()));
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Codes, HeroCodeRefusedInTheWindow,
                         ::testing::Values(BrokenCode{"OneLetterChanged", changedLetter()},
                                           BrokenCode{"CutShort", goodCode().substr(0, goodCode().size() - 3)},
                                           BrokenCode{"WrongVersion", "VD9." + goodCode().substr(4)},
                                           BrokenCode{"Empty", ""}, BrokenCode{"Junk", std::string(10240, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardel
