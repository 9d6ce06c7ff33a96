#pragma once
// The driver's output lines. The format is a contract: scripts and their expected output are
// kept by players and by the tests, byte for byte.
#include <string>

#include "form/form.h"
#include "planner/planner.h"
#include "text/quoted_text.h"

namespace vardel {

// A control as the output names it: qualified by its window unless it is on MainWindow.
std::string outputName(const Text& window, const Text& control);

std::string windowStateLine(const WindowState& window);
std::string controlStateLine(const Text& window, const ControlState& control);
std::string layoutLine(const Text& window, const ControlState& control);
// The controls of a window in the byte order of their names' UTF-8 spelling.
std::vector<const ControlState*> controlsInDumpOrder(const WindowState& window);
// The lines of the `state` command.
std::string programStateLines(const ProgramState& state);

}  // namespace vardel
