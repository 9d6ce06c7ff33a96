#pragma once
// The roster written out for other programs: CSV for spreadsheet programs, JSON for the rest
// (the table for a terminal is terminal_table.h's). Texts are GBK inside and leave in the
// encoding asked for.
#include <ostream>
#include <string>
#include <vector>

#include "roster/roster.h"

namespace vardel {

enum class OutputEncoding { Utf8, Gbk };

std::string encodeText(const Text& gbk, OutputEncoding encoding);

// A JSON string of the text in UTF-8, control characters escaped.
std::string jsonString(const Text& text);

// RFC 4180: a header line, CR LF line ends, fields with a comma, quote or line break in
// quotes. UTF-8 begins with a byte-order mark, so that spreadsheet programs take it for UTF-8.
// A text cell that a spreadsheet would run as a formula (=, +, -, @ ...) gets a leading "'".
std::string rosterCsv(const std::vector<RosterRow>& rows, OutputEncoding encoding);

// An array with one object per row; every value is the window's text as a string, "triggers"
// an array of the four chances.
std::string rosterJson(const std::vector<RosterRow>& rows);

// The same, written row by row: a roster of a million rows is never one string.
void writeRosterCsv(std::ostream& out, const std::vector<RosterRow>& rows, OutputEncoding encoding);
void writeRosterJson(std::ostream& out, const std::vector<RosterRow>& rows);

}  // namespace vardel
