// Two programs saving heroes into one folder at the same time: every save that says
// "保存成功" must be in the file afterwards.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ini/profile_file.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

// Passed to posix_spawn so each driver inherits this test's environment.
extern char** environ;

namespace {

// Each of the two drivers types and saves this many distinct heroes, so the shared file must end
// up holding all 2 × 200 = 400 names.
constexpr int kSavesEach = 200;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The driver reading `script`, its output going to `output`.
pid_t startDriver(const fs::path& directory, const fs::path& script, const fs::path& output) {
  // Only stdout is redirected into `output`, truncated so each run starts empty; stderr stays the
  // test's own.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string program = VARDEL_BINARY_DIR "/src/script/vardel-script";
  const std::string dir = directory.string();
  const std::string scriptPath = script.string();
  // posix_spawn takes non-const char pointers, hence the casts; the strings they point into live
  // until this function returns, past the spawn call.
  char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--dir"), const_cast<char*>(dir.c_str()),
                       const_cast<char*>(scriptPath.c_str()), nullptr};
  pid_t pid = -1;
  const int started = posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  // -1 marks a failed spawn, which the caller's check against zero catches.
  return started == 0 ? pid : -1;
}

class ConcurrentSaves : public ::testing::Test {
 protected:
  vardel::testing::TempDir temp_;
  // Initialised from temp_, which works because temp_ is declared, and so constructed, first.
  fs::path directory_ = temp_.path();
};

TEST_F(ConcurrentSaves, TwoDriversSavingAtOnceKeepEveryHero) {
  // Scripts are UTF-8: 编辑框2 is the name box, 按钮4 saves.
  const std::string typeName = reinterpret_cast<const char*>(u8"type 编辑框2 ");
  const std::string save = reinterpret_cast<const char*>(u8"click 按钮4\n");
  pid_t drivers[2];
  for (int d = 0; d < 2; ++d) {
    std::ofstream script(directory_ / ("script" + std::to_string(d)), std::ios::binary);
    // Each script alternates a typing line and a save line, e.g. "type 编辑框2 hero0-0" then "click
    // 按钮4", so the names differ both by driver and by step.
    for (int i = 0; i < kSavesEach; ++i) script << typeName << "hero" << d << "-" << i << "\n" << save;
  }
  // Both drivers get this same folder, so their saves race on one file.
  fs::create_directory(directory_ / "heroes");
  // Both drivers are started before either is waited for, so their saves overlap in time.
  for (int d = 0; d < 2; ++d) {
    const std::string name = std::to_string(d);
    drivers[d] = startDriver(directory_ / "heroes", directory_ / ("script" + name), directory_ / ("out" + name));
    ASSERT_GT(drivers[d], 0);
  }
  for (pid_t driver : drivers) {
    int status = 0;
    // Every driver must be reaped and must exit normally with status 0.
    ASSERT_EQ(waitpid(driver, &status, 0), driver);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  // The quoted form is counted, matching how the driver prints the message text.
  const std::string saved = reinterpret_cast<const char*>(u8"\"保存成功\"");
  for (int d = 0; d < 2; ++d) {
    const std::string output = readFile(directory_ / ("out" + std::to_string(d)));
    std::size_t successes = 0;
    // Each search resumes one byte past the last hit, so every occurrence counts once; a refused
    // or lost save shows up as fewer than 200.
    for (std::size_t at = output.find(saved); at != std::string::npos; at = output.find(saved, at + 1)) ++successes;
    EXPECT_EQ(successes, static_cast<std::size_t>(kSavesEach)) << output.substr(0, 2000);
  }
  std::optional<vardel::ProfileFile> file = vardel::loadProfileFile((directory_ / "heroes" / "vardel.sch").string());
  ASSERT_TRUE(file.has_value());
  int missing = 0;
  for (int d = 0; d < 2; ++d) {
    for (int i = 0; i < kSavesEach; ++i) {
      const std::string name = "hero" + std::to_string(d) + "-" + std::to_string(i);
      // Each hero lives in the section "英雄名称:<name>" and its 英雄名称 key must read back the exact
      // name; every one of the 400 lookups that fails adds to `missing`.
      if (file->read("英雄名称:" + name, "英雄名称") != name) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

}  // namespace
