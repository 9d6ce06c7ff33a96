#pragma once
// The names the single-instance check compares: this program's file name and the
// executable file names of the user's running processes, read from /proc.
#include <string>
#include <vector>

#include "text/text.h"

namespace vardel {

// The file name of the running program, without its folder.
Text programFileName();

// One name per running process of this user, this one included: the executable's file name
// where the system shows it, otherwise the process's own name.
std::vector<Text> runningProcessNames();

// The file name in a link target such as "/usr/bin/vardel" or "/opt/vardel (deleted)".
Text executableFileName(const std::string& linkTarget);

}  // namespace vardel
