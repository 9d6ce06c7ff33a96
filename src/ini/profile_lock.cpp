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

// The two bytes of the lock file that are locked: the queue for the right to wait, the turn.
constexpr off_t kQueueByte = 0;
constexpr off_t kTurnByte = 1;

std::string errnoText(int error) { return std::generic_category().message(error); }

bool isBusyError(int error) { return error == EAGAIN || error == EACCES || error == EWOULDBLOCK; }

// Locks or unlocks one byte. The locks belong to the open file, like flock's, so a second
// descriptor of it shares them and threads of one program exclude each other. Where the
// system has no such byte locks, the whole file is locked and there is no queue.
int setByteLock(int fd, short type, off_t byte, bool wait) {
#ifdef F_OFD_SETLKW
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = byte;
  lock.l_len = 1;
  if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EINVAL) return -1;
#endif
  if (byte != kTurnByte) return 0;
  return ::flock(fd, (type == F_UNLCK ? LOCK_UN : LOCK_EX) | (wait ? 0 : LOCK_NB));
}

// The kernel hands a lock that is let go to a writer blocked on it, while a loop of tries and
// sleeps would mostly miss the short gaps between the saves of a busy writer. The blocking
// call knows no time limit, so a helper thread makes it on a second descriptor of the same
// open file, and is left behind when the wait runs out: when it gets the lock after all,
// closing its descriptor, the last one then, lets the lock go again.
bool lockWithin(int fd, off_t byte, Clock::time_point deadline) {
  if (setByteLock(fd, F_WRLCK, byte, false) == 0) return true;
  if (!isBusyError(errno) || Clock::now() >= deadline) return false;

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
    std::thread([wait, helperFd, byte] {
      int result;
      do {
        result = setByteLock(helperFd, F_WRLCK, byte, true);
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

bool isSameFile(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Read and write for each class of users that may write into the folder (and so replace
// its files), nothing else.
mode_t lockModeFor(mode_t folderMode) {
  mode_t mode = 0;
  if (folderMode & S_IWUSR) mode |= S_IRUSR | S_IWUSR;
  if (folderMode & S_IWGRP) mode |= S_IRGRP | S_IWGRP;
  if (folderMode & S_IWOTH) mode |= S_IROTH | S_IWOTH;
  return mode;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

struct Opened {
  int fd = -1;
  bool created = false;
  bool tryAgain = false;  // another writer created or removed the lock file just then
  int error = 0;
};

// O_NOFOLLOW and O_NONBLOCK: a symlink or a FIFO put in the lock file's place leads nowhere
// and does not wait for a partner. A new lock file is made readable by its maker only; the
// holder then gives it the data file's rights.
Opened openLockFile(const std::string& lockPath) {
  int fd = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) return {fd, false};
  if (errno != ENOENT) return {-1, false, false, errno};
  fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd >= 0) return {fd, true};
  return {-1, false, errno == EEXIST, errno};
}

void matchFolderRights(int lockFd, const std::string& lockPath) {
  struct stat folder {};
  struct stat lock {};
  if (::stat(folderOf(lockPath).c_str(), &folder) != 0 || ::fstat(lockFd, &lock) != 0 || lock.st_uid != ::geteuid())
    return;
  if (lock.st_gid != folder.st_gid && ::fchown(lockFd, static_cast<uid_t>(-1), folder.st_gid) != 0) return;
  const mode_t wanted = lockModeFor(folder.st_mode);
  if ((lock.st_mode & 07777) != wanted) ::fchmod(lockFd, wanted);
}

}  // namespace

std::string profileLockPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".vardel.lock";
}

ProfileFileLock ProfileFileLock::take(const std::string& path, std::chrono::milliseconds patience) {
  const Clock::time_point deadline = Clock::now() + patience;
  const std::string lockPath = profileLockPath(path);
  for (;;) {
    struct stat data {};
    if (::stat(path.c_str(), &data) == 0) {
      if (S_ISDIR(data.st_mode))
        return ProfileFileLock(Outcome::Unusable, -1, path, false, "open for writing: " + errnoText(EISDIR));
      if (!S_ISREG(data.st_mode)) return ProfileFileLock(Outcome::Unusable, -1, path, false, "not a regular file");
      if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        const int error = errno;
        const Outcome outcome = error == EACCES || error == EPERM ? Outcome::NotWritable : Outcome::Unusable;
        return ProfileFileLock(outcome, -1, path, false, "open for writing: " + errnoText(error));
      }
    } else {
      const int error = errno;
      struct stat link {};
      // A dangling symlink: a save would have to create a file somewhere else.
      if (error != ENOENT || ::lstat(path.c_str(), &link) == 0)
        return ProfileFileLock(Outcome::Unusable, -1, path, false, "open for writing: " + errnoText(error));
    }

    const Opened opened = openLockFile(lockPath);
    if (opened.fd < 0) {
      if (opened.tryAgain && Clock::now() < deadline) continue;
      const Outcome outcome =
          opened.error == EACCES || opened.error == EPERM ? Outcome::NotWritable : Outcome::Unusable;
      return ProfileFileLock(outcome, -1, path, false, "open for writing: " + errnoText(opened.error));
    }
    struct stat status {};
    if (::fstat(opened.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
      ::close(opened.fd);
      return ProfileFileLock(Outcome::Unusable, -1, path, false, lockPath + " is not a regular file");
    }
    const bool queued = lockWithin(opened.fd, kQueueByte, deadline);
    const bool turn = queued && lockWithin(opened.fd, kTurnByte, deadline);
    if (queued) setByteLock(opened.fd, F_UNLCK, kQueueByte, false);
    if (!turn) {
      ::close(opened.fd);
      return ProfileFileLock(Outcome::Busy, -1, path, false,
                             "locked by another writer for more than " + std::to_string(patience.count()) + " ms");
    }
    if (isSameFile(opened.fd, lockPath)) {
      matchFolderRights(opened.fd, lockPath);
      return ProfileFileLock(Outcome::Held, opened.fd, path, opened.created);
    }
    // Removed by a writer whose first save failed: the file in its place is the one to lock.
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
  struct stat data {};
  if (fd_ < 0 || !created_ || ::lstat(path_.c_str(), &data) == 0) return;
  const std::string lockPath = profileLockPath(path_);
  if (isSameFile(fd_, lockPath)) ::unlink(lockPath.c_str());
}

}  // namespace vardel
