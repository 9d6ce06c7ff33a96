/*
 * Unit tests of the script driver, run in-process: the run helper feeds a script string to
 * runScript in a throwaway directory and collects the exit status with both output streams. The
 * tests pin down how typed arguments decode into GBK text, how each box filters what is typed, how
 * actions the window would not allow are reported as "ignored" lines while the run goes on, how
 * the program's own exit or a malformed line ends the run, and what each control's state line
 * contains. The last test covers parseScriptOptions, which turns a command line into ScriptOptions
 * or refuses it with a usage message.
 */
#include "script/script_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "addresses.h"
#include "script/output_format.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace vardel {
namespace {

using testing::utf8;

struct ScriptRun {
  int status;
  std::string out;
  std::string err;
};

// Options are taken by value so the directory set here never reaches the caller; the folder is
// removed when this returns, so files the script writes cannot be inspected afterwards.
ScriptRun run(const std::string& script, ScriptOptions options = {}) {
  const testing::TempDir folder;
  options.directory = folder.string();
  std::istringstream in(script);
  std::ostringstream out, err;
  int status = runScript(in, out, err, options);
  return {status, out.str(), err.str()};
}

// Escapes \\, \r, \n, \t, \s and \x with two hex digits decode; an unknown escape, a single hex
// digit or a trailing backslash stays literal; UTF-8 becomes GBK and a character GBK lacks, such
// as €, becomes '?'. The expected zero byte needs an explicit length, since a plain literal would
// end at it.
TEST(ScriptText, EscapesDecodeAndEverythingElseBecomesGbk) {
  struct Case {
    std::string argument;
    Text typed;
  } cases[] = {
      {R"(a\\b)", "a\\b"},      {R"(\r\n\t\s)", "\r\n\t "}, {R"(\x41\xb0\x5D)", "A\xB0]"},
      {R"(\q)", "\\q"},         {R"(\x4)", "\\x4"},         {R"(end\)", "end\\"},
      {utf8(u8"力敏"), "力敏"}, {utf8(u8"€"), "?"},         {std::string("\\x00", 4), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    EXPECT_EQ(decodeTypedText(c.argument), c.typed);
  }
}

// Traced from the expected lines: 编辑框7 keeps "12" of "a1b2c3", 编辑框1 keeps "123" of "12345", 编辑框2
// keeps spaces and the decoded \s, and a type with no text leaves the box empty.
TEST(ScriptRunner, TypingFollowsEachBoxsRules) {
  ScriptRun result =
      run(utf8(u8"type 编辑框7 a1b2c3\ntype 编辑框1 12345\ntype 编辑框2 小 明\\s\ntype 编辑框5\nshow 编辑框7\n"
               u8"show 编辑框1\nshow 编辑框2\nshow 编辑框5\n"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, utf8(u8"opened MainWindow\n"
                             u8"编辑框7 text=\"12\" visible=1 enabled=1\n"
                             u8"编辑框1 text=\"123\" visible=1 enabled=1\n"
                             u8"编辑框2 text=\"小 明 \" visible=1 enabled=1\n"
                             u8"编辑框5 text=\"\" visible=1 enabled=1\n"));
}

// Each refused action prints an "ignored" line and the run continues; once 按钮10 opens
// FeedbackWindow, main-window actions are ignored, yet show still reports, and a second close of
// the feedback window is ignored.
TEST(ScriptRunner, ActionsTheUserCannotTakeAreIgnored) {
  ScriptRun result =
      run(utf8(u8"click 按钮12\ntype 编辑框3 5\ntype 按钮1 x\nclick 按钮17\nclose FeedbackWindow\n"
               u8"show FeedbackWindow.编辑框1\nclick 按钮10\nclick 按钮1\ntype 编辑框2 x\nclose MainWindow\n"
               u8"show 编辑框2\nclose FeedbackWindow\nclose FeedbackWindow\n"));
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, utf8(u8"opened MainWindow\n"
                             u8"ignored click 按钮12\n"
                             u8"ignored type 编辑框3\n"
                             u8"ignored type 按钮1\n"
                             u8"ignored click 按钮17\n"
                             u8"ignored close FeedbackWindow\n"
                             u8"ignored show FeedbackWindow.编辑框1\n"
                             u8"opened FeedbackWindow\n"
                             u8"ignored click 按钮1\n"
                             u8"ignored type 编辑框2\n"
                             u8"ignored close MainWindow\n"
                             u8"编辑框2 text=\"\" visible=1 enabled=1\n"
                             u8"closed FeedbackWindow\n"
                             u8"ignored close FeedbackWindow\n"));
}

// Both endings print "exit 0", give status 0 and leave every later line unread.
TEST(ScriptRunner, TheProgramsEndStopsTheScript) {
  for (const char8_t* ending : {u8"click 按钮11\n", u8"close MainWindow\n"}) {
    ScriptRun result = run(utf8(ending) + "this is not read\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "opened MainWindow\nexit 0\n");
  }
}

TEST(ScriptRunner, ALineThatIsNoCommandStopsWithStatusTwoAfterTheLinesBefore) {
  struct Case {
    std::string script;
    std::string lineNumber;
  } cases[] = {
      {utf8(u8"show 按钮1\n\n# comment\njump 按钮1\nshow 按钮1\n"), "line 4"},
      {utf8(u8"show 按钮1\nclick 按钮99\n"), "line 2"},
      {utf8(u8"show 按钮1\nclick\n"), "line 2"},
      {utf8(u8"show 按钮1\nclick Nowhere.按钮1\n"), "line 2"},
      {utf8(u8"show 按钮1\ndump now\n"), "line 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptRun result = run(c.script);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, utf8(u8"opened MainWindow\n按钮1 text=\"开始鉴定\" visible=1 enabled=1\n"));
    EXPECT_NE(result.err.find(c.lineNumber), std::string::npos) << result.err;
  }
}

// A carriage return before the line feed is not part of the typed text, so the box holds just "a".
TEST(ScriptRunner, CarriageReturnsBeforeLineEndsAreDropped) {
  ScriptRun result = run(utf8(u8"type 编辑框2 a\r\nshow 编辑框2\r\n"));
  EXPECT_EQ(result.out, utf8(u8"opened MainWindow\n编辑框2 text=\"a\" visible=1 enabled=1\n"));
}

// Check boxes add ticked= to their state line and picture boxes add picture=; after 青龙刀1 the click
// on 死亡之吻1 is ignored, and show MainWindow prints the title and topmost flag.
TEST(ScriptRunner, CheckBoxesTickAndPicturesShowInTheirStateLines) {
  ScriptRun result =
      run(utf8(u8"click 力量手套1\nshow 力量手套1\nshow 图片框1\nshow 图片框6\nclick 青龙刀1\nshow 图片框6\n"
               u8"click 死亡之吻1\nshow MainWindow\n"));
  EXPECT_EQ(result.out, utf8(u8"opened MainWindow\n"
                             u8"力量手套1 text=\"力量手套\" visible=1 enabled=1 ticked=1\n"
                             u8"图片框1 text=\"\" visible=1 enabled=1 picture=lit-力量手套\n"
                             u8"图片框6 text=\"\" visible=0 enabled=1 picture=none\n"
                             u8"图片框6 text=\"\" visible=1 enabled=1 picture=weapon-青龙刀\n"
                             u8"ignored click 死亡之吻1\n"
                             u8"MainWindow title=\"Vardel成长规划5.0内部测试版 作者:江湖小生\" topmost=0\n"));
}

// Refused: --dir with no value, --smtp given "host" or "host:x", an unknown option, and two script
// paths.
TEST(ScriptOptions, UnusableCommandLinesAreRefused) {
  std::ostringstream err;
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--dir"}, {"--smtp", "host"}, {"--smtp", "host:x"}, {"--frobnicate"}, {"a", "b"}}) {
    EXPECT_FALSE(parseScriptOptions(arguments, err).has_value());
  }
  // The usage names the options, never the mail account behind them.
  std::ostringstream refused;
  // A refusal writes the usage text to the given stream.
  EXPECT_FALSE(parseScriptOptions({"--frobnicate"}, refused).has_value());
  EXPECT_NE(refused.str().find("usage: vardel-script"), std::string::npos);
  // The usage text must not contain the mail password constant.
  EXPECT_EQ(scriptUsage().find(kSmtpPassword), std::string::npos);
  // --help and --version set their flags, even alongside other options.
  EXPECT_TRUE(parseScriptOptions({"--help"}, err)->help);
  EXPECT_TRUE(parseScriptOptions({"--dir", "d", "--version"}, err)->version);

  // With no arguments the directory stays unset rather than defaulting to some path.
  EXPECT_FALSE(parseScriptOptions({}, err)->directory.has_value());
  // Every option at once: --online is a bare flag, the others take a value, and the one remaining
  // argument is the script path.
  std::optional<ScriptOptions> options = parseScriptOptions(
      {"--online", "--dir", "d", "--smtp", "127.0.0.1:2525", "--update-server", "http://x", "s.txt"}, err);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->online);
  EXPECT_EQ(options->directory, "d");
  EXPECT_EQ(*options->smtpServer, "127.0.0.1:2525");
  EXPECT_EQ(*options->updateServer, "http://x");
  EXPECT_EQ(*options->scriptPath, "s.txt");
}

}  // namespace
}  // namespace vardel
