// Guild names through the driver: a name whose section could not be found again is refused
// with a box and writes nothing; every other name is saved into its guild's own plan file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/script_runner.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace fs = std::filesystem;

namespace {

// Scripts, file names and the driver's output are UTF-8 whatever this file's literals are.
using vardel::testing::utf8;

const std::string kBracketBox =
    utf8(u8"message 16 \"保存失败\" \"公会名称中含有字符],无法保存,请修改公会名称后再保存!\"\n");
const std::string kUnsavableBox =
    utf8(u8"message 16 \"保存失败\" \"公会名称中含有无法保存的字符,请修改公会名称后再保存!\"\n");

struct GuildName {
  const char* label;
  std::string typed;    // as the script types it, escapes and all
  std::string box;      // the message line, empty when the name is saved
  std::string file;     // the plan file's name and content when saved
  std::string content;  // GBK
};

class GuildNames : public ::testing::TestWithParam<GuildName> {
 protected:
  std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    vardel::ScriptOptions options;
    options.directory = directory.string();
    EXPECT_EQ(vardel::runScript(in, out, err, options), 0) << err.str();
    return out.str();
  }
  std::string read(const std::string& name) {
    std::ifstream in(directory / fs::u8path(name), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
  }

  vardel::testing::TempDir folder;
  const fs::path& directory = folder.path();
};

TEST_P(GuildNames, AreSavedOrRefusedWithTheirReason) {
  const GuildName& c = GetParam();
  // 保存今日方案 into the guild's own file, then 选择得分方案 and 确  定 into the common one.
  const std::string output =
      run(utf8(u8"type 组合框1 ") + c.typed + utf8(u8"\nclick 按钮31\nclick 按钮22\nclick 按钮25\n"));
  EXPECT_EQ(output, "opened MainWindow\n" + c.box + c.box);
  if (c.box.empty()) {
    EXPECT_EQ(read(c.file), c.content);
    EXPECT_EQ(read(utf8(u8"公会方案.sch")), c.content);
  } else {
    for (const auto& entry : fs::directory_iterator(directory))
      EXPECT_NE(entry.path().extension(), ".sch") << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, GuildNames,
    ::testing::Values(
        GuildName{"plain", utf8(u8"青龙会"), "", utf8(u8"青龙会公会方案.sch"),
                  "[公会名称:青龙会]\r\n公会名=青龙会\r\n"},
        GuildName{"tab_inside", "a\\tb", "", utf8(u8"a\tb公会方案.sch"), "[公会名称:a\tb]\r\n公会名=a\tb\r\n"},
        // 癩 is B0 5D: its trail byte is no ']'.
        GuildName{"trail_byte_bracket", utf8(u8"癩帮"), "", utf8(u8"癩帮公会方案.sch"),
                  "[公会名称:癩帮]\r\n公会名=癩帮\r\n"},
        GuildName{"bracket", utf8(u8"[龙]帮"), kBracketBox, "", ""},
        GuildName{"bracket_inside", "a]b", kBracketBox, "", ""},
        GuildName{"injected_section", utf8(u8"a\\r\\n[公会名称:x]\\r\\n公会名=hijacked"), kBracketBox, "", ""},
        GuildName{"injected_key", utf8(u8"a\\r\\n公会名=hijacked"), kUnsavableBox, "", ""},
        GuildName{"line_feed", "a\\nb", kUnsavableBox, "", ""},
        GuildName{"trailing_tab", "a\\t", kUnsavableBox, "", ""},
        GuildName{"leading_vt", "\\x0Ba", kUnsavableBox, "", ""},
        GuildName{"zero_byte", "a\\x00b", kUnsavableBox, "", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
