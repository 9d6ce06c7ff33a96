// vardel-roster: every saved hero assessed and compared, the advice for one of them, or
// (--window) the same in a window.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "form/program_folder.h"
#include "roster_window/window_opener.h"

namespace {

// vardel-roster is installed beside the planner and reads the heroes where the planner keeps
// them: beside the program file, or in the player's data folder when installed.
std::string programDirectory() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::string own = error ? std::string(".") : program.parent_path().string();
  return vardel::programFolderOfThisProcess(std::nullopt, own).path;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return vardel::runRosterCommand(arguments, programDirectory(), std::cout, std::cerr, vardel::rosterWindowOpener());
}
