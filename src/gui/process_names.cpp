/*
 * Collects the names a single-instance check compares by walking /proc. Each numeric entry owned
 * by the effective user gives the file name of its exe link or, when that link cannot be read, the
 * first line of its comm file. executableFileName drops the folder and a trailing " (deleted)", so
 * programFileName and the process list spell names alike.
 */
#include "gui/process_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace vardel {
namespace {

std::string readLink(const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::path target = std::filesystem::read_symlink(link, error);
  // A link that cannot be read gives an empty string, which runningProcessNames takes as "no
  // executable shown".
  return error ? std::string() : target.string();
}

bool isAllDigits(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

Text executableFileName(const std::string& linkTarget) {
  // A program file replaced while it runs (a rebuild) still names the same program.
  constexpr std::string_view kDeleted = " (deleted)";
  std::string path = linkTarget;
  // Example: "/opt/vardel (deleted)" loses its marker and then its folder, giving "vardel". A
  // target that is exactly " (deleted)" is kept as it is.
  if (path.size() > kDeleted.size() && path.ends_with(kDeleted)) path.erase(path.size() - kDeleted.size());
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Text programFileName() { return executableFileName(readLink("/proc/self/exe")); }

std::vector<Text> runningProcessNames() {
  std::vector<Text> names;
  const uid_t user = ::geteuid();
  std::error_code error;
  // If /proc cannot be opened, the iterator starts at its end and the list comes back empty.
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string pid = entry.path().filename().string();
    if (!isAllDigits(pid)) continue;
    // Another user's copy of the planner keeps its own heroes and does not stop this start.
    struct stat owner {};
    if (::stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != user) continue;
    const std::string target = readLink(entry.path() / "exe");
    if (!target.empty()) {
      names.push_back(executableFileName(target));
      continue;
    }
    std::ifstream comm(entry.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  return names;
}

}  // namespace vardel
