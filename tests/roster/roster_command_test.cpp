// vardel-roster as a command: options, exit status and the three outputs.
#include "roster/roster_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "roster/roster_fixture.h"
#include "support/utf8.h"
#include "text/gbk.h"

namespace vardel {
namespace {

using namespace vardel::testing;

using testing::utf8;

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun runRoster(const std::vector<std::string>& arguments, const std::string& folder) {
  std::ostringstream out, err;
  int status = runRosterCommand(arguments, folder, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> outputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(RosterCommand, ExitStatusAndMessages) {
  RosterFolder folder;
  std::filesystem::create_directories(folder.path() + "/blocked/vardel.sch");
  const struct {
    const char* row;
    std::vector<std::string> arguments;
    int status;
    std::string message;  // part of standard error
  } cases[] = {
      {"table", {}, 0, ""},
      {"help", {"--help"}, 0, ""},
      {"version", {"--version"}, 0, ""},
      {"unknown column", {"--sort", "speed"}, 2, "--sort: no column speed"},
      {"top not a number", {"--top", "ten"}, 2, "--top: ten"},
      {"unknown encoding", {"--encoding", "latin1"}, 2, "--encoding: latin1"},
      {"missing value", {"--dir"}, 2, "--dir needs a value"},
      {"two formats", {"--csv", "--json"}, 2, "--csv and --json"},
      {"json in gbk", {"--json", "--encoding", "gbk"}, 2, "--encoding gbk"},
      {"unknown option", {"--colour"}, 2, "unknown option --colour"},
      {"no window in this build", {"--window"}, 2, "--window"},
      {"folder in the way",
       {"--dir", folder.path() + "/blocked"},
       1,
       "cannot read " + folder.path() + "/blocked/vardel.sch: "},
      {"no such hero", {"--advise", "nobody"}, 1, "no hero named nobody"},
      {"section that is no hero", {"--advise", utf8(u8"设置")}, 1, utf8(u8"设置: 不是英雄配置")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    CommandRun run = runRoster(c.arguments, folder.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.err.empty(), c.message.empty()) << run.err;
  }
}

// A FIFO named vardel.sch is refused like a folder in its place. The roster runs in a child
// that an alarm ends, so that a hang fails the test instead of stopping the run.
TEST(RosterCommand, AFifoIsRefusedAtOnce) {
  RosterFolder folder;
  const std::string fifoFolder = folder.path() + "/fifo";
  std::filesystem::create_directories(fifoFolder);
  ASSERT_EQ(::mkfifo((fifoFolder + "/vardel.sch").c_str(), 0644), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::alarm(10);
    CommandRun run = runRoster({"--dir", fifoFolder, "--json"}, folder.path());
    const bool named =
        run.err.find("cannot read " + fifoFolder + "/vardel.sch: not a regular file") != std::string::npos;
    ::_exit(run.status == 1 && named && run.out.empty() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the roster hung on the FIFO";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A name from a shared file must not drive the terminal of whoever lists it.
TEST(RosterCommand, ControlBytesInNamesAreShownNotSent) {
  RosterFolder folder;
  const std::string own = folder.path() + "/own";
  std::filesystem::create_directories(own);
  std::ofstream(own + "/vardel.sch", std::ios::binary)
      << "[英雄名称:a\x1B[2J\x07z\x7F]\r\n英雄名称=a\x1B[2J\x07z\x7F\r\n等级=10\r\n";
  const std::string table = runRoster({"--dir", own}, folder.path()).out;
  EXPECT_NE(table.find("a\\x1B[2J\\x07z\\x7F"), std::string::npos) << table;
  const std::string name = "a\x1B[2J\x07z\x7F";
  const std::string compared = runRoster({"--dir", own, "--compare", name, name}, folder.path()).out;
  EXPECT_NE(compared.find("a\\x1B[2J\\x07z\\x7F"), std::string::npos) << compared;
  const std::pair<const char*, std::string> outputs[] = {
      {"table", table}, {"csv", runRoster({"--dir", own, "--csv"}, folder.path()).out}, {"compare", compared}};
  for (const auto& [format, out] : outputs) {
    SCOPED_TRACE(format);
    for (char control : {'\x1B', '\x07', '\x7F'}) EXPECT_EQ(out.find(control), std::string::npos);
  }
}

TEST(RosterCommand, MissingFileIsAnEmptyRoster) {
  RosterFolder folder;
  CommandRun json = runRoster({"--dir", folder.path() + "/elsewhere", "--json"}, folder.path());
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(json.out, "[]\n");
  EXPECT_EQ(outputLines(runRoster({"--dir", folder.path() + "/elsewhere"}, folder.path()).out).size(), 1u);
}

TEST(RosterCommand, JsonHoldsTheWindowTextsUnderTheAgreedKeys) {
  RosterFolder folder;
  CommandRun run = runRoster({"--json"}, folder.path());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = outputLines(run.out);
  ASSERT_EQ(lines.size(), 11u);  // brackets and nine sections
  EXPECT_EQ(lines[0], "[");
  EXPECT_EQ(lines.back(), "]");
  // Sorted by overall score: 阿速 (123) comes fifth; no weapons, so no chances.
  EXPECT_EQ(lines[5],
            utf8(u8R"(  {"name": "阿速", "level": "41", "growth": "1.75", "overall_strength": "6.95", )"
                 u8R"("score_limin": "68", "score_lisu": "91", "score_minsu": "71", "score_shuitong": "59", )"
                 u8R"("school": "力速", "overall_score": "123", "job": "", )"
                 u8R"("point_reset": "力量比例5\r\n敏捷比例2\r\n速度比例6", "rank": "优秀内门弟子", )"
                 u8R"("triggers": ["", "", "", ""], "note": "你都没选择武器,这不扯蛋么,谁也不能测出结果来！！！"},)"));
}

TEST(RosterCommand, CsvReadsBackInBothEncodings) {
  RosterFolder folder;
  CommandRun json = runRoster({"--json", "--sort", "name"}, folder.path());
  CommandRun utf = runRoster({"--csv", "--sort", "name"}, folder.path());
  CommandRun gbk = runRoster({"--csv", "--sort", "name", "--encoding", "gbk"}, folder.path());
  ASSERT_EQ(utf.out.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(gbkToUtf8(gbk.out), utf.out.substr(3));

  std::vector<std::vector<std::string>> records = readCsv(utf.out.substr(3));
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records[0][0], utf8(u8"英雄名称"));
  EXPECT_EQ(records[0][13], utf8(u8"连续攻击%"));
  for (const auto& record : records) EXPECT_EQ(record.size(), 18u);
  // The same texts as the JSON, line breaks and all: ABC, Abc, then 武器库 ... by bytes.
  EXPECT_EQ(records[2][0], "Abc");
  EXPECT_EQ(records[2][11], utf8(u8"力量比例5\r\n敏捷比例6\r\n速度比例2"));
  EXPECT_NE(json.out.find(utf8(u8R"("point_reset": "力量比例5\r\n敏捷比例6\r\n速度比例2")")), std::string::npos);
}

TEST(RosterCsv, TextsASpreadsheetWouldRunAreDefused) {
  const struct {
    Text cell;
    std::string field;
  } cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"+1+1", "'+1+1"},
      {"-5", "-5"},
      {"-1.5e3", "-1.5e3"},
      {"-1.#IND", "'-1.#IND"},
      {"阿速", "阿速"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    RosterRow row;
    row.name = c.cell;
    std::string csv = rosterCsv({row}, OutputEncoding::Gbk);
    std::string record = csv.substr(csv.find("\r\n") + 2);
    EXPECT_EQ(record.substr(0, record.find(',', c.field.size() - 1)), c.field);
  }
}

TEST(RosterCommand, TableColumnsLineUpInDisplayCells) {
  RosterFolder folder;
  CommandRun run = runRoster({"--top", "4", "--wide"}, folder.path());
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> lines = outputLines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  // Where each column starts, counted in display cells (a Chinese character is two; every
  // character here is either ASCII or Chinese).
  auto starts = [](const std::string& line) {
    std::vector<std::size_t> result;
    std::size_t cells = 0;
    bool gap = true;
    for (std::size_t i = 0; i < line.size();) {
      unsigned char c = line[i];
      std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (c == ' ' && i + 1 < line.size() && line[i + 1] == ' ')
        gap = true;
      else if (c != ' ' && gap)
        result.push_back(cells), gap = false;
      cells += c < 0x80 ? 1 : 2;
      i += length;
    }
    return result;
  };
  // The top four rows have a value in every column but 流派级别 (阿敏) and 职业/洗点 (武器库):
  // compare the columns up to 综合得分, which all rows fill.
  std::vector<std::size_t> header = starts(lines[0]);
  for (std::size_t l = 1; l < lines.size(); ++l) {
    std::vector<std::size_t> row = starts(lines[l]);
    ASSERT_GE(row.size(), 10u) << lines[l];
    for (std::size_t c = 0; c < 10; ++c) EXPECT_EQ(row[c], header[c]) << lines[l] << " column " << c;
  }
}

// Display cells of a UTF-8 line whose characters are ASCII or Chinese.
std::size_t displayCells(const std::string& line) {
  std::size_t cells = 0;
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char c = line[i];
    cells += c < 0x80 ? 1 : 2;
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  }
  return cells;
}

// The terminal's width comes from $COLUMNS here; the test puts back what was there.
class TerminalWidth {
 public:
  explicit TerminalWidth(const char* columns) {
    if (const char* old = std::getenv("COLUMNS")) old_ = old;
    ::setenv("COLUMNS", columns, 1);
  }
  ~TerminalWidth() {
    if (old_)
      ::setenv("COLUMNS", old_->c_str(), 1);
    else
      ::unsetenv("COLUMNS");
  }

 private:
  std::optional<std::string> old_;
};

TEST(RosterTable, FitsTheTerminalWithTwoDecimals) {
  RosterFolder folder;
  {
    TerminalWidth columns("100");
    std::ifstream golden(std::string(VARDEL_SOURCE_DIR) + "/tests/roster/table_at_100_columns.expected",
                         std::ios::binary);
    std::ostringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(runRoster({}, folder.path()).out, expected.str());
  }
  for (const char* width : {"24", "60", "80", "100", "140"}) {
    SCOPED_TRACE(width);
    TerminalWidth columns(width);
    std::vector<std::string> lines = outputLines(runRoster({}, folder.path()).out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind(utf8(u8"英雄名称"), 0), 0u) << "the name is always shown";
    lines.pop_back();  // the line that counts the columns left out
    for (const std::string& line : lines) EXPECT_LE(displayCells(line), std::stoul(width)) << line;
  }
  // Every column, however wide, with --wide; the full numbers stay in CSV.
  TerminalWidth columns("100");
  const std::vector<std::string> wide = outputLines(runRoster({"--wide"}, folder.path()).out);
  ASSERT_EQ(wide.size(), 10u);
  EXPECT_NE(wide[0].find(utf8(u8"阻击%  备注")), std::string::npos) << wide[0];
  EXPECT_NE(wide[1].find("4.17    9.62"), std::string::npos) << wide[1];
  EXPECT_NE(runRoster({"--csv"}, folder.path()).out.find("4.172413793103,9.620689655172"), std::string::npos);
}

TEST(RosterCommand, SortAndTop) {
  RosterFolder folder;
  auto names = [&](std::vector<std::string> arguments) {
    arguments.push_back("--csv");
    std::vector<std::vector<std::string>> records = readCsv(runRoster(arguments, folder.path()).out.substr(3));
    std::string list;
    for (std::size_t r = 1; r < records.size(); ++r) list += (r > 1 ? " " : "") + records[r][0];
    return list;
  };
  // Numbers highest first; rows without a value last, in file order.
  EXPECT_EQ(names({"--sort", "level", "--top", "3"}), utf8(u8"阿桶 武器库 阿速"));
  EXPECT_EQ(names({"--sort", "score_lisu", "--top", "2"}), utf8(u8"阿速 阿桶"));
  EXPECT_EQ(names({"--sort", "growth"}), utf8(u8"阿敏 武器库 Abc 阿桶 阿速 设置 空速 ABC 坏\uFFFD"));
  // Ranks best first, as the verdict table orders them.
  EXPECT_EQ(names({"--sort", "rank", "--top", "3"}), utf8(u8"阿速 阿桶 空速"));
}

}  // namespace
}  // namespace vardel
