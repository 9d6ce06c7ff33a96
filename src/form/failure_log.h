#pragma once
// The cause of a failure that the player is told only as a message box, or not at all: one
// line on standard error, for whoever runs the program from a terminal or reads its log.
#include <string_view>

namespace vardel {

// Writes the line ("what failed: why") and a line break in one piece, so that lines written
// by two threads at once never mix. Line breaks inside it become spaces.
void logFailure(std::string_view line);

}  // namespace vardel
