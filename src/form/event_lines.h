#pragma once
// The lines that tell in writing what the player would see happen outside the form: a
// message box, an address given to the browser. vardel-script prints them; the window writes
// them to standard error when nobody can see its screen.
#include <string>

#include "text/text.h"

namespace vardel {

// message FLAGS "TITLE" "TEXT"
std::string messageLine(const Text& text, int flags, const Text& title);
// open "ADDRESS"
std::string openLine(const Text& address);

}  // namespace vardel
