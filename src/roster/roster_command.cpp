#include "roster/roster_command.h"

#include <algorithm>
#include <cctype>

#include "ini/profile_syntax.h"
#include "planner/command_line.h"
#include "roster/advice.h"
#include "roster/terminal_table.h"
#include "text/gbk.h"

namespace vardel {

namespace {

constexpr const char* kUsage =
    "usage: vardel-roster [--dir DIR] [--sort COLUMN] [--csv|--json] [--encoding utf-8|gbk]\n"
    "                     [--advise NAME] [--top N] [--wide] [--window] [--help] [--version]\n";

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool isCount(const std::string& text) {
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

int failed(std::ostream& err, const std::string& message, int status) {
  err << "vardel-roster: " << message << "\n";
  return status;
}

int printAdvice(const ProfileFile& file, const RosterOptions& options, std::ostream& out, std::ostream& err) {
  const Text wanted = Utf8ToGbk(*options.advise);
  const std::string folded = profile::foldCase(wanted);
  for (const RosterRow& row : listRoster(file)) {
    if (profile::foldCase(row.name) != folded) continue;
    if (!row.hero) return failed(err, *options.advise + ": " + GbkToUtf8(row.note), 1);
    Advice advice = adviseHero(file, options.directory, row.name);
    out << encodeText(row.name + ": " + describeSaved(advice.saved), options.encoding) << "\n";
    std::size_t shown = std::min(advice.changes.size(), options.top.value_or(advice.changes.size()));
    for (std::size_t i = 0; i < shown; ++i)
      out << encodeText(describeChange(advice, advice.changes[i]), options.encoding) << "\n";
    if (advice.changes.empty())
      out << encodeText("没有哪一步能提高综合得分、流派得分或流派级别", options.encoding) << "\n";
    return 0;
  }
  return failed(err, "no hero named " + *options.advise + " in " + rosterFilePath(options.directory), 1);
}

}  // namespace

std::optional<RosterOptions> parseRosterOptions(const std::vector<std::string>& arguments,
                                                const std::string& defaultDirectory, std::ostream& err) {
  RosterOptions options;
  options.directory = defaultDirectory;
  options.sort = findRosterColumn(kDefaultSortColumn);
  bool formatGiven = false;
  auto unusable = [&](const std::string& message) -> std::optional<RosterOptions> {
    err << "vardel-roster: " << message << "\n" << kUsage;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool takesValue =
        option == "--dir" || option == "--sort" || option == "--encoding" || option == "--advise" || option == "--top";
    if (takesValue && i + 1 >= arguments.size()) return unusable(option + " needs a value");
    const std::string value = takesValue ? arguments[++i] : std::string();
    if (option == "--dir") {
      options.directory = value;
    } else if (option == "--sort") {
      options.sort = findRosterColumn(value);
      if (!options.sort) return unusable("--sort: no column " + value + " (columns: " + rosterColumnKeys() + ")");
    } else if (option == "--csv" || option == "--json") {
      RosterFormat format = option == "--csv" ? RosterFormat::Csv : RosterFormat::Json;
      if (formatGiven && options.format != format) return unusable("--csv and --json exclude each other");
      options.format = format;
      formatGiven = true;
    } else if (option == "--encoding") {
      std::string name = lowerCase(value);
      if (name == "utf-8" || name == "utf8")
        options.encoding = OutputEncoding::Utf8;
      else if (name == "gbk")
        options.encoding = OutputEncoding::Gbk;
      else
        return unusable("--encoding: " + value + " is neither utf-8 nor gbk");
    } else if (option == "--advise") {
      if (value.empty()) return unusable("--advise needs a hero's name");
      options.advise = value;
    } else if (option == "--top") {
      if (!isCount(value)) return unusable("--top: " + value + " is not a number of rows");
      options.top = std::stoul(value);
    } else if (option == "--wide") {
      options.wide = true;
    } else if (option == "--window") {
      options.window = true;
    } else {
      return unusable("unknown option " + option);
    }
  }
  if (options.format == RosterFormat::Json && options.encoding == OutputEncoding::Gbk)
    return unusable("--encoding gbk: JSON is always UTF-8");
  if (options.advise && formatGiven) return unusable("--advise prints text: no --csv or --json with it");
  if (options.window && (options.advise || formatGiven || options.top))
    return unusable("--window takes only --dir and --sort");
  return options;
}

int runRosterCommand(const std::vector<std::string>& arguments, const std::string& defaultDirectory, std::ostream& out,
                     std::ostream& err, const RosterWindowOpener& openWindow) {
  if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end()) {
    out << kUsage;
    return 0;
  }
  if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end()) {
    out << versionLine("vardel-roster");
    return 0;
  }
  std::optional<RosterOptions> options = parseRosterOptions(arguments, defaultDirectory, err);
  if (!options) return 2;
  if (options->window) {
    if (!openWindow) return failed(err, "--window: this build has no window", 2);
    return openWindow(*options);
  }

  std::string reason;
  std::optional<ProfileFile> file = readRosterFile(options->directory, reason);
  if (!file) return failed(err, "cannot read " + rosterFilePath(options->directory) + ": " + reason, 1);
  if (options->advise) return printAdvice(*file, *options, out, err);

  std::vector<RosterRow> rows = readRoster(*file, options->directory);
  sortRoster(rows, *options->sort);
  if (options->top && *options->top < rows.size()) rows.resize(*options->top);
  switch (options->format) {
    case RosterFormat::Table:
      out << rosterTerminalTable(rows, options->encoding, options->wide ? 0 : terminalWidth());
      break;
    case RosterFormat::Csv: out << rosterCsv(rows, options->encoding); break;
    case RosterFormat::Json: out << rosterJson(rows); break;
  }
  return 0;
}

}  // namespace vardel
