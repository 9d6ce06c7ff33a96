#pragma once
// The columns of the roster, one table for every output (terminal table, CSV, JSON, window):
// their names for --sort and JSON, their Chinese headers, how they sort and what they show.
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "roster/roster.h"

namespace vardel {

// Numbers sort highest first, ranks best first, other texts in byte order.
enum class ColumnOrder { Text, Number, Rank };

struct RosterColumn {
  const char* key;     // --sort name and JSON key ("triggers" is one JSON key for four columns)
  const char* header;  // GBK
  ColumnOrder order;
  Text (*cell)(const RosterRow& row);
  int trigger = -1;  // which trigger chance, for the four trigger columns
};

std::span<const RosterColumn> rosterColumns();
const RosterColumn* findRosterColumn(std::string_view key);
// The --sort names, for a message that lists them.
Text rosterColumnKeys();

// Stable: rows that compare equal keep the file's order. Rows without a value (a note, an
// empty box) come last whichever way the column sorts.
void sortRoster(std::vector<RosterRow>& rows, const RosterColumn& column);

inline constexpr const char* kDefaultSortColumn = "overall_score";

}  // namespace vardel
