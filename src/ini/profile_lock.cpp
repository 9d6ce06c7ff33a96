#include "ini/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace vardel {

namespace {

using Clock = std::chrono::steady_clock;
using Outcome = ProfileFileLock::Outcome;

struct Opened {
  int fd = -1;
  bool created = false;
  Outcome failure = Outcome::Unusable;
  bool tryAgain = false;  // another writer created or removed the file just then
  int error = 0;
};

std::string errnoText(int error) { return std::generic_category().message(error); }

// O_NONBLOCK: opening a FIFO put in the file's place must not wait for a partner.
Opened openForWriting(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) return {fd, false};
  if (errno == EACCES || errno == EPERM) return {-1, false, Outcome::NotWritable, false, errno};
  if (errno != ENOENT) return {-1, false, Outcome::Unusable, false, errno};
  // O_EXCL never follows a symlink, so a dangling one does not lead to a file elsewhere.
  fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) return {fd, true};
  const int error = errno;
  struct stat link {};
  const bool danglingLink = error == EEXIST && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  return {-1, false, Outcome::Unusable, error == EEXIST && !danglingLink, error};
}

bool isSameFile(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// The kernel hands a lock that is let go to a writer blocked on it at once, while a loop of
// tries and sleeps would mostly miss the short gaps between the saves of a busy writer. The
// blocking call knows no time limit, so a helper thread makes it on a second descriptor of
// the same open file (the lock belongs to the open file, not to the descriptor), and is left
// behind when the wait runs out: when it gets the lock after all, closing its descriptor,
// the last one then, lets the lock go again.
bool lockWithin(int fd, Clock::time_point deadline) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  if (errno != EWOULDBLOCK || Clock::now() >= deadline) return false;

  struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool locked = false;
  };
  const auto wait = std::make_shared<Wait>();
  const int helperFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (helperFd < 0) return false;
  try {
    std::thread([wait, helperFd] {
      int result;
      do {
        result = ::flock(helperFd, LOCK_EX);
      } while (result != 0 && errno == EINTR);
      ::close(helperFd);
      const std::lock_guard<std::mutex> guard(wait->mutex);
      wait->finished = true;
      wait->locked = result == 0;
      wait->done.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    ::close(helperFd);
    return false;
  }
  std::unique_lock<std::mutex> guard(wait->mutex);
  wait->done.wait_until(guard, deadline, [&] { return wait->finished; });
  return wait->finished && wait->locked;
}

}  // namespace

ProfileFileLock ProfileFileLock::take(const std::string& path, std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  for (;;) {
    const Opened opened = openForWriting(path);
    if (opened.fd < 0) {
      if (opened.tryAgain && Clock::now() < deadline) continue;
      return ProfileFileLock(opened.failure, -1, path, false, "open for writing: " + errnoText(opened.error));
    }
    struct stat status {};
    if (::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(opened.fd);
      return ProfileFileLock(Outcome::Unusable, -1, path, false, "not a regular file");
    }
    if (!lockWithin(opened.fd, deadline)) {
      ::close(opened.fd);
      return ProfileFileLock(Outcome::Busy, -1, path, false,
                             "locked by another writer for more than " + std::to_string(patience.count()) + " ms");
    }
    if (isSameFile(opened.fd, path)) return ProfileFileLock(Outcome::Held, opened.fd, path, opened.created);
    // Replaced (or removed) by the writer we waited for: its file is the one to lock now.
    ::close(opened.fd);
  }
}

ProfileFileLock::ProfileFileLock(ProfileFileLock&& other) noexcept
    : outcome_(other.outcome_),
      fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      created_(other.created_),
      failure_(std::move(other.failure_)) {}

ProfileFileLock::~ProfileFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

void ProfileFileLock::removeCreatedFile() {
  struct stat status {};
  if (fd_ < 0 || !created_ || ::fstat(fd_, &status) != 0 || status.st_size != 0) return;
  if (isSameFile(fd_, path_)) ::unlink(path_.c_str());
}

}  // namespace vardel
