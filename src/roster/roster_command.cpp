/*
 * Runs vardel-roster from a list of arguments and two streams. The arguments are parsed into
 * RosterOptions and checked against each other, then one path is taken: the window, the advice,
 * the code, the comparison of heroes found by name, or else the whole roster read, sorted, cut to
 * --top and written as a table, CSV or JSON. Each failure is a message on err and a status: 2 for
 * the command line, 1 for the file or a hero.
 */
#include "roster/roster_command.h"

#include <algorithm>
#include <cctype>

#include "ini/profile_syntax.h"
#include "planner/command_line.h"
#include "roster/advice.h"
#include "roster/roster_code.h"
#include "roster/roster_compare.h"
#include "roster/terminal_table.h"
#include "text/gbk.h"

namespace vardel {

namespace {

// Printed alone for --help, and after every message about an unusable command line.
constexpr const char* kUsage =
    "usage: vardel-roster [--dir DIR] [--sort COLUMN] [--csv|--json] [--encoding utf-8|gbk]\n"
    "                     [--advise NAME] [--top N] [--code NAME] [--compare NAME NAME] [--wide]\n"
    "                     [--window] [--help] [--version]\n";

std::string lowerCase(std::string text) {
  // The cast keeps GBK bytes above 0x7F from reaching tolower as negative values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool isCount(const std::string& text) {
  // At most nine digits, so std::stoul on it cannot overflow. An empty text, a sign or an exponent
  // is refused, and "007" counts as 7.
  return !text.empty() && text.size() <= 9 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Returns the status it is given, so a caller writes the message and returns in one statement.
int failed(std::ostream& err, const std::string& message, int status) {
  err << "vardel-roster: " << message << "\n";
  return status;
}

// The row a load of this name (UTF-8 as given) reaches, or nullopt with the reason told.
std::optional<RosterRow> findHero(const ProfileFile& file, const RosterOptions& options, const std::string& name,
                                  std::ostream& err) {
  // Names are compared as GBK after folding case, and the first matching row decides: a row
  // without a hero ends the search with its note, even if a later row of the same name has one.
  const std::string folded = profile::foldCase(utf8ToGbk(name));
  for (RosterRow& row : listRoster(file)) {
    if (profile::foldCase(row.name) != folded) continue;
    if (!row.hero) {
      failed(err, name + ": " + gbkToUtf8(row.note()), 1);
      return std::nullopt;
    }
    return std::move(row);
  }
  failed(err, "no hero named " + name + " in " + rosterFilePath(options.directory), 1);
  return std::nullopt;
}

int printCode(const ProfileFile& file, const RosterOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<RosterRow> row = findHero(file, options, *options.code, err);
  if (!row) return 1;
  // The row's own GBK name is typed, not the UTF-8 text the user gave.
  std::optional<std::string> code = rosterHeroCode(file, options.directory, row->name);
  if (!code) return failed(err, *options.code + ": the hero's values are too long for a code", 1);
  out << *code << "\n";
  return 0;
}

int printComparison(const ProfileFile& file, const RosterOptions& options, std::ostream& out, std::ostream& err) {
  // Both heroes are found before either is assessed, and the second name is not looked up once the
  // first fails, so only one message is written.
  std::optional<RosterRow> first = findHero(file, options, options.compare->first, err);
  if (!first) return 1;
  std::optional<RosterRow> second = findHero(file, options, options.compare->second, err);
  if (!second) return 1;
  assessRosterRow(*first, file, options.directory);
  assessRosterRow(*second, file, options.directory);
  // CSV never reaches here, since the parser refuses it with --compare.
  out << (options.format == RosterFormat::Json ? compareJson(*first, *second)
                                               : compareTable(*first, *second, options.encoding));
  return 0;
}

int printAdvice(const ProfileFile& file, const RosterOptions& options, std::ostream& out, std::ostream& err) {
  std::optional<RosterRow> found = findHero(file, options, *options.advise, err);
  if (!found) return 1;
  const RosterRow& row = *found;
  Advice advice = adviseHero(file, options.directory, row.name);
  out << encodeText(row.name + ": " + describeSaved(advice.saved), options.encoding) << "\n";
  // --top caps the changes shown, and without it all are. With five changes and --top 3, three are
  // printed; with --top 0 none are, yet the line below is still skipped because changes exist.
  std::size_t shown = std::min(advice.changes.size(), options.top.value_or(advice.changes.size()));
  for (std::size_t i = 0; i < shown; ++i)
    out << encodeText(describeChange(advice, advice.changes[i]), options.encoding) << "\n";
  if (advice.changes.empty())
    out << encodeText("没有哪一步能提高综合得分、流派得分或流派级别", options.encoding) << "\n";
  return 0;
}

}  // namespace

std::optional<RosterOptions> parseRosterOptions(const std::vector<std::string>& arguments,
                                                const std::string& defaultDirectory, std::ostream& err) {
  // Defaults come first. An option given twice keeps its last value, except --csv against --json,
  // which is refused.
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
    if (option == "--compare") {
      // Two names must follow: for the arguments --compare A, i is 0 and the size is 2, so 2 >= 2
      // refuses it.
      if (i + 2 >= arguments.size()) return unusable("--compare needs two heroes' names");
      options.compare = std::pair{arguments[i + 1], arguments[i + 2]};
      i += 2;
      if (options.compare->first.empty() || options.compare->second.empty())
        return unusable("--compare needs two heroes' names");
      continue;
    }
    // The argument after one of these is always taken as its value, even one starting with --, so
    // "--dir --csv" names a folder called --csv.
    const bool takesValue = option == "--dir" || option == "--sort" || option == "--encoding" || option == "--advise" ||
                            option == "--top" || option == "--code";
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
    } else if (option == "--code") {
      if (value.empty()) return unusable("--code needs a hero's name");
      options.code = value;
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
  // Conflicts are checked after the loop, so the order of options on the line does not matter.
  if (options.format == RosterFormat::Json && options.encoding == OutputEncoding::Gbk)
    return unusable("--encoding gbk: JSON is always UTF-8");
  if (options.advise && formatGiven) return unusable("--advise prints text: no --csv or --json with it");
  if (options.compare && (options.advise || options.code || options.top || options.format == RosterFormat::Csv))
    return unusable("--compare prints two heroes side by side: no --advise, --code, --top or --csv with it");
  if (options.code && (options.advise || formatGiven || options.top))
    return unusable("--code prints one hero's code: no --advise, --csv, --json or --top with it");
  if (options.window && (options.advise || formatGiven || options.top || options.code || options.compare))
    return unusable("--window takes only --dir and --sort");
  return options;
}

int runRosterCommand(const std::vector<std::string>& arguments, const std::string& defaultDirectory, std::ostream& out,
                     std::ostream& err, const RosterWindowOpener& openWindow) {
  // --help and --version are looked for before parsing, so anywhere on the line they win over any
  // other argument, even an unusable one; --help is checked first.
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
    // With no opener given, --window fails with status 2 before any file is read.
    if (!openWindow) return failed(err, "--window: this build has no window", 2);
    return openWindow(*options);
  }

  std::string reason;
  std::optional<ProfileFile> file = readRosterFile(options->directory, reason);
  if (!file) return failed(err, "cannot read " + rosterFilePath(options->directory) + ": " + reason, 1);
  // At most one of these is set, since the parser refuses them together, and each works on the
  // file already read.
  if (options->advise) return printAdvice(*file, *options, out, err);
  if (options->code) return printCode(*file, *options, out, err);
  if (options->compare) return printComparison(*file, *options, out, err);

  std::vector<RosterRow> rows = readRoster(*file, options->directory);
  // The count of unlisted sections is no row of the file: it stays last, whatever the order.
  std::optional<RosterRow> unlisted;
  // Only the last row is looked at: the unlisted count is taken out so that the sort and --top
  // neither move nor drop it.
  if (!rows.empty() && rows.back().unlistedSections > 0) {
    unlisted = std::move(rows.back());
    rows.pop_back();
  }
  sortRoster(rows, *options->sort);
  // The cut comes after sorting, so --top keeps the first N in the chosen order. With 10 rows,
  // --top 3 and an unlisted count, four rows are written.
  if (options->top && *options->top < rows.size()) rows.resize(*options->top);
  if (unlisted) rows.push_back(std::move(*unlisted));
  switch (options->format) {
    case RosterFormat::Table:
      // --wide passes 0 in place of the terminal's width.
      writeRosterTerminalTable(out, rows, options->encoding, options->wide ? 0 : terminalWidth());
      break;
    case RosterFormat::Csv: writeRosterCsv(out, rows, options->encoding); break;
    case RosterFormat::Json: writeRosterJson(out, rows); break;
  }
  return 0;
}

}  // namespace vardel
