/*
 * Compares two roster rows column by column. compareRoster reads each column's cell for both
 * heroes and works out whether they differ, the signed difference for numbers, and which side is
 * better for numbers and ranks. The table writer and the JSON writer each render that list.
 */
#include "roster/roster_compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "roster/terminal_text.h"
#include "roster/window_texts.h"
#include "text/gbk.h"
#include "text/values.h"

namespace vardel {

namespace {

constexpr const char* kDiffers = "≠";

// The number a box shows; nothing for an empty box or a text that is no number.
std::optional<double> numberIn(const Text& text) {
  // The text counts as a number only if strtod reads something at its start after full-width
  // characters are folded. The value itself comes from TextToNumber on the unfolded text, and NaN
  // is refused.
  const Text folded = FoldFullWidth(text);
  char* end = nullptr;
  std::strtod(folded.c_str(), &end);
  if (end == folded.c_str()) return std::nullopt;
  const double number = TextToNumber(text);
  if (std::isnan(number)) return std::nullopt;
  return number;
}

// A title's place in the best-first list, so a smaller place is a better rank; a title not in the
// list has none.
std::optional<std::size_t> rankPlace(const Text& title) {
  const std::vector<Text>& titles = rankTitlesBestFirst();
  auto found = std::find(titles.begin(), titles.end(), title);
  if (found == titles.end()) return std::nullopt;
  return static_cast<std::size_t>(found - titles.begin());
}

}  // namespace

std::vector<CompareRow> compareRoster(const RosterRow& first, const RosterRow& second) {
  std::vector<CompareRow> rows;
  for (const RosterColumn& column : rosterColumns()) {
    if (std::string_view(column.key) == "name") continue;
    CompareRow row;
    row.column = &column;
    row.first = column.cell(first);
    row.second = column.cell(second);
    // Plain text comparison, replaced below by NumNe when both cells are numbers.
    row.differs = row.first != row.second;
    if (column.order == ColumnOrder::Number) {
      const std::optional<double> a = numberIn(row.first), b = numberIn(row.second);
      if (a && b) {
        const double difference = *b - *a;
        row.differs = NumNe(*a, *b);
        // A plus appears only for a positive difference, and a difference NumEq holds equal to
        // zero is written as 0. First 12 and second 23 give "+11"; the other way round they give
        // "-11".
        row.difference = (NumGt(difference, 0) ? "+" : "") + NumberToText(NumEq(difference, 0) ? 0.0 : difference);
        if (row.differs) row.better = *a > *b ? Better::First : Better::Second;
      }
    } else if (column.order == ColumnOrder::Rank) {
      const std::optional<std::size_t> a = rankPlace(row.first), b = rankPlace(row.second);
      // Equal or unknown ranks leave Neither.
      if (a && b && *a != *b) row.better = *a < *b ? Better::First : Better::Second;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string compareTable(const RosterRow& first, const RosterRow& second, OutputEncoding encoding) {
  std::vector<std::array<Text, 4>> cells;
  cells.push_back({rosterColumns()[0].header, tableCellText(first.name), tableCellText(second.name), "差"});
  for (const CompareRow& row : compareRoster(first, second)) {
    Text mark = row.difference.empty() && row.differs ? Text(kDiffers) : row.difference;
    cells.push_back({row.column->header, tableCellText(row.first), tableCellText(row.second), mark});
  }
  // Each column is as wide as its widest cell. Every cell but the last is padded to that width
  // plus two spaces, and the trailing spaces of each line are cut.
  std::array<std::size_t, 4> widths{};
  for (const auto& line : cells)
    for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], displayWidth(line[c]));
  std::string table;
  for (const auto& line : cells) {
    Text text;
    for (std::size_t c = 0; c < line.size(); ++c) {
      text += line[c];
      if (c + 1 < line.size()) text += Text(widths[c] - displayWidth(line[c]) + 2, ' ');
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    table += encodeText(text, encoding) + "\n";
  }
  return table;
}

std::string compareJson(const RosterRow& first, const RosterRow& second) {
  std::string json =
      "{\"first\": " + jsonString(first.name) + ", \"second\": " + jsonString(second.name) + ", \"rows\": [";
  bool firstRow = true;
  for (const CompareRow& row : compareRoster(first, second)) {
    json += firstRow ? "\n  {" : ",\n  {";
    firstRow = false;
    const char* better = row.better == Better::First ? "first" : row.better == Better::Second ? "second" : "";
    json += "\"key\": \"" + std::string(row.column->key) + "\", \"header\": " + jsonString(row.column->header) +
            ", \"first\": " + jsonString(row.first) + ", \"second\": " + jsonString(row.second) +
            ", \"difference\": " + jsonString(row.difference) + ", \"differs\": " + (row.differs ? "true" : "false") +
            ", \"better\": \"" + better + "\"}";
  }
  return json + "\n]}\n";
}

}  // namespace vardel
