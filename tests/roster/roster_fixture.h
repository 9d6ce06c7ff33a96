#pragma once
// The roster's fixture file (heroes.sch) in a folder of its own, and the same hero assessed
// through vardel-script, click by click, for comparison.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "script/script_runner.h"
#include "support/temp_dir.h"
#include "text/text.h"

namespace vardel::testing {

namespace fs = std::filesystem;

// A folder holding a read-only copy of the fixture as vardel.sch.
class RosterFolder {
 public:
  RosterFolder() {
    fs::copy_file(fs::path(VARDEL_SOURCE_DIR) / "tests" / "roster" / "heroes.sch", folder_ / "vardel.sch");
    ::chmod((folder_ / "vardel.sch").c_str(), 0444);
  }
  std::string path() const { return folder_.string(); }
  std::string file() const { return (folder_ / "vardel.sch").string(); }

 private:
  TempDir temp_;
  fs::path folder_ = temp_.path();
};

// Any text, byte for byte, as the TEXT of a script's `type`.
inline std::string scriptText(const Text& gbk) {
  std::string text;
  for (unsigned char c : gbk) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", c);
    text += c >= 0x80 || c < 0x20 || c == '\\' ? std::string(escape) : std::string(1, static_cast<char>(c));
  }
  return text;
}

// The output of a script run in-process against the folder.
inline std::vector<std::string> runScriptLines(const std::string& script, const std::string& folder) {
  std::istringstream in(script);
  std::ostringstream out, err;
  ScriptOptions options;
  options.directory = folder;
  EXPECT_EQ(runScript(in, out, err, options), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream output(out.str());
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  return lines;
}

// The quoted text of `show CONTROL` in the output: `"…"` as the driver prints it.
inline std::string shownText(const std::vector<std::string>& lines, const std::string& control) {
  const std::string start = control + " text=";
  for (const std::string& line : lines) {
    if (line.rfind(start, 0) != 0) continue;
    std::size_t end = line.rfind(" visible=");
    return line.substr(start.size(), end - start.size());
  }
  ADD_FAILURE() << "no line for " << control;
  return {};
}

// The quoted texts of the message boxes, in order.
inline std::vector<std::string> shownMessages(const std::vector<std::string>& lines) {
  std::vector<std::string> messages;
  for (const std::string& line : lines)
    if (line.rfind("message ", 0) == 0) messages.push_back(line.substr(line.find("\" \"") + 2));
  return messages;
}

}  // namespace vardel::testing

namespace vardel::testing {

// RFC 4180 records: fields split at commas, quoted fields may hold commas, doubled quotes and
// line breaks; records end at CR LF.
inline std::vector<std::vector<std::string>> readCsv(const std::string& text) {
  std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    std::string& field = records.back().back();
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      records.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      records.emplace_back(1);
      ++i;
    } else {
      field += c;
    }
  }
  if (records.back().size() == 1 && records.back()[0].empty()) records.pop_back();
  return records;
}

}  // namespace vardel::testing
