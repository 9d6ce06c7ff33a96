#include "roster/terminal_table.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

#include "roster/roster_columns.h"
#include "roster/terminal_text.h"
#include "roster/two_decimals.h"
#include "text/gbk.h"

namespace vardel {

namespace {

constexpr std::size_t kColumnGap = 2;
// A note cut shorter than this says too little to be worth its column.
constexpr std::size_t kShortestNote = 12;
constexpr const char* kCutMark = "...";
constexpr const char* kNoteKey = "note";

// Which columns a narrow terminal keeps, the most needed first. The note, which explains a
// row without values, comes after these and takes what room is left, cut if need be; the
// columns after it fill what room the note leaves.
constexpr const char* kBeforeNote[] = {"name",   "overall_score",    "school", "rank",
                                       "growth", "overall_strength", "level",  "job"};
constexpr const char* kAfterNote[] = {"point_reset",   "score_limin",     "score_lisu",
                                      "score_minsu",   "score_shuitong",  "trigger_combo",
                                      "trigger_parry", "trigger_counter", "trigger_block"};

// The longest start of the text that takes at most width cells, cut between characters.
Text cutToWidth(const Text& text, std::size_t width) {
  std::size_t used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = std::max<std::size_t>(gbkCharLength(std::string_view(text).substr(at)), 1);
    const std::size_t cells = length == 2 ? 2 : 1;
    if (used + cells > width) break;
    used += cells;
    at += length;
  }
  return text.substr(0, at);
}

struct ShownColumn {
  const RosterColumn* column = nullptr;
  std::size_t width = 0;  // of its widest cell, header included
  bool shown = false;
  std::optional<std::size_t> cutTo;  // the note's room, when the note is cut
  // The last cell worked out: rows one after another often hold the same texts (heroes
  // sharing an assessment), which then are not worked out again.
  Text lastText;
  Text lastCell;
  std::size_t lastWidth = 0;
  bool any = false;

  const Text& cell(const RosterRow& row) {
    Text text = column->cell(row);
    if (any && text == lastText) return lastCell;
    // A name from a file handed around may hold ESC or BEL: shown, not obeyed by the terminal.
    const Text line = tableCellText(text);
    lastCell = column->order == ColumnOrder::Number ? twoDecimals(line) : line;
    lastWidth = displayWidth(lastCell);
    lastText = std::move(text);
    any = true;
    return lastCell;
  }
  std::size_t cellWidth(const RosterRow& row) {
    cell(row);
    return lastWidth;
  }
};

}  // namespace

void writeRosterTerminalTable(std::ostream& out, const std::vector<RosterRow>& rows, OutputEncoding encoding,
                              std::size_t width) {
  // Two passes over the rows, one for the widths and one for the lines, so that a roster of a
  // million rows never holds its cells all at once.
  const auto columns = rosterColumns();
  std::vector<ShownColumn> shown;
  for (const RosterColumn& column : columns) {
    ShownColumn entry;
    entry.column = &column;
    entry.width = displayWidth(column.header);
    shown.push_back(std::move(entry));
  }
  for (const RosterRow& row : rows) {
    for (ShownColumn& entry : shown) entry.width = std::max(entry.width, entry.cellWidth(row));
  }

  if (width == 0) {
    for (ShownColumn& entry : shown) entry.shown = true;
  } else {
    std::size_t room = width;
    auto entryOf = [&](std::string_view key) -> ShownColumn& {
      return *std::find_if(shown.begin(), shown.end(), [&](const ShownColumn& e) { return key == e.column->key; });
    };
    auto take = [&](ShownColumn& entry, std::size_t cells) {
      const std::size_t needed = cells + kColumnGap;
      if (needed > room) return false;
      room -= needed;
      entry.shown = true;
      return true;
    };
    // The name is shown whatever its width: a row means nothing without it.
    ShownColumn& name = entryOf(kBeforeNote[0]);
    name.shown = true;
    room -= std::min(room, name.width);
    for (const char* key : kBeforeNote) {
      if (!entryOf(key).shown) take(entryOf(key), entryOf(key).width);
    }
    ShownColumn& note = entryOf(kNoteKey);
    if (!take(note, note.width) && room >= kShortestNote + kColumnGap) {
      note.cutTo = room - kColumnGap;
      take(note, *note.cutTo);
    }
    for (const char* key : kAfterNote) take(entryOf(key), entryOf(key).width);
  }

  auto writeLine = [&](auto cellOf) {
    Text text;
    std::size_t pad = 0;
    for (ShownColumn& entry : shown) {
      if (!entry.shown) continue;
      Text cell = cellOf(entry);
      if (entry.cutTo && displayWidth(cell) > *entry.cutTo)
        cell = cutToWidth(cell, *entry.cutTo - displayWidth(kCutMark)) + kCutMark;
      text += Text(pad, ' ') + cell;
      pad = std::min(entry.width, entry.cutTo.value_or(entry.width)) - displayWidth(cell) + kColumnGap;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << encodeText(text, encoding) << '\n';
  };
  writeLine([](const ShownColumn& entry) { return Text(entry.column->header); });
  for (const RosterRow& row : rows) writeLine([&](ShownColumn& entry) { return entry.cell(row); });
  const auto left = std::count_if(shown.begin(), shown.end(), [](const ShownColumn& e) { return !e.shown; });
  if (left > 0) out << encodeText("（另有" + std::to_string(left) + "列未显示，--wide 显示全部列）", encoding) << '\n';
}

std::string rosterTerminalTable(const std::vector<RosterRow>& rows, OutputEncoding encoding, std::size_t width) {
  std::ostringstream table;
  writeRosterTerminalTable(table, rows, encoding, width);
  return std::move(table).str();
}

std::size_t terminalWidth() {
  if (const char* columns = std::getenv("COLUMNS")) {
    std::size_t value = 0;
    const std::string_view text = columns;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && value > 0) return value;
  }
  winsize size{};
  if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 0;
}

}  // namespace vardel
