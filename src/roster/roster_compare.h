#pragma once
// Two heroes of the roster side by side: every roster column of both, for numbers the signed
// difference, texts that differ marked, and which of the two values is the better one.
#include <string>
#include <vector>

#include "roster/roster.h"
#include "roster/roster_columns.h"
#include "roster/roster_output.h"

namespace vardel {

// Which hero a row favours: numbers the higher, ranks the better title; texts neither, and
// neither where one of the two has no value.
enum class Better { Neither, First, Second };

struct CompareRow {
  const RosterColumn* column;
  Text first;       // the first hero's value
  Text second;      // the second hero's
  Text difference;  // numbers: second minus first, signed ("+11", "-2.5", "0"); else empty
  bool differs = false;
  Better better = Better::Neither;
};

// One row per roster column but the name, in the roster's column order.
std::vector<CompareRow> compareRoster(const RosterRow& first, const RosterRow& second);

// A table for a terminal: the names on top, a row per column, the difference last; a text
// that differs has "≠" where a number has its difference.
std::string compareTable(const RosterRow& first, const RosterRow& second, OutputEncoding encoding);

// {"first": NAME, "second": NAME, "rows": [{"key", "header", "first", "second", "difference",
// "differs", "better"}...]}; "better" is "first", "second" or "".
std::string compareJson(const RosterRow& first, const RosterRow& second);

}  // namespace vardel
