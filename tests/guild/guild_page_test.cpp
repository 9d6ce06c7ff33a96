/*
 * Tests the guild page's scheme and plan saving against a real temporary folder. The fixture opens
 * the main window of a Form built on the main window table and points a recording platform at a
 * fresh temp directory. It then reads the written files back byte for byte. Saves go through
 * confirmScoringScheme and saveTodaysPlan, which write either the common plan file or one named
 * after the guild. The tests check file contents, control visibility, logged failures, refused
 * names, linked files and an entry added without a store.
 */
#include "guild/guild_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "form/form.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace fs = std::filesystem;

namespace vardel {
namespace {

// File names are UTF-8 on this system, whatever the literals of this file are compiled to.
using testing::utf8;

class GuildPageTest : public ::testing::Test {
 protected:
  // The directory is set before any save so every write lands in the temp folder; the main window
  // must be open before its controls are set or read.
  void SetUp() override {
    directory = temp.path();
    platform.directory = directory.string();
    form.openWindow(kMainWindow);
  }

  // Reads in binary so the \r\n line ends stay as written; a file that is not there gives an empty
  // string, since the unopened stream yields no bytes.
  std::string file(const std::string& utf8Name) {
    std::ifstream in(directory / fs::u8path(utf8Name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  void guildName(const Text& name) { form.setText(kMainWindow, kGuildNameBox, name); }
  bool visible(const char* control) { return form.control(kMainWindow, control).visible; }

  testing::TempDir temp;
  fs::path directory;
  testing::RecordingPlatform platform;
  Form form{{&mainWindowTable()}};
};

// Showing the scheme twice and confirming twice still leaves one section with one line, so
// repeated confirms do not append the name again.
TEST_F(GuildPageTest, TheSchemeShowsAndTheCommonPlanFileTakesTheGuildNameOnce) {
  showScoringScheme(form);
  showScoringScheme(form);
  EXPECT_TRUE(visible("选择框30"));
  EXPECT_TRUE(visible("编辑框28"));
  EXPECT_TRUE(visible(kConfirmSchemeButton));

  guildName("青龙会");
  confirmScoringScheme(form, platform);
  showScoringScheme(form);
  confirmScoringScheme(form, platform);
  EXPECT_EQ(file(utf8(u8"公会方案.sch")), "[公会名称:青龙会]\r\n公会名=青龙会\r\n");
  EXPECT_FALSE(visible("选择框21"));
  EXPECT_FALSE(visible(kChangeSchemeButton));
  EXPECT_FALSE(visible(kConfirmSchemeButton));
}

// An empty name sends today's plan to the common file rather than a guild's own, and its section
// header then holds an empty name.
TEST_F(GuildPageTest, TodaysPlanGoesIntoTheGuildsOwnFileAndTheEmptyNameIntoTheCommonOne) {
  guildName("青龙会");
  saveTodaysPlan(form, platform);
  EXPECT_EQ(file(utf8(u8"青龙会公会方案.sch")), "[公会名称:青龙会]\r\n公会名=青龙会\r\n");

  guildName("");
  saveTodaysPlan(form, platform);
  confirmScoringScheme(form, platform);
  EXPECT_EQ(file(utf8(u8"公会方案.sch")), "[公会名称:]\r\n公会名=\r\n");
}

// A folder that does not exist makes the write fail; the player is shown no message, and the cause
// goes to stderr with the full path.
TEST_F(GuildPageTest, AFailedWriteShowsNothingAndLogsItsCause) {
  const fs::path missing = directory / "missing";
  platform.directory = missing.string();
  guildName("青龙会");
  ::testing::internal::CaptureStderr();
  saveTodaysPlan(form, platform);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(log, "guild name not saved: save " + missing.string() + "/" + utf8(u8"青龙会公会方案.sch") +
                     ": open for writing: No such file or directory\n");
}

// Each name holds a path step (a parent, a separator of either kind, a dot), and each is refused:
// nothing is written in the folder or beside it.
TEST_F(GuildPageTest, AGuildNameNeverLeadsOutOfTheProgramsFolder) {
  for (const Text& name : {Text("../evil"), Text("a/b"), Text("a\\b"), Text("."), Text("..")}) {
    SCOPED_TRACE(name);
    guildName(name);
    saveTodaysPlan(form, platform);
  }
  EXPECT_TRUE(fs::is_empty(directory));
  EXPECT_FALSE(fs::exists(directory.parent_path() / fs::u8path(utf8(u8"evil公会方案.sch"))));
  // A GBK character whose second byte is '\' is an ordinary character of the name.
  EXPECT_EQ(guildPlanFileName("\xB0\x5C"), utf8(u8"癨公会方案.sch"));
}

// The refused name leaves the folder unmade even though the platform would make it on save; only
// the accepted name creates it.
TEST_F(GuildPageTest, ThePlayersDataFolderIsMadeByAPlanThatIsWritten) {
  platform.directory = (directory / "vardel").string();
  platform.makeDirectoryOnSave = true;
  guildName("../evil");
  saveTodaysPlan(form, platform);
  EXPECT_FALSE(fs::exists(directory / "vardel"));

  guildName("青龙会");
  saveTodaysPlan(form, platform);
  EXPECT_TRUE(fs::is_regular_file(directory / "vardel" / fs::u8path(utf8(u8"青龙会公会方案.sch"))));
}

// Cut at the zero byte, the name would be another guild's, whose section would be overwritten.
TEST_F(GuildPageTest, AGuildNameWithAZeroByteIsNotWritten) {
  guildName("青龙会");
  confirmScoringScheme(form, platform);
  saveTodaysPlan(form, platform);
  guildName(Text("青龙会\0x", 8));
  confirmScoringScheme(form, platform);
  saveTodaysPlan(form, platform);
  EXPECT_EQ(file(utf8(u8"公会方案.sch")), "[公会名称:青龙会]\r\n公会名=青龙会\r\n");
  EXPECT_EQ(file(utf8(u8"青龙会公会方案.sch")), "[公会名称:青龙会]\r\n公会名=青龙会\r\n");
  // The common file, the guild's file and the lock: the cut name added no file of its own.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 3);  // and the save lock
}

// A plan file kept elsewhere and linked into the folder stays a link and receives the save.
TEST_F(GuildPageTest, ALinkedPlanFileStaysALink) {
  // The save appends to the target through the link instead of putting a new file in the link's
  // place.
  fs::create_directory(directory / "synced");
  const fs::path target = directory / "synced" / fs::u8path(utf8(u8"青龙会公会方案.sch"));
  std::ofstream(target, std::ios::binary) << "[x]\r\n";
  fs::create_symlink(target, directory / fs::u8path(utf8(u8"青龙会公会方案.sch")));
  guildName("青龙会");
  saveTodaysPlan(form, platform);
  EXPECT_TRUE(fs::is_symlink(directory / fs::u8path(utf8(u8"青龙会公会方案.sch"))));
  EXPECT_EQ(file(utf8(u8"青龙会公会方案.sch")), "[x]\r\n[公会名称:青龙会]\r\n公会名=青龙会\r\n");
}

// With a store that keeps nothing, the member number shows 0, and each member box, the guild name
// included, is emptied.
TEST_F(GuildPageTest, AddingAnEntryWithoutAStoreShowsZeroAndEmptiesTheBoxes) {
  const char* memberBoxes[] = {kGuildNameBox, kMemberRankBox, kMemberNameBox, kMemberRingBox, kMemberStrengthBox};
  for (const char* box : memberBoxes) form.setText(kMainWindow, box, "x");
  NoMemberRecordStore store;
  addMemberEntry(form, store);
  EXPECT_EQ(form.getText(kMainWindow, kMemberNumberBox), "0");
  for (const char* box : memberBoxes) EXPECT_EQ(form.getText(kMainWindow, box), "") << box;
}

}  // namespace
}  // namespace vardel
