// Loading and saving profile files. A save never writes into the old file: it writes a new one
// beside it and renames it over the old, so a crash or a full disk leaves the old file whole.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "ini/profile_file.h"
#include "ini/profile_syntax.h"
#include "ini/profile_utf16.h"

namespace vardel {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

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

// A new file of our own in the folder; the name varies with the time, the process and a
// counter, so that two programs saving at once never share one.
int createTemporaryFile(const std::string& folder, std::string& name) {
  static std::atomic<std::uint64_t> counter{0};
  static const char digits[] = "0123456789abcdef";
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::uint64_t bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         static_cast<std::uint64_t>(::getpid()) << 40 ^ ++counter * 0x9E3779B97F4A7C15u;
    std::string suffix;
    for (int i = 0; i < 12; ++i, bits >>= 4) suffix.push_back(digits[bits & 15]);
    name = folder + (folder.back() == '/' ? "" : "/") + ".vardel-" + suffix + ".tmp";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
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
    return fail(ErrnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return fail("not a regular file");
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ProfileFile();
    return fail(ErrnoText(errno));
  }
  std::string bytes;
  std::vector<std::size_t> headerLines;
  const bool read = readAll(fd, bytes, headerLines);
  const int readError = errno;
  ::close(fd);
  if (!read) return fail(ErrnoText(readError));
  if (profile::startsWithUtf16Mark(bytes)) return ProfileFile::parse(std::move(bytes));
  return ProfileFile::fromHeaderLines(std::move(bytes), headerLines);
}

FileResult saveProfileFileAtomically(const std::string& path, const ProfileFile& file, RenameFunction rename) {
  const auto fail = [&](const std::string& why) { return FileResult{false, "save " + path + ": " + why}; };
  // The text goes out piece by piece: joining a large file first would cost another copy.
  std::optional<std::string> utf16;
  std::vector<std::string_view> pieces;
  if (file.isUtf16()) {
    utf16 = file.utf16Bytes();
    if (!utf16) return fail("the UTF-16 file holds characters that GBK cannot hold");
    pieces.push_back(*utf16);
  } else {
    pieces = file.pieces();
  }

  // Renaming over a file needs only the folder's permission; the file's own is kept as well,
  // as the Windows writer keeps it.
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return fail(ErrnoText(errno));

  const std::string folder = folderOf(path);
  std::string temporary;
  const int fd = createTemporaryFile(folder, temporary);
  if (fd < 0) return fail("create a temporary file in " + folder + ": " + ErrnoText(errno));
  // The new file takes over the old one's permissions; a first file gets the usual ones.
  if (exists) ::fchmod(fd, old.st_mode & 07777);
  // The first step that fails, and errno as that step left it.
  std::string failedStep;
  for (std::string_view piece : pieces) {
    if (!writeAll(fd, piece)) {
      failedStep = "write " + temporary;
      break;
    }
  }
  if (failedStep.empty() && ::fsync(fd) != 0) failedStep = "flush " + temporary;
  int error = errno;
  if (::close(fd) != 0 && failedStep.empty()) {
    failedStep = "close " + temporary;
    error = errno;
  }
  if (failedStep.empty() && (rename ? rename : &::rename)(temporary.c_str(), path.c_str()) != 0) {
    failedStep = "rename " + temporary;
    error = errno;
  }
  if (!failedStep.empty()) {
    ::unlink(temporary.c_str());
    return fail(failedStep + ": " + ErrnoText(error));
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
  ProfileFileLock lock = ProfileFileLock::take(path, patience);
  if (!lock.held()) return {false, "save " + path + ": " + lock.failure()};
  std::string failure;
  std::optional<ProfileFile> file = loadProfileFile(path, &failure);
  FileResult saved{false, failure};
  if (file) {
    change(*file);
    saved = saveProfileFileAtomically(path, *file);
  }
  if (!saved) lock.removeCreatedFile();
  return saved;
}

FileResult writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view value) {
  return updateProfileFile(path, [&](ProfileFile& file) { file.write(section, key, value); });
}

}  // namespace vardel
