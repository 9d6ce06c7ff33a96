#pragma once
// The roster as a terminal shows it: numbers with two decimals and, where the terminal is
// narrower than the whole table, only the columns that fit, the most needed first.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "roster/roster.h"
#include "roster/roster_output.h"

namespace vardel {

// Columns padded to the widest cell in display cells (a Chinese character takes two), line
// breaks inside a cell shown as spaces. With a width (display cells a line may take; 0 for
// no limit) the columns that do not fit are left out, the note is cut to the room left, and a
// last line says how many columns are not shown.
std::string rosterTerminalTable(const std::vector<RosterRow>& rows, OutputEncoding encoding, std::size_t width);
// The same table written line by line.
void writeRosterTerminalTable(std::ostream& out, const std::vector<RosterRow>& rows, OutputEncoding encoding,
                              std::size_t width);

// The width of the terminal the table goes to: $COLUMNS, else the terminal on standard
// output; 0 when the output goes elsewhere (a file, a pipe).
std::size_t terminalWidth();

}  // namespace vardel
