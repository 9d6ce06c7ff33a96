#pragma once
// vardel-roster: every hero of the planner's configuration file assessed and compared, or
// the advice for one of them. The streams are passed in, so tests run it in-process.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "roster/roster_columns.h"
#include "roster/roster_output.h"

namespace vardel {

enum class RosterFormat { Table, Csv, Json };

struct RosterOptions {
  std::string directory;  // the planner's folder
  const RosterColumn* sort = nullptr;
  RosterFormat format = RosterFormat::Table;
  OutputEncoding encoding = OutputEncoding::Utf8;
  std::optional<std::string> advise;  // the hero's name, UTF-8 as given
  std::optional<std::size_t> top;
  std::optional<std::string> code;                             // the hero whose code to print, UTF-8 as given
  std::optional<std::pair<std::string, std::string>> compare;  // two heroes side by side
  bool wide = false;                                           // the table with every column, however wide the terminal
  bool window = false;
};

// Parses the command line (without the program name); the folder defaults to
// defaultDirectory. nullopt when it is unusable, with a message naming the option on err.
std::optional<RosterOptions> parseRosterOptions(const std::vector<std::string>& arguments,
                                                const std::string& defaultDirectory, std::ostream& err);

// Opens the roster window and returns its exit status.
using RosterWindowOpener = std::function<int(const RosterOptions&)>;

// Exit status: 0 on success, 2 for an unusable command line, 1 when the file cannot be read or
// the hero to advise is not in it. A missing file is an empty roster.
int runRosterCommand(const std::vector<std::string>& arguments, const std::string& defaultDirectory, std::ostream& out,
                     std::ostream& err, const RosterWindowOpener& openWindow = {});

}  // namespace vardel
