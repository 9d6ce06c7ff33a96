// Two heroes of the fixture side by side: the table and the JSON exactly, and the command
// lines --compare refuses.
#include "roster/roster_compare.h"

#include <gtest/gtest.h>

#include <sstream>

#include "roster/roster_command.h"
#include "roster/roster_fixture.h"

namespace vardel {
namespace {

using namespace vardel::testing;

// Reinterprets the bytes of a C++20 u8 literal, which is char8_t and does not convert to
// std::string by itself, as plain chars without changing them.
std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// Everything one command run leaves behind: its exit status and the two streams, so a test can
// check the status, the table or JSON, and that a refusal prints nothing on out.
struct RosterRun {
  int status;
  std::string out;
  std::string err;
};

// Each call gets a fresh folder holding a read-only copy of the fixture and puts "--dir <folder>"
// in front of the given arguments, so every run reads that copy. The arguments are taken by value,
// so the insert leaves the caller's list alone; the folder is removed on return, after both
// streams have been copied out.
RosterRun roster(std::vector<std::string> arguments) {
  RosterFolder folder;
  arguments.insert(arguments.begin(), {"--dir", folder.path()});
  std::ostringstream out, err;
  const int status = runRosterCommand(arguments, "", out, err);
  return {status, out.str(), err.str()};
}

// In the expected table the difference column is second minus first: level 45 to 50 gives +5, and
// growth 3.545454545455 to 1.979591836735 gives -1.56586270872. A text row gets ≠ when its two
// texts differ, including when one side is empty, and stays blank when they match, as 流派建议 力速
// against 力速 does.
TEST(RosterCompare, TableOfTwoHeroes) {
  const RosterRun run = roster({"--compare", utf8(u8"武器库"), utf8(u8"阿桶")});
  // On failure, stderr is printed so the refusal's reason shows.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.out,
      utf8(
          u8R"(英雄名称    武器库                                                        阿桶                           差
等级        45                                                            50                             +5
成长值      3.545454545455                                                1.979591836735                 -1.56586270872
综合实力值  9.863636363636                                                8.265306122449                 -1.598330241187
力敏得分    15                                                            53                             +38
力速得分    66                                                            79                             +13
敏速得分    41                                                            54                             +13
水桶得分    25                                                            54                             +29
流派建议    力速                                                          力速
综合得分    160                                                           134                            -26
职业建议                                                                  宠物                           ≠
洗点建议                                                                  力量比例6 敏捷比例3 速度比例5  ≠
流派级别    先天发育不良                                                  普通入门弟子                   ≠
连续攻击%   33.125                                                        29.375                         -3.75
格挡%       5.625                                                         0                              -5.625
反击%       1.875                                                         33.125                         +31.25
阻击%       33.125                                                        1.875                          -31.25
备注        你的武器能有16把以上么,那你不是GM是谁,GM还有必要鉴定么！！！                                 ≠
)"));
}

// The names as a load finds them (any case of Latin letters), and a value in both that is the
// same is no difference.
TEST(RosterCompare, JsonOfTwoHeroes) {
  // The first name is given in lower case and --json follows both names; the JSON's "first"
  // reports the stored spelling "Abc".
  const RosterRun run = roster({"--compare", "abc", utf8(u8"阿桶"), "--json"});
  EXPECT_EQ(run.status, 0) << run.err;
  // "better" is not simply the larger value: the higher level (50) is better for the second, but
  // the higher growth (2.67 against 1.98) is better for the first, and a rank row can have a
  // better side while a school or job row has none. Equal values, as in trigger_counter at 33.125,
  // give difference "0", differs false and no better side. Text rows keep an empty difference, and
  // the line breaks in point_reset stay escaped as \r\n.
  EXPECT_EQ(run.out, utf8(u8R"({"first": "Abc", "second": "阿桶", "rows": [
  {"key": "level", "header": "等级", "first": "40", "second": "50", "difference": "+10", "differs": true, "better": "second"},
  {"key": "growth", "header": "成长值", "first": "2.666666666667", "second": "1.979591836735", "difference": "-0.687074829932", "differs": true, "better": "first"},
  {"key": "overall_strength", "header": "综合实力值", "first": "8.692307692308", "second": "8.265306122449", "difference": "-0.427001569859", "differs": true, "better": "first"},
  {"key": "score_limin", "header": "力敏得分", "first": "60", "second": "53", "difference": "-7", "differs": true, "better": "first"},
  {"key": "score_lisu", "header": "力速得分", "first": "13", "second": "79", "difference": "+66", "differs": true, "better": "second"},
  {"key": "score_minsu", "header": "敏速得分", "first": "26", "second": "54", "difference": "+28", "differs": true, "better": "second"},
  {"key": "score_shuitong", "header": "水桶得分", "first": "25", "second": "54", "difference": "+29", "differs": true, "better": "second"},
  {"key": "school", "header": "流派建议", "first": "力敏", "second": "力速", "difference": "", "differs": true, "better": ""},
  {"key": "overall_score", "header": "综合得分", "first": "137", "second": "134", "difference": "-3", "differs": true, "better": "first"},
  {"key": "job", "header": "职业建议", "first": "生存", "second": "宠物", "difference": "", "differs": true, "better": ""},
  {"key": "point_reset", "header": "洗点建议", "first": "力量比例5\r\n敏捷比例6\r\n速度比例2", "second": "力量比例6\r\n敏捷比例3\r\n速度比例5", "difference": "", "differs": true, "better": ""},
  {"key": "rank", "header": "流派级别", "first": "先天发育不良", "second": "普通入门弟子", "difference": "", "differs": true, "better": "second"},
  {"key": "trigger_combo", "header": "连续攻击%", "first": "1.875", "second": "29.375", "difference": "+27.5", "differs": true, "better": "second"},
  {"key": "trigger_parry", "header": "格挡%", "first": "3.75", "second": "0", "difference": "-3.75", "differs": true, "better": "first"},
  {"key": "trigger_counter", "header": "反击%", "first": "33.125", "second": "33.125", "difference": "0", "differs": false, "better": ""},
  {"key": "trigger_block", "header": "阻击%", "first": "0", "second": "1.875", "difference": "+1.875", "differs": true, "better": "second"},
  {"key": "note", "header": "备注", "first": "", "second": "", "difference": "", "differs": false, "better": ""}
]}
)"));
}

// One refused command line: the case's name, the arguments placed after --dir, the exit status
// expected, and a piece of text that stderr must contain.
struct Refused {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string message;
};

class RosterCompareRefused : public ::testing::TestWithParam<Refused> {};

// The message only has to occur somewhere in stderr, and stdout must stay empty, so a refusal
// prints no part of a comparison.
TEST_P(RosterCompareRefused, SaysWhy) {
  const RosterRun run = roster(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

// Status 2 is expected for misused options, such as a single name or --csv with --compare, and 1
// for names that reach no hero, such as an unknown name or the 设置 section. The lambda turns each
// case's ASCII name into the parameter's name in the test's name.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, RosterCompareRefused,
    ::testing::Values(
        Refused{"OneName", {"--compare", utf8(u8"阿敏")}, 2, "--compare needs two heroes' names"},
        Refused{"WithCsv",
                {"--compare", utf8(u8"阿敏"), utf8(u8"阿速"), "--csv"},
                2,
                "no --advise, --code, --top or --csv"},
        Refused{"NoSuchHero", {"--compare", utf8(u8"阿敏"), "nobody"}, 1, "no hero named nobody"},
        Refused{"SectionThatIsNoHero", {"--compare", utf8(u8"设置"), utf8(u8"阿敏")}, 1, utf8(u8"设置: 不是英雄配置")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardel
