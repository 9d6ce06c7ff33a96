#pragma once
// What the start of the window needs but the display does not: read on a thread of its own
// while the application connects to the X server, which leaves this thread waiting anyway.
#include <future>
#include <vector>

#include "text/text.h"

namespace vardel {

// Reads the font configuration (which Qt would otherwise read when it measures the first
// text) and then the running processes' names, for the single-instance check.
std::future<std::vector<Text>> readAheadOfTheDisplay();

}  // namespace vardel
