#pragma once
// Writers of one profile file take turns. A save reads the file, changes it in memory and
// renames a new file over it: two programs doing that at once (two scripts, the window and
// a script, two machines sharing a folder) would each drop the other's change. Every writer
// therefore holds an exclusive advisory lock (flock) on the file itself from before the read
// until after the replace. Readers need none: the replace is atomic.
//
// The lock sits on the file's inode, and the replace puts a new inode in its place: a writer
// that was waiting on the old one sees that and takes the lock again on the new one.
#include <chrono>
#include <string>

namespace vardel {

// How long a writer waits for its turn before it gives up and reports a failed save.
inline constexpr std::chrono::milliseconds kProfileLockPatience{5000};

class ProfileFileLock {
 public:
  enum class Outcome {
    Held,
    NotWritable,  // the file exists and this user may not write it
    Busy,         // another writer kept the lock for the whole wait
    Unusable,     // no such folder, not a regular file, or another error
  };

  // Opens the file for writing (a missing one is created empty, so that there is something
  // to lock) and waits at most `patience` for the lock.
  static ProfileFileLock take(const std::string& path, std::chrono::milliseconds patience);

  ProfileFileLock(ProfileFileLock&& other) noexcept;
  ProfileFileLock& operator=(ProfileFileLock&&) = delete;
  ~ProfileFileLock();  // lets go of the lock

  Outcome outcome() const { return outcome_; }
  bool held() const { return outcome_ == Outcome::Held; }
  // Why the lock was not had, as the log says it ("open for writing: REASON", ...); empty
  // while held.
  const std::string& failure() const { return failure_; }
  // After a failed save: the empty file that taking the lock created is removed again, so a
  // failed first save leaves the folder as it was.
  void removeCreatedFile();

 private:
  ProfileFileLock(Outcome outcome, int fd, std::string path, bool created, std::string failure = {})
      : outcome_(outcome), fd_(fd), path_(std::move(path)), created_(created), failure_(std::move(failure)) {}

  Outcome outcome_;
  int fd_ = -1;
  std::string path_;
  bool created_ = false;
  std::string failure_;
};

}  // namespace vardel
