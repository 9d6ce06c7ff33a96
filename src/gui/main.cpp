// The windowed planner.
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <sstream>
#include <vector>

#include <QApplication>

#include "form/program.h"
#include "gui/application_setup.h"
#include "gui/process_names.h"
#include "gui/qt_hover_buttons.h"
#include "gui/qt_platform.h"
#include "gui/read_ahead.h"
#include "gui/windowed_program.h"
#include "planner/command_line.h"

namespace {

// --help and --version print their answer and end; true when one was asked for.
bool answered(const vardel::WindowOptions& options) {
  if (options.help) std::cout << vardel::windowUsage();
  if (options.version) std::cout << vardel::windowVersion();
  return options.help || options.version;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered without a display when nothing else is on the line.
  {
    std::ostringstream ignored;
    const std::optional<vardel::WindowOptions> early =
        vardel::parseWindowOptions(std::vector<std::string>(argv + 1, argv + argc), ignored);
    if (early && answered(*early)) return 0;
  }
  std::future<std::vector<vardel::Text>> runningProcesses = vardel::readAheadOfTheDisplay();
  QApplication application(argc, argv);
  // Qt has taken its own options out of argv.
  const std::optional<vardel::WindowOptions> options =
      vardel::parseWindowOptions(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
  if (!options) return 2;
  if (answered(*options)) return 0;

  vardel::setUpApplication(application);
  vardel::QtPlatform platform(options->planner.directory);
  if (options->planner.online) platform.assumeOnline();

  // The hover-effect tables exist before any window and outlive them all.
  vardel::QtHoverButtons hoverButtons;

  if (vardel::isAnotherCopyRunning(vardel::programFileName(), runningProcesses.get())) {
    vardel::tellAnotherCopyIsRunning(platform);
    return 0;
  }

  vardel::WindowedProgram program(platform, hoverButtons, vardel::plannerSettings(options->planner));
  program.start();
  if (program.ended()) return program.exitCode();
  const int code = QApplication::exec();
  // A check or a mail still on its way is not waited for, and its thread may still be using
  // the platform: the program ends here, at once.
  if (platform.asideWorkPending()) {
    std::fflush(nullptr);
    std::_Exit(code);
  }
  return code;
}
