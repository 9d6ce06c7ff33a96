/*
 * Supplies rosterWindowOpener by returning a value-initialised RosterWindowOpener.
 */
#include "roster_window/window_opener.h"

namespace vardel {

RosterWindowOpener rosterWindowOpener() { return {}; }

}  // namespace vardel
