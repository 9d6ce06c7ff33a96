#pragma once
// What `vardel-roster --window` opens; nothing in a build without the windowed parts.
#include "roster/roster_command.h"

namespace vardel {

RosterWindowOpener rosterWindowOpener();

}  // namespace vardel
