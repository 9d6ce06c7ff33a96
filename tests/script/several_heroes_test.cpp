// "返回重算" brings back a blank hero: heroes assessed one after another in one run give the
// same results as each assessed alone in a fresh program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/script_runner.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Scripts are UTF-8 whatever this file's literals are compiled to.
const std::string kRecalculate = reinterpret_cast<const char*>(u8"click 按钮2\n");

std::string part(const std::string& name) {
  std::ifstream in(fs::path(VARDEL_SOURCE_DIR) / "tests" / "scripts" / "heroes" / (name + ".part"), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string run(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const vardel::testing::TempDir folder;
  vardel::ScriptOptions options;
  options.directory = folder.string();
  EXPECT_EQ(vardel::runScript(in, out, err, options), 0) << err.str();
  return out.str();
}

TEST(SeveralHeroes, EachHeroInOneRunMatchesTheSameHeroAlone) {
  const std::string opened = "opened MainWindow\n";
  std::string together = part("hero_a") + part("assess") + kRecalculate + part("hero_b") + part("assess") +
                         kRecalculate + part("hero_c") + part("assess");
  std::string expected = opened;
  for (const char* hero : {"hero_a", "hero_b", "hero_c"}) {
    std::string alone = run(part(hero) + part("assess"));
    ASSERT_EQ(alone.rfind(opened, 0), 0u);
    expected += alone.substr(opened.size());
  }
  EXPECT_EQ(run(together), expected);
}

}  // namespace
