#pragma once
// Writers of one profile file take turns. A save reads the file, changes it in memory and
// renames a new file over it: two programs doing that at once (two scripts, the window and
// a script, two machines sharing a folder) would each drop the other's change. Every writer
// therefore holds an exclusive lock from before the read until after the replace. Readers
// need none: the replace is atomic.
//
// The lock is taken on a hidden file in the data file's folder, ".vardel.lock", never on the
// data file itself: a lock ignores how its file was opened, so anyone who could read the data
// file could hold a lock on it and stop every save. The lock file is opened for writing and
// is readable and writable only by those who may write into the folder, which is what
// replacing a file there takes. It stays in the folder, so that waiting writers queue on one
// file; all files of a folder share it.
//
// Waiting writers take turns in about the order they came: a writer first queues for the
// right to wait (a lock on the lock file's first byte) and only then waits for the turn (its
// second byte), so a writer that has just saved cannot take the turn again ahead of one that
// has been waiting.
#include <chrono>
#include <string>

namespace vardel {

// How long a writer waits for its turn before it gives up and reports a failed save.
inline constexpr std::chrono::milliseconds kProfileLockPatience{5000};

// The lock file of a data file: ".vardel.lock" in the same folder.
std::string profileLockPath(const std::string& path);

class ProfileFileLock {
 public:
  enum class Outcome {
    Held,
    NotWritable,  // the file exists and this user may not write it
    Busy,         // another writer kept the lock for the whole wait
    Unusable,     // no such folder, not a regular file, or another error
  };

  // Checks that the data file may be written and waits at most `patience` for the turn.
  static ProfileFileLock take(const std::string& path, std::chrono::milliseconds patience);

  ProfileFileLock(ProfileFileLock&& other) noexcept;
  ProfileFileLock& operator=(ProfileFileLock&&) = delete;
  ~ProfileFileLock();  // lets go of the lock

  Outcome outcome() const { return outcome_; }
  bool held() const { return outcome_ == Outcome::Held; }
  // Why the lock was not had, as the log says it ("open for writing: REASON", ...); empty
  // while held.
  const std::string& failure() const { return failure_; }
  // After a failed first save: the lock file that taking the lock created is removed again
  // while the data file does not exist, so a failed first save leaves the folder as it was.
  // A writer waiting on the removed file finds that out and locks the one in its place.
  void removeCreatedFile();

 private:
  ProfileFileLock(Outcome outcome, int fd, std::string path, bool created, std::string failure = {})
      : outcome_(outcome), fd_(fd), path_(std::move(path)), created_(created), failure_(std::move(failure)) {}

  Outcome outcome_;
  int fd_ = -1;
  std::string path_;  // of the data file
  bool created_ = false;
  std::string failure_;
};

}  // namespace vardel
