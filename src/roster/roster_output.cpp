#include "roster/roster_output.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "roster/roster_columns.h"
#include "roster/terminal_text.h"
#include "text/gbk.h"

namespace vardel {

namespace {

constexpr const char* kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "-12.5", "1e3": a number a spreadsheet takes as a number, not as a formula.
bool isPlainNumber(std::string_view text) {
  std::size_t at = text[0] == '-' || text[0] == '+' ? 1 : 0;
  bool digits = false;
  while (at < text.size() && ((text[at] >= '0' && text[at] <= '9') || text[at] == '.')) {
    digits = digits || text[at] != '.';
    ++at;
  }
  if (digits && at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  }
  return digits && at == text.size();
}

// A file handed around a guild may hold a name such as "=HYPERLINK(...)"; a spreadsheet would
// run it. A leading apostrophe makes it plain text there.
Text defusedForSpreadsheet(const Text& text) {
  if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos) return text;
  if (isPlainNumber(text)) return text;
  Text defused = "'";
  return defused.append(text);
}

std::string csvField(const Text& text, OutputEncoding encoding) {
  // Line breaks and TABs are data a quoted field holds; other control bytes could drive the
  // terminal of whoever prints the file.
  std::string field = encodeText(escapeControlBytes(defusedForSpreadsheet(text), "\r\n\t"), encoding);
  if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

}  // namespace

std::string jsonString(const Text& text) {
  std::string json = "\"";
  for (unsigned char c : gbkToUtf8(text)) {
    switch (c) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\r': json += "\\r"; break;
      case '\n': json += "\\n"; break;
      case '\t': json += "\\t"; break;
      default:
        if (c < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", c);
          json += escape;
        } else {
          json += static_cast<char>(c);
        }
    }
  }
  return json + "\"";
}

std::string encodeText(const Text& gbk, OutputEncoding encoding) {
  return encoding == OutputEncoding::Gbk ? std::string(gbk) : gbkToUtf8(gbk);
}

void writeRosterCsv(std::ostream& out, const std::vector<RosterRow>& rows, OutputEncoding encoding) {
  const auto columns = rosterColumns();
  if (encoding == OutputEncoding::Utf8) out << kUtf8ByteOrderMark;
  // Each column's last cell and its field: rows one after another often hold the same texts
  // (heroes sharing an assessment), which then are not worked out again.
  struct LastCell {
    bool any = false;
    Text text;
    std::string field;
  };
  std::vector<LastCell> last(columns.size());
  std::string line;
  auto writeLine = [&](auto cellOf) {
    line.clear();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c) line += ',';
      Text text = cellOf(columns[c]);
      if (!last[c].any || text != last[c].text) {
        last[c].field = csvField(text, encoding);
        last[c].text = std::move(text);
        last[c].any = true;
      }
      line += last[c].field;
    }
    line += "\r\n";
    out << line;
  };
  writeLine([](const RosterColumn& column) { return Text(column.header); });
  for (const RosterRow& row : rows) writeLine([&](const RosterColumn& column) { return column.cell(row); });
}

void writeRosterJson(std::ostream& out, const std::vector<RosterRow>& rows) {
  out << '[';
  std::string json;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    json = r ? ",\n  {" : "\n  {";
    bool first = true;
    for (const RosterColumn& column : rosterColumns()) {
      if (column.trigger > 0) continue;
      json += first ? "" : ", ";
      first = false;
      if (column.trigger == 0) {
        json += "\"triggers\": [";
        for (std::size_t t = 0; t < rows[r].texts().triggers.size(); ++t) {
          if (t) json += ", ";
          json += jsonString(rows[r].texts().triggers[t]);
        }
        json += "]";
      } else {
        json.append("\"").append(column.key).append("\": ").append(jsonString(column.cell(rows[r])));
      }
    }
    json += "}";
    out << json;
  }
  out << (rows.empty() ? "]\n" : "\n]\n");
}

std::string rosterCsv(const std::vector<RosterRow>& rows, OutputEncoding encoding) {
  std::ostringstream csv;
  writeRosterCsv(csv, rows, encoding);
  return std::move(csv).str();
}

std::string rosterJson(const std::vector<RosterRow>& rows) {
  std::ostringstream json;
  writeRosterJson(json, rows);
  return std::move(json).str();
}

}  // namespace vardel
