/*
 * These tests drive a WebSession through its handle() text protocol and check its answers. Each
 * call takes a command word, or a message whose fields are joined by kFieldSeparator, and returns
 * JSON text that the tests search as plain substrings. Each session test gets a fresh temporary
 * folder, and a saved hero file lands there, so a second session on the same folder can read it
 * back. Other tests cover the mailto address built from a composed mail, which files the profile
 * importer takes, JSON string escaping, and the control table with its tab pages.
 */
#include "web/web_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "feedback/feedback_mail.h"
#include "main_window/main_window_table.h"
#include "support/temp_dir.h"
#include "text/gbk.h"
#include "web/json_writer.h"

namespace vardel {
namespace {

namespace fs = std::filesystem;

// Puts kFieldSeparator only between fields, never before the first or after the last, so three
// fields give two separators and an empty list gives an empty string.
std::string message(std::initializer_list<std::string> fields) {
  std::string joined;
  for (const std::string& field : fields) {
    if (!joined.empty()) joined += kFieldSeparator;
    joined += field;
  }
  return joined;
}

// The control's event in an answer, the text shown as it is written into the JSON.
bool hasControlText(const std::string& answer, const std::string& control, const std::string& text) {
  // Matches only when "text" directly follows the control's "n" key. Both values go through
  // jsonString, so the escaping matches what the session writes.
  const std::string event = "\"n\":" + jsonString(control) + ",\"text\":" + jsonString(text);
  return answer.find(event) != std::string::npos;
}

// Each test gets its own TempDir, so a file saved in one test never reaches another; folder()
// passes that path to WebSession as a string.
class WebSessionTest : public ::testing::Test {
 protected:
  std::string folder() const { return folder_.string(); }

  testing::TempDir folder_;
};

TEST_F(WebSessionTest, StartOpensTheMainWindowWithEveryControlState) {
  WebSession session(folder());
  const std::string answer = session.handle("start");
  // rfind with position 0 tests for a prefix, so the main window's event must open the answer
  // before any other event.
  EXPECT_EQ(answer.rfind("[{\"e\":\"window\",\"w\":\"MainWindow\"", 0), 0u) << answer.substr(0, 200);
  // Control names in the table are GBK, so each one is converted to UTF-8 before it is looked for
  // in the JSON.
  for (const ControlRow& row : mainWindowTable().controls)
    EXPECT_NE(answer.find("\"n\":" + jsonString(gbkToUtf8(row.name)) + ","), std::string::npos) << gbkToUtf8(row.name);
  // The hover-drawn button gets its five drawing plans.
  EXPECT_NE(answer.find("{\"e\":\"hover\",\"w\":\"MainWindow\",\"n\":\"按钮3\",\"plans\":{\"1\":"), std::string::npos);
  // A second start changes nothing.
  EXPECT_EQ(session.handle("start"), "[]");
}

TEST_F(WebSessionTest, ActionsGiveTheSameTextsAsTheDriver) {
  // tests/scripts/growth_example: the driver shows 编辑框3 "10.11111111111", 编辑框8 "35.44444444444".
  WebSession session(folder());
  session.handle("start");
  for (auto [box, text] :
       {std::pair{"编辑框7", "10"}, {"编辑框4", "40"}, {"编辑框5", "30"}, {"编辑框6", "30"}, {"编辑框1", "300"}})
    session.handle(message({"type", "MainWindow", box, text}));
  // Each box is typed in its own four-field message first; only the click makes the session
  // compute the shown texts.
  const std::string answer = session.handle(message({"click", "MainWindow", "按钮1"}));
  EXPECT_TRUE(hasControlText(answer, "编辑框3", "10.11111111111")) << answer;
  EXPECT_TRUE(hasControlText(answer, "编辑框8", "35.44444444444")) << answer;
}

TEST_F(WebSessionTest, TypingKeepsTheBoxRules) {
  WebSession session(folder());
  session.handle("start");
  // 编辑框4 takes three digits, 编辑框5 any number of digits.
  EXPECT_TRUE(hasControlText(session.handle(message({"type", "MainWindow", "编辑框4", "1a2b34"})), "编辑框4", "123"));
  EXPECT_TRUE(hasControlText(session.handle(message({"type", "MainWindow", "编辑框5", "x12345"})), "编辑框5", "12345"));
  // A read-only box keeps its text and is sent again, so the page puts it back.
  const std::string readOnly = session.handle(message({"type", "MainWindow", "编辑框3", "99"}));
  // The empty text is the box's text from start, sent back unchanged after the typing is refused.
  EXPECT_TRUE(hasControlText(readOnly, "编辑框3", "")) << readOnly;
}

TEST_F(WebSessionTest, MessagesNamingNothingAreErrors) {
  WebSession session(folder());
  session.handle("start");
  // Each case fails in a different way: an unknown control, an unknown window, a type message with
  // no text field, and an unknown command word.
  for (const std::string& bad : {message({"click", "MainWindow", "按钮999"}), message({"close", "NoWindow"}),
                                 message({"type", "MainWindow"}), std::string("launch")})
    EXPECT_EQ(session.handle(bad).rfind("[{\"e\":\"error\"", 0), 0u) << bad;
}

TEST_F(WebSessionTest, ASavedHeroLoadsInANewSession) {
  {
    WebSession session(folder());
    session.handle("start");
    session.handle(message({"type", "MainWindow", "编辑框2", "阿速"}));
    session.handle(message({"type", "MainWindow", "编辑框7", "41"}));
    // The closing brace destroys this session before the file check and before the second session
    // opens on the same folder.
    session.handle(message({"click", "MainWindow", "按钮4"}));
  }
  ASSERT_TRUE(fs::exists(folder_.path() / "vardel.sch"));
  WebSession session(folder());
  session.handle("start");
  session.handle(message({"type", "MainWindow", "编辑框2", "阿速"}));
  // The new session is given only the hero's name, so the level in 编辑框7 must come from the saved
  // vardel.sch.
  const std::string answer = session.handle(message({"click", "MainWindow", "按钮3"}));
  EXPECT_TRUE(hasControlText(answer, "编辑框7", "41")) << answer;
}

// A code copied in one session reads into another; the read is one undo step, and a broken
// code gives a box and changes nothing.
TEST_F(WebSessionTest, HeroCodesTravelAndEachReadIsOneUndoStep) {
  std::string code;
  {
    WebSession session(folder());
    session.handle("start");
    session.handle(message({"type", "MainWindow", "编辑框2", "阿速"}));
    session.handle(message({"type", "MainWindow", "编辑框7", "41"}));
    const std::string answer = session.handle("copycode");
    const std::string prefix = "[{\"e\":\"code\",\"code\":\"";
    ASSERT_EQ(answer.rfind(prefix, 0), 0u) << answer;
    // Cuts from the end of the prefix up to the next quote, so this relies on the code holding no
    // escaped quote.
    code = answer.substr(prefix.size(), answer.find('"', prefix.size()) - prefix.size());
  }
  WebSession session(folder());
  session.handle("start");
  std::string broken = code;
  // Swaps the character at index 6 for a different letter so the code no longer matches; the code
  // must be at least seven characters long.
  broken[6] = broken[6] == 'A' ? 'B' : 'A';
  const std::string refused = session.handle(message({"pastecode", broken}));
  EXPECT_EQ(refused.rfind("[{\"e\":\"message\"", 0), 0u) << refused;
  // A refused code sends no control events, which shows that no box changed.
  EXPECT_EQ(refused.find("\"e\":\"control\""), std::string::npos) << refused;

  // The code is wrapped in a link after "#hero=", so the reader must find it inside such text too.
  const std::string read = session.handle(message({"pastecode", "https://example.org/#hero=" + code}));
  EXPECT_TRUE(hasControlText(read, "编辑框2", "阿速")) << read;
  EXPECT_TRUE(hasControlText(read, "编辑框7", "41")) << read;
  // history answers with an object, not an event array: one undo step after the single read and
  // nothing to redo.
  EXPECT_EQ(session.handle("history"), "{\"undo\":true,\"redo\":false}");
  const std::string undone = session.handle("undo");
  EXPECT_TRUE(hasControlText(undone, "编辑框2", "")) << undone;
  EXPECT_TRUE(hasControlText(undone, "编辑框7", "")) << undone;
  EXPECT_TRUE(hasControlText(session.handle("redo"), "编辑框7", "41"));
  // Nothing left to redo: no change, no error.
  EXPECT_EQ(session.handle("redo"), "[]");
  // The extra redo left history as it was.
  EXPECT_EQ(session.handle("history"), "{\"undo\":true,\"redo\":false}");
}

TEST_F(WebSessionTest, ExitEndsTheSessionAndLaterActionsAreRefused) {
  WebSession session(folder());
  session.handle("start");
  EXPECT_NE(session.handle(message({"click", "MainWindow", "按钮11"})).find("{\"e\":\"exit\",\"code\":0}"),
            std::string::npos);
  // After the exit event the session refuses even 按钮1, which worked before the exit.
  EXPECT_EQ(session.handle(message({"click", "MainWindow", "按钮1"})).rfind("[{\"e\":\"error\"", 0), 0u);
}

TEST_F(WebSessionTest, FeedbackGoesToTheMailProgramAsAMailtoAddress) {
  WebSession session(folder());
  session.handle("start");
  // 按钮10 opens the feedback window, so the later messages can name FeedbackWindow.
  session.handle(message({"click", "MainWindow", "按钮10"}));
  session.handle(message({"type", "FeedbackWindow", "编辑框12", "好用 & 谢谢"}));
  const std::string answer = session.handle(message({"click", "FeedbackWindow", "按钮5"}));
  // The mail event's position is the start point for the later finds, which checks that they come
  // after it.
  const std::size_t mail = answer.find("{\"e\":\"mail\",\"url\":\"mailto:");
  ASSERT_NE(mail, std::string::npos) << answer;
  // The body's text, percent-encoded: "&" must not end the body early.
  EXPECT_NE(answer.find("%E5%A5%BD%E7%94%A8%20%26%20%E8%B0%A2%E8%B0%A2", mail), std::string::npos) << answer;
  // The box that follows comes after the address, in the order it happened.
  EXPECT_GT(answer.find("{\"e\":\"message\"", mail), mail);
}

TEST(MailtoAddressTest, SubjectAndBodyComeBackFromTheComposedMail) {
  // Literals here are UTF-8; the mail's texts are GBK.
  const MailMessage mail{"from@example.org",
                         "author@example.org",
                         utf8ToGbk("意见：一个很长的标题，要折成几个编码字才放得下的那种标题"),
                         utf8ToGbk("第一行\r\n第二行"),
                         MailTime{1'700'000'000, 480},
                         "<1.2@example.org>"};
  const std::string address = mailtoAddress("author@example.org", composeMail(mail));
  EXPECT_EQ(address.rfind("mailto:author@example.org?subject=", 0), 0u) << address;
  // Builds the expected encoding. Each byte of the UTF-8 text that is not a letter or digit
  // becomes % and two uppercase hex digits, so a space gives %20 and "&" gives %26. hex holds the
  // '%', two digits and the closing NUL.
  auto encoded = [](const Text& gbk) {
    std::string out;
    for (unsigned char c : gbkToUtf8(gbk)) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : hex;
    }
    return out;
  };
  EXPECT_NE(address.find("subject=" + encoded(mail.subject) + "&body="), std::string::npos) << address;
  EXPECT_NE(address.find("&body=" + encoded(mail.body)), std::string::npos) << address;
  // Input with no header end gives an empty address instead of a malformed one.
  EXPECT_EQ(mailtoAddress("a@b", "no header end"), "");
}

// One importer case: name labels the test, bytes is the whole file, and the two flags are the
// verdict expected for it.
struct ImportCase {
  const char* name;
  std::string bytes;
  bool accepted;
  bool invalidGbk;
};

class ProfileImportTest : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ProfileImportTest, TakesProfileFilesOnly) {
  const ImportVerdict verdict = inspectProfileImport(GetParam().bytes);
  EXPECT_EQ(verdict.accepted, GetParam().accepted);
  EXPECT_EQ(verdict.invalidGbk, GetParam().invalidGbk);
}

// The lengths 12 and 15 keep the embedded NUL bytes, which a plain literal would stop at. A header
// with an invalid GBK byte is still taken but flagged, while a NUL byte refuses the file even
// though a section follows.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileImportTest,
    ::testing::Values(ImportCase{"gbk_hero", "[\xB0\xA2\xCB\xD9]\r\nlevel=41\r\n", true, false},
                      ImportCase{"invalid_gbk_read_as_is", "[\xB0\xA2\xFF]\r\nlevel=41\r\n", true, true},
                      ImportCase{"utf16_with_mark", std::string("\xFF\xFE[\0a\0]\0\r\0\n\0", 12), true, false},
                      ImportCase{"no_section", "just some words\r\n", false, false},
                      ImportCase{"empty", "", false, false},
                      ImportCase{"binary_with_nul", std::string("\x89PNG\r\n\x1a\n\0\0[a]\r\n", 15), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonStringTest, EscapesAndReplacesBrokenUtf8) {
  EXPECT_EQ(jsonString("a\"b\\c\r\n\t\x01"), "\"a\\\"b\\\\c\\r\\n\\t\\u0001\"");
  EXPECT_EQ(jsonString("中"), "\"中\"");
  // A lone continuation byte, a cut sequence and a surrogate each become U+FFFD.
  EXPECT_EQ(jsonString("\x80x\xE4\xB8"), "\"\xEF\xBF\xBDx\xEF\xBF\xBD\xEF\xBF\xBD\"");
  // Each of the three bytes of this surrogate encoding becomes its own U+FFFD.
  EXPECT_EQ(jsonString("\xED\xA0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(WindowTablesTest, EveryControlWithItsTabPage) {
  testing::TempDir folder;
  WebSession session(folder.string());
  // The tables command is answered without a start message first.
  const std::string tables = session.handle("tables");
  for (const ControlRow& row : mainWindowTable().controls)
    EXPECT_NE(tables.find("{\"name\":" + jsonString(gbkToUtf8(row.name)) + ",\"kind\":"), std::string::npos);
  // 图片框15 belongs to 分组框9, which sits on a tab page: it takes the group's page.
  EXPECT_NE(tables.find("\"name\":\"图片框15\",\"kind\":\"picture\",\"parent\":\"分组框9\",\"page\":3"),
            std::string::npos)
      << tables.substr(0, 400);
}

}  // namespace
}  // namespace vardel
