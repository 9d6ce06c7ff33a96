/*
 * Reads the options both programs share and the windowed program's own command line, turns the
 * shared options into planner settings, and builds the usage and version texts. readSharedOption
 * takes one word at a time and moves the caller's index onto any value it uses; parseWindowOptions
 * walks every word through it.
 */
#include "planner/command_line.h"

#include "main_window/update_notice.h"

namespace vardel {
namespace {

// True for a nonempty host, a colon and one to five digits, split at the last colon so an IPv6
// host keeps its own colons: "::1:25" passes, while "host:", ":25" and "host:123456" do not.
bool isHostAndPort(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  return colon != std::string::npos && colon > 0 && colon + 1 < text.size() &&
         text.find_first_not_of("0123456789", colon + 1) == std::string::npos && text.size() - colon <= 6;
}

}  // namespace

OptionRead readSharedOption(const std::vector<std::string>& arguments, std::size_t& at, PlannerOptions& options,
                            std::string_view program, std::ostream& err) {
  const std::string& argument = arguments[at];
  if (argument == "--online") {
    options.online = true;
    return OptionRead::Taken;
  }
  // Any other word is left to the caller; --online is the only shared option that takes no value.
  if (argument != "--dir" && argument != "--update-server" && argument != "--smtp") return OptionRead::NotShared;
  if (at + 1 >= arguments.size()) {
    err << program << ": " << argument << " needs a value\n";
    return OptionRead::Unusable;
  }
  // The index now points at the value, so the caller's next step lands on the word after it.
  const std::string& value = arguments[++at];
  if (argument == "--dir") {
    options.directory = value;
  } else if (argument == "--update-server") {
    options.updateServer = value;
  } else {
    if (!isHostAndPort(value)) {
      err << program << ": --smtp takes HOST:PORT\n";
      return OptionRead::Unusable;
    }
    options.smtpServer = value;
  }
  return OptionRead::Taken;
}

PlannerSettings plannerSettings(const PlannerOptions& options) {
  PlannerSettings settings;
  if (options.updateServer) settings.updateServer = *options.updateServer;
  if (options.smtpServer) {
    // The option passed isHostAndPort, so the last colon splits off the digits the port is read
    // from.
    const std::size_t colon = options.smtpServer->rfind(':');
    settings.smtpHost = options.smtpServer->substr(0, colon);
    settings.smtpPort = std::stoi(options.smtpServer->substr(colon + 1));
  }
  return settings;
}

std::optional<WindowOptions> parseWindowOptions(const std::vector<std::string>& arguments, std::ostream& err) {
  WindowOptions options;
  for (std::size_t at = 0; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (argument == "--help") {
      options.help = true;
      continue;
    }
    if (argument == "--version") {
      options.version = true;
      continue;
    }
    switch (readSharedOption(arguments, at, options.planner, "vardel", err)) {
      case OptionRead::Taken: continue;
      case OptionRead::NotShared:
        err << "vardel: unusable argument " << argument << "\n" << windowUsage();
        return std::nullopt;
      case OptionRead::Unusable: return std::nullopt;
    }
  }
  return options;
}

std::string windowUsage() {
  return "usage: vardel [--dir DIR] [--online] [--update-server URL] [--smtp HOST:PORT] [--help] [--version]\n";
}

std::string programVersion() { return VARDEL_VERSION; }

std::string versionLine(std::string_view program) { return std::string(program) + " " + programVersion() + "\n"; }

std::string windowVersion() {
  return "vardel " + programVersion() + " (update check " + std::to_string(kCurrentVersion) + ")\n";
}

}  // namespace vardel
