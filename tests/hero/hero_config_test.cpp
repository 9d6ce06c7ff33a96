/*
 * Tests saving and loading a hero's settings through saveHero and loadHero. They drive a Form
 * holding the main window, and a RecordingPlatform that records every message shown and points at
 * a fresh temporary folder. Each test fills the window's text and check boxes, then saves or
 * loads. It then compares the exact bytes of vardel.sch, the restored controls, the hero's profile
 * flags and the message list. The fixture's tick both sets a box and runs that entry's selection
 * reaction, so hero state follows the window as a click would. Where a failure cause goes to
 * stderr, the test captures it so it can be checked or kept out of the output.
 */
#include "hero/hero_config.h"
#include "hero/reactions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "form/form.h"
#include "ini/profile_lock.h"
#include "main_window/main_window_controls.h"
#include "main_window/main_window_table.h"
#include "support/recording_platform.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using vardel::testing::RecordingPlatform;
using vardel::testing::ShownMessage;

namespace vardel {
namespace {

class HeroConfigTest : public ::testing::Test {
 protected:
  // Points the platform at this test's empty folder, so every save and load uses vardel.sch there.
  // Opens the main window before any control is set.
  void SetUp() override {
    directory = temp.path();
    platform.directory = directory.string();
    form.openWindow(kMainWindow);
  }

  void type(const char* box, const Text& text) { form.setText(kMainWindow, box, text); }
  // The check box is the caption plus "1". applySelection then runs the entry's reaction as a
  // click would. The caption must be in the catalog, since the optional index is dereferenced
  // unchecked.
  void tick(const char* caption, bool ticked = true) {
    form.setTicked(kMainWindow, Text(caption) + "1", ticked);
    applySelection(form, hero, *SelectionCatalog::indexOfCaption(caption));
  }
  Text box(const char* name) { return form.getText(kMainWindow, name); }
  bool ticked(const Text& checkBox) { return form.isTicked(kMainWindow, checkBox); }
  // Reads the file as raw bytes, so tests see exact encoding and CR LF line ends. A file that
  // cannot be opened gives an empty string.
  std::string fileBytes() {
    std::ifstream in(directory / "vardel.sch", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }
  void writeFile(const std::string& bytes) { std::ofstream(directory / "vardel.sch", std::ios::binary) << bytes; }
  // Sets the six text boxes with the values the first test expects in its bytes: life 300,
  // strength 40, agility 30, speed 31, level 10.
  void fillHero(const Text& name) {
    type(kHeroNameBox, name);
    type(kLifeBox, "300");
    type(kStrengthBox, "40");
    type(kAgilityBox, "30");
    type(kSpeedBox, "31");
    type(kLevelBox, "10");
  }

  testing::TempDir temp;
  fs::path directory;
  RecordingPlatform platform;
  Form form{{&mainWindowTable()}};
  HeroState hero;
};

// The expected file is one header naming the hero, then the six text keys. After them comes one
// key per flagged catalog entry in catalog order, with 1 only for the two ticked entries, and
// every line ends in CR LF. The extra find shows that ticking 无敌山寨球拍 is written under the key
// 无敌网球拍, so an entry's key() can differ from its caption.
TEST_F(HeroConfigTest, FirstSaveWritesTheFiftyFiveKeysInOrderAsTheWindowsWriterWould) {
  fillHero("小明");
  tick("力量手套");
  tick("无敌山寨球拍");
  saveHero(form, platform, hero);

  std::string expected =
      "[英雄名称:小明]\r\n英雄名称=小明\r\n自身血量=300\r\n强壮=40\r\n敏捷=30\r\n速度=31\r\n等级=10\r\n";
  for (int i = 0; i < kFlagCount; ++i) {
    const CatalogEntry& entry = SelectionCatalog::entries()[i];
    bool on = Text(entry.caption) == "力量手套" || Text(entry.caption) == "无敌山寨球拍";
    expected += Text(entry.key()) + "=" + (on ? "1" : "0") + "\r\n";
  }
  EXPECT_EQ(fileBytes(), expected);
  EXPECT_NE(fileBytes().find("无敌网球拍=1\r\n"), std::string::npos);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            (ShownMessage{"以<小明>为英雄名称的配置已保存好,请记住小明配置文件!", 4096, "保存成功"}));
}

// Saves one set of ticks, then changes the text boxes and flips every flagged box before loading.
// The saved values must all return, hero.profile must agree with each box, and the picture boxes
// must follow: lit for 速度之靴, visible for the 撼天枪 weapon.
TEST_F(HeroConfigTest, LoadBringsBackTextsAndBoxesAndSyncsFlagsAndPictures) {
  fillHero("阿强");
  for (const char* caption : {"速度之靴", "凌波微步", "盔甲护体", "撼天枪", "恐惧咆哮"}) tick(caption);
  // Set on the box without applySelection, so only the sync pass records its flag before the save.
  form.setTicked(kMainWindow, "蛊惑宠物1", true);
  syncSelections(form, hero);
  saveHero(form, platform, hero);

  // Everything changes before the load.
  fillHero("阿强");
  type(kLifeBox, "1");
  type(kLevelBox, "55");
  for (const CatalogEntry& entry : SelectionCatalog::entries())
    if (entry.hasFlag()) tick(entry.caption, !ticked(entry.checkBox()));
  platform.messages.clear();

  loadHero(form, platform, hero);
  EXPECT_EQ(box(kHeroNameBox), "阿强");
  EXPECT_EQ(box(kLifeBox), "300");
  EXPECT_EQ(box(kLevelBox), "10");
  EXPECT_EQ(box(kSpeedBox), "31");
  for (const CatalogEntry& entry : SelectionCatalog::entries()) {
    if (!entry.hasFlag()) continue;
    Text caption = entry.caption;
    bool expected = caption == "速度之靴" || caption == "凌波微步" || caption == "盔甲护体" || caption == "撼天枪" ||
                    caption == "恐惧咆哮" || caption == "蛊惑宠物";
    EXPECT_EQ(ticked(entry.checkBox()), expected) << caption;
    EXPECT_EQ(hero.profile.flag(caption), expected ? 1 : 0) << caption;
  }
  EXPECT_EQ(form.control(kMainWindow, "图片框3").picture, "lit-速度之靴");
  EXPECT_TRUE(form.control(kMainWindow, "图片框21").visible);  // 撼天枪
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            (ShownMessage{"以<阿强>为英雄名称的配置已读取成功<阿强>配置文件!", 4096, "读取成功"}));
}

// Saves 甲, then 乙, then 甲 again with life 999. The first and last find of 甲's header agree, so the
// second save rewrote that section in place rather than adding one.
TEST_F(HeroConfigTest, SavingTheSameNameTwiceKeepsOneSectionWithTheNewValues) {
  fillHero("甲");
  saveHero(form, platform, hero);
  fillHero("乙");
  saveHero(form, platform, hero);
  fillHero("甲");
  type(kLifeBox, "999");
  saveHero(form, platform, hero);

  std::string bytes = fileBytes();
  EXPECT_EQ(bytes.find("[英雄名称:甲]"), bytes.rfind("[英雄名称:甲]"));
  EXPECT_NE(bytes.find("[英雄名称:乙]"), std::string::npos);
  // Clearing the life box first shows that the 999 comes from the file, not from what was typed.
  type(kLifeBox, "");
  loadHero(form, platform, hero);
  EXPECT_EQ(box(kLifeBox), "999");
}

// Each case writes a file with only the 力量手套 key for the hero. The box must tick for values read
// as one, including "1.0", a leading blank and the full-width digit. It must stay clear for zero,
// empty, 2 and text.
TEST_F(HeroConfigTest, SelectionValuesTickOnlyWhenTheyReadAsOne) {
  struct Case {
    std::string value;
    bool ticks;
  } cases[] = {{"1", true},  {"1.0", true}, {" 1", true}, {"\xA3\xB1", true},  // full-width one
               {"0", false}, {"", false},   {"2", false}, {"x", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    writeFile("[英雄名称:丙]\r\n英雄名称=丙\r\n力量手套=" + c.value + "\r\n");
    type(kHeroNameBox, "丙");
    loadHero(form, platform, hero);
    EXPECT_EQ(ticked("力量手套1"), c.ticks);
  }
}

// The file has a comment line, blanks around =, a blank line, and a second section that differs
// only in Latin case. The ticks come from the keys 无敌网球拍 and 憾天枪. The lines spelled exactly as the
// captions, set to 0, do not decide the boxes.
TEST_F(HeroConfigTest, ReadsAFileWrittenOnWindowsWithItsOddSpellings) {
  writeFile(
      "; heroes\r\n[英雄名称:ABC]\r\n英雄名称 = ABC\r\n自身血量=250\r\n\r\n无敌网球拍=1\r\n憾天枪=1\r\n"
      "无敌山寨球拍=0\r\n撼天枪=0\r\n[英雄名称:abc]\r\n自身血量=1\r\n");
  type(kHeroNameBox, "abc");
  loadHero(form, platform, hero);
  EXPECT_EQ(box(kHeroNameBox), "ABC");  // the first section, matched ignoring Latin case
  EXPECT_EQ(box(kLifeBox), "250");
  EXPECT_TRUE(ticked("无敌山寨球拍1"));
  EXPECT_TRUE(ticked("撼天枪1"));
}

// Three states are tried: no file, a file of other heroes only (one header has no colon part), and
// a directory named vardel.sch. Each time the form and the 致命一击 flag must stay as filled, and
// exactly one failure message must be shown.
TEST_F(HeroConfigTest, AHeroThatIsNotThereChangesNothingAndIsToldAsAFailure) {
  // What the file holds: nothing at all, other heroes only, or something that cannot be read.
  const std::function<void()> files[] = {
      [] {},
      [this] { writeFile("[英雄名称:无名氏]\r\n英雄名称=无名氏\r\n自身血量=1\r\n[英雄名称]\r\n英雄名称=无名\r\n"); },
      [this] { fs::create_directory(directory / "vardel.sch"); },
  };
  for (const auto& makeFile : files) {
    // remove_all clears the previous round's file or directory, so each state is built from
    // nothing.
    fs::remove_all(directory / "vardel.sch");
    makeFile();
    fillHero("无名");
    tick("致命一击");
    platform.messages.clear();
    ::testing::internal::CaptureStderr();
    loadHero(form, platform, hero);
    ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(box(kHeroNameBox), "无名");
    EXPECT_EQ(box(kLifeBox), "300");
    EXPECT_EQ(box(kLevelBox), "10");
    EXPECT_TRUE(ticked("致命一击1"));
    EXPECT_EQ(hero.profile.flag("致命一击"), 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], (ShownMessage{"没有找到以<无名>为英雄名称的配置,请检查英雄名称!", 48, "读取失败"}));
  }
}

// With the name box empty, save and load each show their own prompt. Neither creates the file nor
// changes the life box.
TEST_F(HeroConfigTest, AnEmptyNameIsToldAndNothingIsTouched) {
  type(kLifeBox, "300");
  saveHero(form, platform, hero);
  loadHero(form, platform, hero);
  EXPECT_FALSE(fs::exists(directory / "vardel.sch"));
  EXPECT_EQ(box(kLifeBox), "300");
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0],
            (ShownMessage{"请在英雄名称处填写你要保存的英雄名称才能保存英雄配置!!", 4096, "请填写英雄名称"}));
  EXPECT_EQ(platform.messages[1],
            (ShownMessage{"请在英雄名称处填写你要读取的英雄名称后才能成功读取英雄配置!!", 4096, "请填写英雄名称"}));
}

// The first save targets a folder that does not exist, the second a directory where the file
// should be. Both show the same failure, and the missing folder is not created. The log holds one
// cause per failure, plus the load's refusal to read a non-regular file.
TEST_F(HeroConfigTest, ASaveThatCannotBeWrittenIsReportedAsAFailureAndItsCauseLogged) {
  fillHero("丁");
  const ShownMessage failure{"以<丁>为英雄名称的配置未能保存,请检查程序所在的文件夹是否可以写入!", 16, "保存失败"};

  ::testing::internal::CaptureStderr();
  const fs::path missing = directory / "missing";
  platform.directory = missing.string();
  saveHero(form, platform, hero);
  platform.directory = directory.string();
  fs::create_directory(directory / "vardel.sch");
  saveHero(form, platform, hero);
  loadHero(form, platform, hero);
  const std::string log = ::testing::internal::GetCapturedStderr();

  ASSERT_EQ(platform.messages.size(), 3u);
  EXPECT_EQ(platform.messages[0], failure);
  EXPECT_EQ(platform.messages[1], failure);
  EXPECT_FALSE(fs::exists(directory / "missing"));
  const std::string file = (directory / "vardel.sch").string();
  EXPECT_EQ(log, "hero not saved: save " + (missing / "vardel.sch").string() +
                     ": open for writing: No such file or directory\n"
                     "hero not saved: save " +
                     file +
                     ": open for writing: Is a directory\n"
                     "hero not loaded: read " +
                     file + ": not a regular file\n");
}

// The box says why: another writer kept its turn, or the UTF-16 file holds characters GBK
// cannot hold (a save would destroy them, so it is refused every time). Not the folder.
TEST_F(HeroConfigTest, ASaveThatCannotHaveItsTurnOrWouldDestroyCharactersSaysSo) {
  fillHero("丁");
  // FF FE, then "[S]\r\nk=" and U+AC00 (a Hangul syllable), which GBK cannot hold.
  writeFile(std::string("\xFF\xFE[\0S\0]\0\r\0\n\0k\0=\0\0\xAC\r\0\n\0", 22));
  ::testing::internal::CaptureStderr();
  // The file still holds the character GBK cannot hold, so this save is refused with the GBK
  // message.
  saveHero(form, platform, hero);
  {
    // Takes the lock with zero wait and holds it through the next save. That save's message names
    // the other writer, not the characters still in the file.
    ProfileFileLock other = ProfileFileLock::take(heroConfigPath(platform), std::chrono::milliseconds(0));
    ASSERT_TRUE(other.held());
    saveHero(form, platform, hero);
  }
  ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0],
            (ShownMessage{"以<丁>为英雄名称的配置未能保存,vardel.sch中有无法转换为GBK的字符,保存会损坏这些字符!", 16,
                          "保存失败"}));
  EXPECT_EQ(platform.messages[1],
            (ShownMessage{"以<丁>为英雄名称的配置未能保存,另一个程序正在保存英雄配置,请稍后再保存!", 16, "保存失败"}));
}

// A load with a data folder that does not exist must not create any part of its path. The first
// save with makeDirectoryOnSave creates the whole path and writes the file. The last folder gets
// owner-only permissions, owner_all with nothing for group or others.
TEST_F(HeroConfigTest, ThePlayersDataFolderIsMadeByTheFirstSaveNotByALoad) {
  fillHero("丙");
  const fs::path data = directory / "home/.local/share/vardel";
  platform.directory = data.string();
  platform.makeDirectoryOnSave = true;

  loadHero(form, platform, hero);
  EXPECT_FALSE(fs::exists(directory / "home"));
  fillHero("丙");
  saveHero(form, platform, hero);

  EXPECT_EQ(platform.messages.back(),
            (ShownMessage{"以<丙>为英雄名称的配置已保存好,请记住丙配置文件!", 4096, "保存成功"}));
  EXPECT_TRUE(fs::is_regular_file(data / "vardel.sch"));
  EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
}

// A name containing ] is refused, because its header would close at that ] and read back as
// another name. The two-byte GBK name whose trail byte is 0x5D saves normally.
TEST_F(HeroConfigTest, ANameThatCouldNeverBeFoundAgainIsRefused) {
  fillHero("a]b");
  saveHero(form, platform, hero);
  // A GBK character whose second byte is ']' is not the bracket.
  fillHero("\xB0\x5D");
  saveHero(form, platform, hero);

  ASSERT_EQ(platform.messages.size(), 2u);
  EXPECT_EQ(platform.messages[0],
            (ShownMessage{"英雄名称中含有字符],无法保存,请修改英雄名称后再保存!", 16, "保存失败"}));
  EXPECT_EQ(platform.messages[1].title, "保存成功");
  // The refused name leaves no trace in the file.
  EXPECT_EQ(fileBytes().find("a]b"), std::string::npos);
}

// Cut where the name stops being found again, it would name another hero and overwrite it.
TEST_F(HeroConfigTest, ANameWithUnsavableCharactersIsRefusedAndOtherHeroesStay) {
  fillHero("a");
  saveHero(form, platform, hero);
  const std::string saved = fileBytes();
  // A NUL, CR LF, TAB and a lone lead byte are each refused. Afterwards the file must equal the
  // bytes saved for "a", so no section was added or overwritten.
  for (const Text& name : {Text("a\0b", 3), Text("a\r\nb"), Text("a\t"), Text("a\xB0")}) {
    SCOPED_TRACE(::testing::PrintToString(name));
    platform.messages.clear();
    fillHero(name);
    type("编辑框1", "1");
    saveHero(form, platform, hero);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0],
              (ShownMessage{"英雄名称中含有无法保存的字符,请修改英雄名称后再保存!", 16, "保存失败"}));
    EXPECT_EQ(fileBytes(), saved);
  }
}

}  // namespace
}  // namespace vardel
