// Files of every shape cost memory in proportion to their size: the roster and a hero's load
// run in a child whose address space is limited to what it had plus 20 times the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "roster/roster_command.h"
#include "script/script_runner.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kFileSize = 4 << 20;

std::string emptyHeaders() {
  std::string bytes;
  while (bytes.size() < kFileSize) bytes += "[\n";
  return bytes;
}

std::string randomNames() {
  std::string bytes;
  unsigned state = 7;
  while (bytes.size() < kFileSize) {
    bytes += '[';
    for (int i = 0; i < 12; ++i) bytes += static_cast<char>('a' + (state = state * 1103515245u + 12345u) % 26);
    bytes += "]\r\n";
  }
  return bytes;
}

std::string oneHugeLine() { return "[英雄名称:" + std::string(kFileSize, 'x') + "]\r\n"; }

// Heroes of their own names and no values: each a row, all of them one assessment.
std::string tinyHeroes() {
  std::string bytes;
  for (int i = 0; bytes.size() < kFileSize; ++i) bytes += "[英雄名称:h" + std::to_string(i) + "]\r\n";
  return bytes;
}

// Heroes that each load a value of their own, which the first check refuses alike.
std::string distinctValues() {
  std::string bytes;
  for (int i = 0; bytes.size() < kFileSize; ++i) {
    const std::string n = std::to_string(i);
    bytes += "[英雄名称:h" + n + "]\r\n英雄名称=h" + n + "\r\n速度=" + n + "\r\n";
  }
  return bytes;
}

std::string sameHeroOverAndOver() {
  std::string bytes;
  while (bytes.size() < kFileSize) bytes += "[英雄名称:a]\r\n";
  return bytes;
}

std::size_t addressSpace() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Runs `work` in a child under the limit; true when it ended well.
bool runsWithin(std::size_t limit, const std::function<bool()>& work) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(60);
    const rlimit bound{limit, limit};
    if (::setrlimit(RLIMIT_AS, &bound) != 0) ::_exit(3);
    try {
      ::_exit(work() ? 0 : 1);
    } catch (...) {
      ::_exit(2);
    }
  }
  int status = 0;
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Shape {
  const char* name;
  std::string (*bytes)();
};

class FileShapes : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override { std::ofstream(folder.path() / "vardel.sch", std::ios::binary) << GetParam().bytes(); }
  vardel::testing::TempDir folder;
};

TEST_P(FileShapes, TheRosterAndALoadStayWithinTwentyTimesTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer keeps freed blocks in quarantine and pads every allocation, so the
  // memory a run takes under it says nothing about the program's own.
  GTEST_SKIP() << "memory bounds mean nothing under the address sanitizer";
#endif
  const std::string directory = folder.string();
  const std::size_t limit = addressSpace() + 20 * kFileSize;
  EXPECT_TRUE(runsWithin(limit, [&] {
    std::ostringstream out, err;
    return vardel::runRosterCommand({"--dir", directory, "--json"}, directory, out, err) == 0;
  })) << "the roster";
  EXPECT_TRUE(runsWithin(limit, [&] {
    std::istringstream script(reinterpret_cast<const char*>(u8"type 编辑框2 zzz\nclick 按钮3\n"));
    std::ostringstream out, err;
    vardel::ScriptOptions options;
    options.directory = directory;
    return vardel::runScript(script, out, err, options) == 0;
  })) << "a load";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FileShapes,
                         ::testing::Values(Shape{"empty_headers", emptyHeaders}, Shape{"random_names", randomNames},
                                           Shape{"one_huge_line", oneHugeLine},
                                           Shape{"same_hero_over_and_over", sameHeroOverAndOver},
                                           Shape{"tiny_heroes", tinyHeroes}, Shape{"distinct_values", distinctValues}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the first sections that are no hero have rows of their own; the rest are one count.
TEST(FileShapesRows, SectionsThatAreNoHeroAreCounted) {
  vardel::testing::TempDir folder;
  std::string bytes = "[英雄名称:甲]\r\n等级=10\r\n";
  for (int i = 0; i < 1000; ++i) bytes += "[\n";
  std::ofstream(folder.path() / "vardel.sch", std::ios::binary) << bytes;
  std::ostringstream out, err;
  ASSERT_EQ(vardel::runRosterCommand({"--dir", folder.string(), "--csv", "--top", "1"}, folder.string(), out, err), 0);
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 3u) << out.str();
  EXPECT_EQ(lines[1].rfind(reinterpret_cast<const char*>(u8"甲,"), 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], reinterpret_cast<const char*>(u8",,,,,,,,,,,,,,,,,\"另有900个段不是英雄配置,未逐一列出\"\r"));
}

}  // namespace
