// Loading and saving profile files. A save never writes into the old file: it writes a new one
// beside it and renames it over the old, so a crash or a full disk leaves the old file whole.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ini/profile_file.h"
#include "ini/profile_syntax.h"
#include "ini/profile_utf16.h"

namespace vardel {

namespace {

std::string errnoText(int error) { return std::generic_category().message(error); }

// Through a small buffer into a string reserved at the file's size, cheaper than a string
// zero-filled first and read into. Each block is searched for header lines while it is still
// in the cache: a separate pass over a large file afterwards would cost as much as the read.
bool readAll(int fd, std::string& out, std::vector<std::size_t>& headerLines) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return false;
  out.clear();
  out.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    const std::size_t from = out.size();
    out.append(buffer, static_cast<std::size_t>(got));
    profile::forEachHeader(out, from, [&](std::size_t lineStart, std::size_t) { headerLines.push_back(lineStart); });
  }
}

bool writeAll(int fd, std::string_view data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Temporary files are named ".vardel-FILE-PID-RANDOM.tmp": FILE a hash of the data file's name
// (the name itself may be too long to take more), PID the writer's process. A writer of the
// data file that finds such a file while it holds the file's lock knows its writer is gone.
constexpr std::string_view kTemporaryPrefix = ".vardel-";
constexpr std::string_view kTemporarySuffix = ".tmp";

std::string hexDigits(std::uint64_t bits, int count) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  for (int i = 0; i < count; ++i, bits >>= 4) text.push_back(digits[bits & 15]);
  return text;
}

std::string temporaryNameStem(const std::string& path) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (unsigned char c : baseNameOf(path)) hash = (hash ^ c) * 0x100000001B3u;
  return std::string(kTemporaryPrefix) + hexDigits(hash, 8) + "-";
}

std::string joinPath(const std::string& folder, std::string_view name) {
  return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

// A new name of our own in the folder; the name varies with the time, the process and a
// counter, so that two programs saving at once never share one.
std::string newTemporaryName(const std::string& path, const std::string& folder) {
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                             ++counter * 0x9E3779B97F4A7C15u;
  return joinPath(folder, temporaryNameStem(path) + std::to_string(::getpid()) + "-" + hexDigits(bits, 12) +
                              std::string(kTemporarySuffix));
}

int createNamedTemporaryFile(const std::string& path, const std::string& folder, std::string& name) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = newTemporaryName(path, folder);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A file without a name in the folder, or -1 where the file system cannot make one.
int createUnnamedTemporaryFile(const std::string& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
  (void)folder;
  return -1;
#endif
}

// Gives the complete unnamed file a name, to be renamed over the target at once.
bool nameUnnamedFile(int fd, const std::string& path, const std::string& folder, std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = newTemporaryName(path, folder);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool isProcessGone(std::string_view pidText) {
  if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
  return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Earlier versions named their temporary files ".vardel-" and twelve hex digits, without the
// writer; such a file an hour old belongs to no save that is still running.
bool isOldStaleTemporaryFile(const std::string& folder, std::string_view name) {
  constexpr std::size_t kLength = 8 + 12 + 4;
  if (name.size() != kLength || name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix ||
      name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix ||
      name.substr(kTemporaryPrefix.size(), 12).find_first_not_of("0123456789abcdef") != std::string_view::npos)
    return false;
  struct stat status {};
  return ::lstat(joinPath(folder, name).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         status.st_mtime + 3600 < ::time(nullptr);
}

// The temporary files of the data file at path whose writers are no longer running. Only a
// writer holding the folder's save lock calls this, so no other writer of the file is at work.
void removeLeftTemporaryFiles(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string stem = temporaryNameStem(path);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> gone;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (isOldStaleTemporaryFile(folder, name)) {
      gone.emplace_back(name);
      continue;
    }
    if (name.size() <= stem.size() + kTemporarySuffix.size() || name.substr(0, stem.size()) != stem ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
      continue;
    const std::string_view rest = name.substr(stem.size());
    if (isProcessGone(rest.substr(0, rest.find('-')))) gone.emplace_back(name);
  }
  ::closedir(dir);
  for (const std::string& name : gone) ::unlinkat(AT_FDCWD, joinPath(folder, name).c_str(), 0);
}

// The file that path names: a symlink is followed to the file it leads to. A dangling link or
// an unreadable one gives the path itself, which the lock and the save then refuse.
std::string followLinks(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target = real;
  std::free(real);
  return target;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<ProfileFile> loadProfileFile(const std::string& path, std::string* failure) {
  const auto fail = [&](const std::string& why) -> std::optional<ProfileFile> {
    if (failure) *failure = "read " + path + ": " + why;
    return std::nullopt;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ProfileFile();
    return fail(errnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ProfileFile();
    return fail(errnoText(errno));
  }
  std::string bytes;
  std::vector<std::size_t> chunkBegins{0};
  const bool read = readAll(fd, bytes, chunkBegins);
  const int readError = errno;
  ::close(fd);
  if (!read) return fail(errnoText(readError));
  if (profile::startsWithUtf16Mark(bytes)) return ProfileFile::parse(std::move(bytes));
  return ProfileFile::fromChunkBegins(std::move(bytes), std::move(chunkBegins));
}

FileResult saveProfileFileAtomically(const std::string& givenPath, const ProfileFile& file, RenameFunction rename) {
  const auto fail = [&](const std::string& why, SaveFailure cause = SaveFailure::Other) {
    return FileResult{false, "save " + givenPath + ": " + why, cause};
  };
  // The text goes out piece by piece: joining a large file first would cost another copy.
  std::optional<std::string> utf16;
  std::vector<std::string_view> pieces;
  if (file.isUtf16()) {
    utf16 = file.utf16Bytes();
    if (!utf16) return fail("the UTF-16 file holds characters that GBK cannot hold", SaveFailure::NotGbkText);
    pieces.push_back(*utf16);
  } else {
    pieces = file.pieces();
  }

  // Renaming over a file needs only the folder's permission; the file's own is kept as well,
  // as the Windows writer keeps it.
  const std::string path = followLinks(givenPath);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return fail(errnoText(errno));

  const std::string folder = folderOf(path);
  std::string temporary;
  int fd = createUnnamedTemporaryFile(folder);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = createNamedTemporaryFile(path, folder, temporary);
  if (fd < 0) return fail("create a temporary file in " + folder + ": " + errnoText(errno));
  // The new file takes over the old one's permissions; a first file gets the usual ones.
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  const std::string described = unnamed ? "a temporary file in " + folder : temporary;
  // The first step that fails, and errno as that step left it.
  std::string failedStep;
  for (std::string_view piece : pieces) {
    if (!writeAll(fd, piece)) {
      failedStep = "write " + described;
      break;
    }
  }
  if (failedStep.empty() && ::fsync(fd) != 0) failedStep = "flush " + described;
  int error = errno;
  if (failedStep.empty() && unnamed && !nameUnnamedFile(fd, path, folder, temporary)) {
    failedStep = "name " + described;
    error = errno;
    temporary.clear();
  }
  if (::close(fd) != 0 && failedStep.empty()) {
    failedStep = "close " + temporary;
    error = errno;
  }
  if (failedStep.empty() && (rename ? rename : &::rename)(temporary.c_str(), path.c_str()) != 0) {
    failedStep = "rename " + temporary;
    error = errno;
  }
  if (!failedStep.empty()) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    return fail(failedStep + ": " + errnoText(error));
  }
  syncFolder(folder);
  return {};
}

Text readProfileString(const std::string& path, std::string_view section, std::string_view key) {
  const std::optional<ProfileFile> file = loadProfileFile(path);
  if (!file) return Text();
  return file->read(section, key).value_or(Text());
}

FileResult updateProfileFile(const std::string& path, const std::function<void(ProfileFile&)>& change,
                             std::chrono::milliseconds patience) {
  // Writers through a symlink and writers of the file it leads to take turns on one lock.
  const std::string target = followLinks(path);
  ProfileFileLock lock = ProfileFileLock::take(target, patience);
  if (!lock.held()) {
    const SaveFailure cause = lock.outcome() == ProfileFileLock::Outcome::Busy ? SaveFailure::Busy : SaveFailure::Other;
    return {false, "save " + path + ": " + lock.failure(), cause};
  }
  removeLeftTemporaryFiles(target);
  std::string failure;
  std::optional<ProfileFile> file = loadProfileFile(target, &failure);
  FileResult saved{false, failure};
  if (file) {
    change(*file);
    saved = saveProfileFileAtomically(target, *file);
  }
  if (!saved) lock.removeCreatedFile();
  return saved;
}

FileResult writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view value) {
  return updateProfileFile(path, [&](ProfileFile& file) { file.write(section, key, value); });
}

}  // namespace vardel
