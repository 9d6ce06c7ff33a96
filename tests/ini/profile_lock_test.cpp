#include "ini/profile_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "ini/profile_file.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace vardel {
namespace {

using Outcome = ProfileFileLock::Outcome;

class ProfileLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/profile_lock_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    path_ = (folder_ / "vardel.sch").string();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string content() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void put(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename());
    return names;
  }

  // Another writer, holding the turn.
  struct Holder {
    explicit Holder(const std::string& path) : lock(ProfileFileLock::take(path, 0ms)) { EXPECT_TRUE(lock->held()); }
    void release() { lock.reset(); }
    std::optional<ProfileFileLock> lock;
  };

  // Whether some writer is blocked waiting for a lock on the file (the kernel lists those
  // waits in /proc/locks with "->").
  bool someoneWaitsFor(const std::string& path) const {
    struct stat status {};
    if (::stat(profileLockPath(path).c_str(), &status) != 0) return false;
    std::ifstream locks("/proc/locks");
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    for (std::string line; std::getline(locks, line);) {
      if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) return true;
    }
    return false;
  }
  void waitUntilSomeoneWaits() const {
    for (int i = 0; i < 500 && !someoneWaitsFor(path_); ++i) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(someoneWaitsFor(path_));
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(ProfileLockTest, AWriterGivesUpWhenTheLockIsNotHadInTime) {
  put("[S]\r\nk=old\r\n");
  Holder other(path_);
  EXPECT_FALSE(updateProfileFile(
      path_, [](ProfileFile& file) { file.write("S", "k", "new"); }, 100ms));
  EXPECT_EQ(ProfileFileLock::take(path_, 0ms).outcome(), Outcome::Busy);
  EXPECT_EQ(content(), "[S]\r\nk=old\r\n");

  other.release();
  EXPECT_TRUE(updateProfileFile(
      path_, [](ProfileFile& file) { file.write("S", "k", "new"); }, 100ms));
  EXPECT_EQ(content(), "[S]\r\nk=new\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{".vardel.lock", "vardel.sch"}));
}

// The writer that held the lock replaced the file while another waited on the old one: the
// waiter must take the lock again on the new file and keep the first writer's key.
TEST_F(ProfileLockTest, AWaitingWriterBuildsOnTheFileThatReplacedTheOneItWaitedFor) {
  put("[S]\r\n");
  std::optional<ProfileFileLock> first = ProfileFileLock::take(path_, 0ms);
  ASSERT_TRUE(first->held());
  auto second = std::async(std::launch::async, [&] {
    return updateProfileFile(path_, [](ProfileFile& file) { file.write("S", "second", "2"); });
  });
  waitUntilSomeoneWaits();

  std::optional<ProfileFile> file = loadProfileFile(path_);
  file->write("S", "first", "1");
  ASSERT_TRUE(saveProfileFileAtomically(path_, *file));
  first.reset();

  EXPECT_TRUE(second.get());
  EXPECT_EQ(content(), "[S]\r\nfirst=1\r\nsecond=2\r\n");
}

TEST_F(ProfileLockTest, TheLockIsRefusedWhereNoFileCanBeWritten) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> prepare;
    Outcome outcome;
  } cases[] = {
      {"missing folder", [](const std::string& path) { fs::remove(fs::path(path).parent_path()); }, Outcome::Unusable},
      {"directory", [](const std::string& path) { fs::create_directory(path); }, Outcome::Unusable},
      // Opening a FIFO for reading alone would wait for a writer for ever.
      {"FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0666); }, Outcome::Unusable},
      {"dangling symlink", [](const std::string& path) { fs::create_symlink(path + ".elsewhere", path); },
       Outcome::Unusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    const std::string path = (folder_ / "sub" / "vardel.sch").string();
    fs::create_directory(folder_ / "sub");
    c.prepare(path);
    EXPECT_EQ(ProfileFileLock::take(path, 50ms).outcome(), c.outcome);
    EXPECT_FALSE(fs::exists(path + ".elsewhere"));
  }
}

TEST_F(ProfileLockTest, AFirstSaveThatFailsLeavesNoFileBehind) {
  {
    ProfileFileLock lock = ProfileFileLock::take(path_, 0ms);
    ASSERT_TRUE(lock.held());
    EXPECT_FALSE(fs::exists(path_));
    lock.removeCreatedFile();
  }
  EXPECT_TRUE(entries().empty());

  put("[S]\r\n");
  ProfileFileLock lock = ProfileFileLock::take(path_, 0ms);
  lock.removeCreatedFile();  // the data file exists: its lock stays
  EXPECT_EQ(content(), "[S]\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{".vardel.lock", "vardel.sch"}));
}

// Root may write anything, so as root the save runs in a child that has become nobody.
TEST_F(ProfileLockTest, AFileTheUserMayNotWriteIsLeftAsItIs) {
  put("[S]\r\nk=old\r\n");
  ASSERT_EQ(::chmod(path_.c_str(), 0444), 0);
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  if (root) {
    ASSERT_EQ(::chown(folder_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
  }
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(10);
    if (ProfileFileLock::take(path_, 0ms).outcome() != Outcome::NotWritable) ::_exit(11);
    if (writeProfileString(path_, "S", "k", "new")) ::_exit(12);
    std::optional<ProfileFile> file = loadProfileFile(path_);
    if (!file) ::_exit(13);
    file->write("S", "k", "new");
    if (saveProfileFileAtomically(path_, *file)) ::_exit(14);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(content(), "[S]\r\nk=old\r\n");
  EXPECT_EQ(fs::status(path_).permissions(), fs::perms(0444));
  EXPECT_EQ(entries(), std::set<std::string>{"vardel.sch"});
}

}  // namespace
}  // namespace vardel
