#pragma once
// The command line of both programs: the options they share are read one way, here.
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "planner/planner.h"

namespace vardel {

struct PlannerOptions {
  // --dir: the folder of vardel.sch and the guild plan files; otherwise each program's own
  // rule decides.
  std::optional<std::string> directory;
  bool online = false;  // reachability taken as given, never tested
  std::optional<std::string> updateServer;
  std::optional<std::string> smtpServer;  // HOST:PORT
};

enum class OptionRead { Taken, NotShared, Unusable };

// Reads the shared option at arguments[at]; an option with a value moves `at` onto it.
// NotShared: the word is none of them. Unusable: the reason is on err after "PROGRAM: ".
OptionRead readSharedOption(const std::vector<std::string>& arguments, std::size_t& at, PlannerOptions& options,
                            std::string_view program, std::ostream& err);

// The planner as the options ask for it; the built-in addresses where they say nothing.
PlannerSettings plannerSettings(const PlannerOptions& options);

// The windowed program's command line: the shared options, --help and --version.
struct WindowOptions {
  PlannerOptions planner;
  bool help = false;
  bool version = false;
};

// Nothing when the command line is unusable; the reason and the usage are on err.
std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& arguments, std::ostream& err);
// What --help prints.
std::string windowUsage();
// The program's version, as the package and the window's title carry it ("5.0").
std::string programVersion();
// What --version of the named program prints: its name and version on one line.
std::string versionLine(std::string_view program);
// What the window's --version prints: the version line, with the number the update check
// compares against the published one in brackets.
std::string windowVersion();

}  // namespace vardel
