/*
 * Gives the roster command a callable that opens the window on the options' folder and sort
 * column.
 */
#include "roster_window/window_opener.h"

#include "roster_window/roster_window.h"

namespace vardel {

RosterWindowOpener rosterWindowOpener() {
  return [](const RosterOptions& options) { return openRosterWindow(options.directory, options.sort); };
}

}  // namespace vardel
