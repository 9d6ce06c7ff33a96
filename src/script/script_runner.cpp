/*
 * Drives a planner from a script of commands. runScript reads line by line and hands each command
 * to a Session, which owns the platform, the planner and a printer of window events. Session::run
 * splits a line into command and argument, turns UTF-8 names into GBK window and control targets,
 * and calls the player actions, printing an "ignored" line when an action is refused. The first
 * line that cannot run throws ScriptError; runScript reports it with its line number and returns
 * 2.
 */
#include "script/script_runner.h"

#include <fstream>
#include <sstream>

#include "hero/hero_code.h"
#include "planner/planner.h"
#include "planner/player_actions.h"
#include "script/output_format.h"
#include "script/script_platform.h"
#include "text/gbk.h"

namespace vardel {

namespace {

// Prints windows opening and closing the moment it happens.
class WindowEventPrinter : public FormObserver {
 public:
  explicit WindowEventPrinter(std::ostream& out) : out_(out) {}
  // Window names are GBK inside the program and go out as UTF-8.
  void windowOpened(const Text& window) override { out_ << "opened " << gbkToUtf8(window) << "\n"; }
  void windowClosed(const Text& window) override { out_ << "closed " << gbkToUtf8(window) << "\n"; }

 private:
  std::ostream& out_;
};

// Thrown by Session for a line it cannot run; runScript turns it into the error message and status
// 2.
struct ScriptError {
  std::string message;
};

struct Target {
  Text window;
  Text control;  // empty: the window itself
};

// The value of one hexadecimal digit of either case, -1 for any other character; decodeTypedText
// uses it for \xHH.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Session {
 public:
  // The members are built in declaration order, so platform_ exists before planner_ takes it. The
  // printer is registered before start, so a window that start opens is printed too.
  Session(std::ostream& out, const ScriptOptions& options)
      : out_(out),
        platform_(out, options.directory, options.online),
        planner_(platform_, plannerSettings(options)),
        printer_(out) {
    planner_.form().addObserver(&printer_);
    planner_.start();
  }

  bool ended() { return planner_.program().ended(); }

  // The command is everything before the first space and the argument is everything after it.
  // "type Name a b" gives command "type", name "Name" and text "a b". "dump " has an argument,
  // even though it is empty, so it is not a command.
  void run(const std::string& line) {
    std::size_t space = line.find(' ');
    std::string command = line.substr(0, space);
    std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
    bool hasArgument = space != std::string::npos;
    if (command == "type") {
      // Only a missing space is an error here. "type X" types the empty text into X.
      if (!hasArgument) throw ScriptError{"type needs a control"};
      std::size_t nameEnd = rest.find(' ');
      std::string name = rest.substr(0, nameEnd);
      std::string text = nameEnd == std::string::npos ? std::string() : rest.substr(nameEnd + 1);
      type(name, text);
    } else if (command == "click") {
      click(requireArgument(hasArgument, rest, command));
    } else if (command == "close") {
      close(requireArgument(hasArgument, rest, command));
    } else if (command == "show") {
      show(requireArgument(hasArgument, rest, command));
    } else if (command == "dump" && !hasArgument) {
      dump();
    } else if (command == "state" && !hasArgument) {
      out_ << programStateLines(planner_.state());
    } else if (command == "layout" && !hasArgument) {
      layout();
    } else if (command == "copycode" && !hasArgument) {
      copyCode();
    } else if (command == "pastecode") {
      pasteCode(rest);
    } else if (command == "undo" && !hasArgument) {
      if (!playerUndo(planner_)) ignored("undo", "");
    } else if (command == "redo" && !hasArgument) {
      if (!playerRedo(planner_)) ignored("redo", "");
    } else {
      throw ScriptError{"not a command: " + line};
    }
  }

 private:
  // Rejects both "click" and "click ", the second having an empty argument.
  static const std::string& requireArgument(bool hasArgument, const std::string& rest, const std::string& command) {
    if (!hasArgument || rest.empty()) throw ScriptError{command + " needs a name"};
    return rest;
  }

  // A window name is tried first, so a name that is both a window and a main-window control means
  // the window. A dotted name splits at its first dot and never falls back to a bare main-window
  // control. A control of kMainWindow can only be named bare: "kMainWindow-name.X" is refused.
  Target resolve(const std::string& name) {
    Form& form = planner_.form();
    Text gbk = utf8ToGbk(name);
    if (form.hasWindow(gbk)) return {gbk, Text()};
    std::size_t dot = gbk.find('.');
    if (dot != Text::npos) {
      Text window = gbk.substr(0, dot);
      Text control = gbk.substr(dot + 1);
      if (window != kMainWindow && form.hasWindow(window) && form.hasControl(window, control)) return {window, control};
    } else if (form.hasControl(kMainWindow, gbk)) {
      return {kMainWindow, gbk};
    }
    throw ScriptError{"no such control or window: " + name};
  }

  // Like resolve, but a bare window name is an error.
  Target resolveControl(const std::string& name) {
    Target target = resolve(name);
    if (target.control.empty()) throw ScriptError{"not a control: " + name};
    return target;
  }

  void ignored(const std::string& command, const std::string& name) {
    // Prints "ignored CMD" when there is no name, and "ignored CMD NAME" otherwise.
    out_ << "ignored " << command << (name.empty() ? "" : " ") << name << "\n";
  }

  void type(const std::string& name, const std::string& text) {
    Target target = resolveControl(name);
    if (!playerType(planner_, target.window, target.control, decodeTypedText(text))) ignored("type", name);
  }

  void click(const std::string& name) {
    Target target = resolveControl(name);
    if (!playerClick(planner_, target.window, target.control)) ignored("click", name);
  }

  void close(const std::string& name) {
    Target target = resolve(name);
    if (!target.control.empty()) throw ScriptError{"not a window: " + name};
    if (!playerClose(planner_, target.window)) ignored("close", name);
  }

  // resolve has checked that the window exists. A closed window makes both the window and its
  // controls ignored.
  void show(const std::string& name) {
    Target target = resolve(name);
    Form& form = planner_.form();
    const WindowState& window = form.window(target.window);
    if (!window.open) return ignored("show", name);
    if (target.control.empty())
      out_ << windowStateLine(window) << "\n";
    else
      out_ << controlStateLine(target.window, form.control(target.window, target.control)) << "\n";
  }

  // Walks the windows in the form's order and skips closed ones; each window line is followed by
  // its controls in dump order.
  void dump() {
    for (const WindowState* window : planner_.form().windows()) {
      if (!window->open) continue;
      out_ << windowStateLine(*window) << "\n";
      for (const ControlState* control : controlsInDumpOrder(*window))
        out_ << controlStateLine(window->table->name, *control) << "\n";
    }
  }

  // The code goes out as the clipboard would get it; a box says why when there is none.
  void copyCode() {
    // Both code commands are refused unless the main window can be reached. When copyHeroCode
    // gives nothing, no code line is printed.
    if (!planner_.form().isReachable(kMainWindow)) return ignored("copycode", "");
    std::optional<std::string> code = copyHeroCode(planner_.form(), platform_, planner_.state().hero);
    if (code) out_ << "code " << *code << "\n";
  }

  void pasteCode(const std::string& code) {
    if (!planner_.form().isReachable(kMainWindow)) return ignored("pastecode", "");
    playerPasteCode(planner_, platform_, code);
  }

  // The same walk as dump, with the window lines left out.
  void layout() {
    for (const WindowState* window : planner_.form().windows()) {
      if (!window->open) continue;
      for (const ControlState* control : controlsInDumpOrder(*window))
        out_ << layoutLine(window->table->name, *control) << "\n";
    }
  }

  std::ostream& out_;
  ScriptPlatform platform_;
  Planner planner_;
  WindowEventPrinter printer_;
};

}  // namespace

// Plain UTF-8 is gathered and converted in runs. A \xHH escape flushes the run first and then
// appends its byte as a raw GBK byte, unconverted. For example, "a\x41\sb" gives "a", then 0x41,
// then " b": the result is "aA b".
std::string decodeTypedText(std::string_view argument) {
  Text result;
  std::string plain;  // UTF-8 waiting to be converted
  auto flush = [&] {
    result += utf8ToGbk(plain);
    plain.clear();
  };
  for (std::size_t i = 0; i < argument.size(); ++i) {
    char c = argument[i];
    // A backslash as the last character stays a literal backslash.
    if (c != '\\' || i + 1 == argument.size()) {
      plain += c;
      continue;
    }
    char next = argument[i + 1];
    const char* simple = next == '\\'  ? "\\"
                         : next == 'r' ? "\r"
                         : next == 'n' ? "\n"
                         : next == 't' ? "\t"
                         : next == 's' ? " "
                                       : nullptr;
    if (simple) {
      plain += simple;
      ++i;
    } else if (next == 'x' && i + 3 < argument.size() + 0 && hexValue(argument[i + 2]) >= 0 &&
               hexValue(argument[i + 3]) >= 0) {
      flush();
      result += static_cast<char>(hexValue(argument[i + 2]) * 16 + hexValue(argument[i + 3]));
      i += 3;
    } else {
      plain += c;  // a backslash that starts no escape stands for itself
    }
  }
  flush();
  return result;
}

std::string scriptUsage() {
  return "usage: vardel-script [--dir DIR] [--online] [--update-server URL] [--smtp HOST:PORT] [--help] [--version]\n"
         "                     [SCRIPT]\n";
}

// Shared planner options are read first. --help and --version set flags. Any other "--" word, or a
// second path, is rejected with the usage text. For example, "a b" fails on "b".
std::optional<ScriptOptions> parseScriptOptions(const std::vector<std::string>& arguments, std::ostream& err) {
  ScriptOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    switch (readSharedOption(arguments, i, options, "vardel-script", err)) {
      case OptionRead::Taken: continue;
      case OptionRead::Unusable: return std::nullopt;
      case OptionRead::NotShared: break;
    }
    if (argument == "--help" || argument == "--version") {
      (argument == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (argument.rfind("--", 0) == 0 || options.scriptPath) {
      err << "vardel-script: unusable argument " << argument << "\n" << scriptUsage();
      return std::nullopt;
    }
    options.scriptPath = argument;
  }
  return options;
}

// Lines stop being read once the program has ended, even if lines remain. number counts blank and
// comment lines too, so an error names the script's own line.
int runScript(std::istream& script, std::ostream& out, std::ostream& err, const ScriptOptions& options) {
  Session session(out, options);
  std::string line;
  for (int number = 1; !session.ended() && std::getline(script, line); ++number) {
    // A trailing CR is dropped, so CRLF scripts read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    try {
      session.run(line);
    } catch (const ScriptError& error) {
      // Output is flushed before the error, so the lines already printed come first when both
      // streams go to the same place.
      out.flush();
      err << "vardel-script: line " << number << ": " << error.message << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace vardel
