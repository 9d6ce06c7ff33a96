// vardel-script: runs the planner without a screen, from a script of user actions.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "planner/command_line.h"
#include "script/script_network.h"
#include "script/script_runner.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under Node the C library takes standard output for a terminal whatever it is, so every line
// would be a call into JavaScript and a write of its own; it is gathered unless it really is one.
EM_JS(int, standardOutputIsTerminal, (), { return require('tty').isatty(1) ? 1 : 0; });
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  if (!standardOutputIsTerminal()) std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
#endif
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::optional<vardel::ScriptOptions> options = vardel::parseScriptOptions(arguments, std::cerr);
  if (!options) return 2;
  if (options->help || options->version) {
    std::cout << (options->help ? vardel::scriptUsage() : vardel::versionLine("vardel-script"));
    return 0;
  }
  if (!vardel::script_network::available() && (options->online || options->updateServer || options->smtpServer)) {
    std::cerr << "vardel-script: this build has no network: --online, --update-server and --smtp need the native "
                 "vardel-script\n";
    return 2;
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
