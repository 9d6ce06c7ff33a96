#include "ini/profile_lock.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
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

// Players keep the file in a synced folder and link to it: every save must reach that file
// and leave the link a link, whether it goes through the lock or not.
TEST_F(ProfileLockTest, ASymlinkedFileStaysALinkAndReceivesEverySave) {
  fs::create_directory(folder_ / "synced");
  const fs::path target = folder_ / "synced" / "vardel.sch";
  std::ofstream(target, std::ios::binary) << "[S]\r\n";
  ::chmod(target.c_str(), 0640);
  fs::create_symlink("synced/vardel.sch", path_);

  ASSERT_TRUE(writeProfileString(path_, "S", "a", "1"));
  std::optional<ProfileFile> file = loadProfileFile(path_);
  file->write("S", "b", "2");
  ASSERT_TRUE(saveProfileFileAtomically(path_, *file));
  ASSERT_TRUE(writeProfileString(path_, "S", "c", "3"));

  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(content(), "[S]\r\na=1\r\nb=2\r\nc=3\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(entries(), (std::set<std::string>{"synced", "vardel.sch"}));
  std::set<std::string> besideTarget;
  for (const auto& entry : fs::directory_iterator(folder_ / "synced")) besideTarget.insert(entry.path().filename());
  EXPECT_EQ(besideTarget, (std::set<std::string>{".vardel.lock", "vardel.sch"}));
}

// A writer killed at any moment of its save leaves the file whole and, once the next save has
// run, nothing else behind.
TEST_F(ProfileLockTest, WritersKilledDuringTheirSavesLeaveNoFilesBehind) {
  std::string big = "[S]\r\nk=0\r\n";
  for (int i = 0; i < 20000; ++i) big += "[H" + std::to_string(i) + "]\r\nvalue=" + std::string(40, 'x') + "\r\n";
  put(big);
  unsigned seed = 1;
  for (int round = 0; round < 40; ++round) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 1;; ++i)
        updateProfileFile(path_, [&](ProfileFile& file) { file.write("S", "k", std::to_string(i)); });
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + ::rand_r(&seed) % 20000));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  }
  ASSERT_TRUE(writeProfileString(path_, "S", "last", "1"));
  EXPECT_EQ(entries(), (std::set<std::string>{".vardel.lock", "vardel.sch"}));
  std::optional<ProfileFile> file = loadProfileFile(path_);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->read("H19999", "value"), std::string(40, 'x'));
  EXPECT_EQ(file->read("S", "last"), "1");
}

// The temporary file of a writer that died just before its rename is removed by the next save;
// that of a writer still at work is not.
TEST_F(ProfileLockTest, TheNextSaveRemovesTheTemporaryFilesOfDeadWritersOnly) {
  put("[S]\r\n");
  const auto temporaryFiles = [&] {
    std::set<std::string> names = entries();
    names.erase(".vardel.lock");
    names.erase("vardel.sch");
    return names;
  };
  const auto writerStoppedBeforeItsRename = [&] {
    const std::size_t before = temporaryFiles().size();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      std::optional<ProfileFile> file = loadProfileFile(path_);
      file->write("S", "lost", "1");
      saveProfileFileAtomically(path_, *file, [](const char*, const char*) {
        ::pause();
        return -1;
      });
      ::_exit(0);
    }
    for (int i = 0; i < 500 && temporaryFiles().size() == before; ++i) std::this_thread::sleep_for(10ms);
    return child;
  };
  const pid_t dead = writerStoppedBeforeItsRename();
  const pid_t alive = writerStoppedBeforeItsRename();
  ASSERT_EQ(temporaryFiles().size(), 2u);
  ::kill(dead, SIGKILL);
  ::waitpid(dead, nullptr, 0);
  // Earlier versions did not name the writer: theirs go once they are an hour old.
  const fs::path oldStale = folder_ / ".vardel-0123456789ab.tmp";
  const fs::path oldFresh = folder_ / ".vardel-abcdef012345.tmp";
  std::ofstream(oldStale) << "x";
  std::ofstream(oldFresh) << "x";
  fs::last_write_time(oldStale, fs::file_time_type::clock::now() - std::chrono::hours(2));

  ASSERT_TRUE(writeProfileString(path_, "S", "k", "1"));
  EXPECT_EQ(temporaryFiles().size(), 2u);
  EXPECT_TRUE(fs::exists(oldFresh));
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);
  ASSERT_TRUE(writeProfileString(path_, "S", "k", "2"));
  EXPECT_EQ(temporaryFiles(), std::set<std::string>{oldFresh.filename()});
  EXPECT_EQ(content(), "[S]\r\nk=2\r\n");
}

// A user who may read the file but not write into its folder can hold no lock that stops a
// save: neither on the file nor on the lock file, which that user cannot open at all.
TEST_F(ProfileLockTest, AUserWhoMayOnlyReadCannotStopSaves) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  put("[S]\r\nk=old\r\n");
  ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(path_.c_str(), 0644), 0);
  ASSERT_TRUE(writeProfileString(path_, "S", "k", "1"));  // the lock file exists from now on
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    const int data = ::open(path_.c_str(), O_RDONLY);
    if (data < 0 || ::flock(data, LOCK_EX) != 0) ::_exit(11);
    const int lock = ::open(profileLockPath(path_).c_str(), O_RDONLY);
    if (lock >= 0) ::flock(lock, LOCK_EX | LOCK_NB);
    struct flock range {};
    range.l_type = F_RDLCK;
    range.l_whence = SEEK_SET;
    if (lock >= 0) ::fcntl(lock, F_OFD_SETLK, &range);
    if (::write(ready[1], lock >= 0 ? "L" : "x", 1) != 1) ::_exit(12);
    ::pause();
    ::_exit(0);
  }
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  EXPECT_EQ(opened, 'x') << "the other user opened the lock file";
  EXPECT_TRUE(updateProfileFile(
      path_, [](ProfileFile& file) { file.write("S", "k", "2"); }, 1000ms));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(content(), "[S]\r\nk=2\r\n");
}

// A writer that has just had its turn cannot take it again ahead of one that is waiting.
TEST_F(ProfileLockTest, AWaitingWriterHasTheNextTurn) {
  put("[S]\r\n");
  std::optional<ProfileFileLock> first = ProfileFileLock::take(path_, 0ms);
  ASSERT_TRUE(first->held());
  auto second = std::async(std::launch::async, [&] {
    return updateProfileFile(path_, [](ProfileFile& file) { file.write("S", "second", "2"); });
  });
  waitUntilSomeoneWaits();
  first.reset();
  ProfileFileLock again = ProfileFileLock::take(path_, 0ms);
  EXPECT_EQ(again.outcome(), Outcome::Busy);
  EXPECT_TRUE(second.get());
  EXPECT_EQ(content(), "[S]\r\nsecond=2\r\n");
}

}  // namespace
}  // namespace vardel
