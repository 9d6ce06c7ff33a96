#include "form/program_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "install_location.h"

namespace vardel {
namespace {

namespace fs = std::filesystem;

// "/usr/bin/", "/usr//bin" and "/usr/lib/../bin" all name /usr/bin.
fs::path normal(const std::string& folder) {
  fs::path path = fs::path(folder).lexically_normal();
  if (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  return path;
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts) {
  if (facts.chosen) return {*facts.chosen, false};
  const bool installed = !facts.runningFolder.empty() && !facts.installedFolder.empty() &&
                         normal(facts.runningFolder) == normal(facts.installedFolder);
  if (!installed) return {facts.portableFolder, false};
  // A relative $XDG_DATA_HOME is invalid and is to be ignored.
  if (!facts.xdgDataHome.empty() && fs::path(facts.xdgDataHome).is_absolute())
    return {(normal(facts.xdgDataHome) / "vardel").string(), true};
  if (!facts.home.empty()) return {(normal(facts.home) / ".local/share/vardel").string(), true};
  return {facts.portableFolder, false};
}

ProgramFolder programFolderOfThisProcess(std::optional<std::string> chosen, std::string portableFolder) {
  // The kernel's link names the program file with every symbolic link resolved; the bin
  // folder compiled in may itself be reached through one (/bin on a merged-/usr system).
  std::error_code programError;
  std::error_code installedError;
#ifdef __EMSCRIPTEN__
  // The process is the WebAssembly host (node, a browser), never this program installed: a
  // host that happens to live in the install's bin folder must not send the files elsewhere.
  const fs::path program;
#else
  const fs::path program = fs::read_symlink("/proc/self/exe", programError);
#endif
  const fs::path installed = fs::weakly_canonical(VARDEL_INSTALLED_BIN_DIR, installedError);
  return chooseProgramFolder(ProgramFolderFacts{
      .chosen = std::move(chosen),
      .runningFolder = program.parent_path().string(),
      .installedFolder = installedError ? std::string(VARDEL_INSTALLED_BIN_DIR) : installed.string(),
      .portableFolder = std::move(portableFolder),
      .xdgDataHome = environment("XDG_DATA_HOME"),
      .home = homeFolder(),
  });
}

bool makeFolderForSaving(const std::string& path) {
  fs::path made;
  for (const fs::path& part : normal(path)) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code error;
  return fs::is_directory(made, error);
}

}  // namespace vardel
