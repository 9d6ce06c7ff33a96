#pragma once
// Runs a script of user actions against a planner and prints what the user would see.
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "planner/command_line.h"

namespace vardel {

// The shared options, and the script.
struct ScriptOptions : PlannerOptions {
  std::optional<std::string> scriptPath;  // standard input when absent
  bool help = false;                      // --help: print the usage and run nothing
  bool version = false;                   // --version: print the version and run nothing
};

// What --help prints.
std::string scriptUsage();

// Parses the command line (without the program name). Nothing when it is unusable; the reason
// is written to err.
std::optional<ScriptOptions> parseScriptOptions(const std::vector<std::string>& arguments, std::ostream& err);

// Exit status: 0 when the script ran to its end or the program ended, 2 for a line that is
// not a command (told on err with its line number; the lines before it have run).
int runScript(std::istream& script, std::ostream& out, std::ostream& err, const ScriptOptions& options);

// The TEXT argument of `type`, decoded: escapes, then UTF-8 to GBK.
std::string decodeTypedText(std::string_view argument);

}  // namespace vardel
