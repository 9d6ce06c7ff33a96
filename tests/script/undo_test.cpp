// Undo puts the window and the records back exactly as they were before each step, redo as
// they were after it, and neither touches a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "planner/planner.h"
#include "script/script_runner.h"
#include "support/recording_platform.h"

namespace vardel {
namespace {

namespace fs = std::filesystem;

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// A folder holding the roster's fixture as vardel.sch.
class HeroFolder {
 public:
  HeroFolder() : path_(fs::temp_directory_path() / ("undo_test." + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::copy_file(fs::path(VARDEL_SOURCE_DIR) / "tests" / "roster" / "heroes.sch", path_ / "vardel.sch");
  }
  ~HeroFolder() { fs::remove_all(path_); }
  std::string path() const { return path_.string(); }
  std::string fileBytes() const {
    std::ifstream in(path_ / "vardel.sch", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  fs::path path_;
};

std::string run(const std::string& script, const std::string& folder) {
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptOptions options;
  options.directory = folder;
  EXPECT_EQ(runScript(in, out, err, options), 0) << err.str();
  return out.str();
}

// Every `dump` + `state` of the output, in order: from a "MainWindow " line to a "weapons " line.
std::vector<std::string> pictures(const std::string& output) {
  std::vector<std::string> found;
  std::istringstream lines(output);
  std::string picture;
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    inside = inside || line.rfind("MainWindow ", 0) == 0;
    if (!inside) continue;
    picture += line + "\n";
    if (line.rfind("weapons ", 0) == 0) {
      found.push_back(picture);
      picture.clear();
      inside = false;
    }
  }
  return found;
}

const std::string kPicture = "dump\nstate\n";

struct Session {
  const char* name;
  std::vector<std::string> steps;  // each one step: one action, or a run of typing into one box
};

class UndoSessions : public ::testing::TestWithParam<Session> {};

// The pictures before and after each step, then undo step by step back to the start, then
// redo step by step to the end: each picture is the one printed at that point the first time.
TEST_P(UndoSessions, UndoGivesThePictureBeforeEachStepAndRedoTheOneAfter) {
  HeroFolder folder;
  const std::vector<std::string>& steps = GetParam().steps;
  std::string plain = kPicture;
  for (const std::string& step : steps) plain += step + "\n" + kPicture;
  const std::vector<std::string> expected = pictures(run(plain, folder.path()));
  ASSERT_EQ(expected.size(), steps.size() + 1);
  for (std::size_t i = 1; i < expected.size(); ++i)
    EXPECT_NE(expected[i], expected[i - 1]) << "step " << i << " changes nothing: " << steps[i - 1];

  std::string script;
  for (const std::string& step : steps) script += step + "\n";
  for (std::size_t i = 0; i < steps.size(); ++i) script += "undo\n" + kPicture;
  script += "undo\n";
  for (std::size_t i = 0; i < steps.size(); ++i) script += "redo\n" + kPicture;
  script += "redo\n";
  const std::string output = run(script, folder.path());
  const std::vector<std::string> got = pictures(output);
  ASSERT_EQ(got.size(), 2 * steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(got[i], expected[steps.size() - 1 - i]) << "undo of step " << steps.size() - i;
    EXPECT_EQ(got[steps.size() + i], expected[i + 1]) << "redo of step " << i + 1;
  }
  // One undo past the first step and one redo past the last do nothing.
  EXPECT_NE(output.find("ignored undo\n"), std::string::npos);
  EXPECT_NE(output.find("ignored redo\n"), std::string::npos);
}

const std::string kCode = "VD1.BLCiy9kDMzAwAjMxAjMxAjMxAjQxAJBevAAAAABvY2kq";  // 阿速 of the fixture

INSTANTIATE_TEST_SUITE_P(
    Driver, UndoSessions,
    ::testing::Values(
        Session{"TypingAndAssessments",
                {utf8(u8"type 编辑框7 41"), utf8(u8"type 编辑框4 31"), utf8(u8"type 编辑框5 31"),
                 utf8(u8"type 编辑框6 31"), utf8(u8"type 编辑框1 300"), utf8(u8"click 连续攻击1"),
                 utf8(u8"click 致命一击1"), utf8(u8"click 按钮1"), utf8(u8"click 按钮13"), utf8(u8"click 按钮16"),
                 utf8(u8"click 按钮17"), utf8(u8"click 按钮2"), utf8(u8"click 按钮1"), utf8(u8"click 按钮13")}},
        Session{"LoadTickRecalculate",
                {utf8(u8"type 编辑框2 阿速"), utf8(u8"click 按钮3"), utf8(u8"click 按钮1"), utf8(u8"click 盾牌防御1"),
                 utf8(u8"click 按钮2"), utf8(u8"click 按钮1"), utf8(u8"click 按钮5")}},
        Session{"CodeReadOverALoadedHero",
                {utf8(u8"type 编辑框2 阿敏"), utf8(u8"click 按钮3"), utf8(u8"click 按钮1"), "pastecode " + kCode,
                 utf8(u8"click 按钮13")}},
        Session{"WeaponsAndUnticks",
                {utf8(u8"click 青龙刀1"), utf8(u8"click 连续攻击1"), utf8(u8"click 连续攻击1"),
                 utf8(u8"type 编辑框7 30\ntype 编辑框7 35")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Undo, TypingRunsJoinUntilAnotherActionOrAnUndo) {
  HeroFolder folder;
  const std::string output =
      run(utf8(u8"type 编辑框1 1\ntype 编辑框1 12\ntype 编辑框1 123\nundo\nshow 编辑框1\nredo\nshow 编辑框1\n"
               u8"type 编辑框1 9\nundo\nshow 编辑框1\n"
               u8"type 编辑框4 5\nclick 按钮1\ntype 编辑框4 55\nundo\nshow 编辑框4\n"),
          folder.path());
  // Three times typed, one step: undone at once, then redone; after the redo the next typing
  // is a step of its own.
  EXPECT_NE(output.find(utf8(u8"编辑框1 text=\"\" visible=1 enabled=1\n编辑框1 text=\"123\" visible=1 enabled=1\n"
                             u8"编辑框1 text=\"123\" visible=1 enabled=1\n")),
            std::string::npos)
      << output;
  EXPECT_NE(output.find(utf8(u8"编辑框4 text=\"5\" visible=1")), std::string::npos) << output;
}

TEST(Undo, ANewStepDropsTheStepsUndone) {
  HeroFolder folder;
  const std::string output =
      run(utf8(u8"type 编辑框7 1\ntype 编辑框4 2\nundo\ntype 编辑框5 3\nredo\nshow 编辑框4\nundo\nundo\nredo\nredo\n"
               u8"show 编辑框4\nshow 编辑框5\n"),
          folder.path());
  EXPECT_NE(output.find("ignored redo\n"), std::string::npos);
  EXPECT_EQ(output.find(utf8(u8"编辑框4 text=\"2\"")), std::string::npos) << output;
  EXPECT_NE(output.find(utf8(u8"编辑框5 text=\"3\"")), std::string::npos) << output;
}

// A save stays in the file: undoing the steps around it changes the window only.
TEST(Undo, NeverTouchesTheFile) {
  HeroFolder folder;
  run(utf8(u8"type 编辑框2 新人\ntype 编辑框7 10\nclick 按钮4\nundo\nundo\nundo\nclick 按钮4\n"), folder.path());
  const std::string saved = folder.fileBytes();
  EXPECT_NE(saved.find("\xD0\xC2\xC8\xCB]"), std::string::npos);    // [英雄名称:新人] in GBK
  EXPECT_NE(saved.find("\xB5\xC8\xBC\xB6=10"), std::string::npos);  // 等级=10
  // Undo of a load does not write the file either.
  run(utf8(u8"type 编辑框2 阿速\nclick 按钮3\nundo\nundo\n"), folder.path());
  EXPECT_EQ(folder.fileBytes(), saved);
}

// Ticking and unticking every box in turn, with an assessment after each tick: every step of
// the last 200 still undoes, and the history stays within its memory.
TEST(Undo, KeepsAtLeastTwoHundredStepsWithinTwoMegabytes) {
  HeroFolder folder;
  testing::RecordingPlatform platform;
  platform.directory = folder.path();
  Planner planner(platform);
  planner.start();
  Form& form = planner.form();
  UndoHistory& history = planner.history();
  auto act = [&](auto&& action) {
    ActionStep step(&history);
    action();
  };
  for (const auto& [box, text] :
       {std::pair{"编辑框7", "41"}, {"编辑框4", "31"}, {"编辑框5", "31"}, {"编辑框6", "31"}, {"编辑框1", "300"}})
    act([&, box = box, text = text] { form.typeText(kMainWindow, box, text); });
  const auto& entries = SelectionCatalog::entries();
  for (int round = 0; round < 2000 && history.steps() < 300; ++round) {
    const Text box = entries[round % kCatalogSize].checkBox();
    act([&] { planner.program().click(kMainWindow, box); });
    act([&] { planner.program().click(kMainWindow, "按钮1"); });
    act([&] { planner.program().click(kMainWindow, "按钮13"); });
  }
  EXPECT_GE(history.steps(), UndoHistory::kMinSteps) << history.bytes();
  EXPECT_LE(history.bytes(), UndoHistory::kMaxBytes);
  std::size_t undone = 0;
  while (history.undo()) ++undone;
  EXPECT_GE(undone, UndoHistory::kMinSteps);
}

}  // namespace
}  // namespace vardel
