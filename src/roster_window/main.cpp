// vardel-roster: every saved hero assessed and compared, the advice for one of them, or
// (--window) the same in a window.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "roster_window/window_opener.h"

namespace {

// The planner keeps its heroes beside its program file, and vardel-roster is installed
// beside the planner.
std::string programDirectory() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : program.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  return vardel::runRosterCommand(arguments, programDirectory(), std::cout, std::cerr, vardel::rosterWindowOpener());
}
