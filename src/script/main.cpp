// vardel-script: runs the planner without a screen, from a script of user actions.
#include <fstream>
#include <iostream>

#include "planner/command_line.h"
#include "script/script_runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<vardel::ScriptOptions> options = vardel::parseScriptOptions(arguments, std::cerr);
  if (!options) return 2;
  if (options->help || options->version) {
    std::cout << (options->help ? vardel::scriptUsage() : vardel::versionLine("vardel-script"));
    return 0;
  }
  if (options->scriptPath) {
    std::ifstream script(*options->scriptPath, std::ios::binary);
    if (!script) {
      std::cerr << "vardel-script: cannot read " << *options->scriptPath << "\n";
      return 2;
    }
    return vardel::runScript(script, std::cout, std::cerr, *options);
  }
  return vardel::runScript(std::cin, std::cout, std::cerr, *options);
}
