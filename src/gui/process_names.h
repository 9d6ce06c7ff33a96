#pragma once
// The names the single-instance check compares: this program's file name and the
// executable file names of every running process, read from /proc.
#include <string>
#include <vector>

#include "text/text.h"

namespace vardel {

// The file name of the running program, without its folder.
Text ProgramFileName();

// One name per running process, this one included. The executable's file name where the
// system shows it; where it does not (another user's process), the process's own name.
std::vector<Text> RunningProcessNames();

// The file name in a link target such as "/usr/bin/vardel" or "/opt/vardel (deleted)".
Text ExecutableFileName(const std::string& linkTarget);

}  // namespace vardel
