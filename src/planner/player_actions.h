#pragma once
// The player's actions on a running planner, each marked as one undo step the way every
// front end that takes them from a player marks them: the driver and the browser page.
#include <string_view>

#include "form/platform.h"
#include "planner/planner.h"

namespace vardel {

// Types text into a box (a run of typing into one box of the main window is one step).
// False when the box takes no typing; nothing changes then.
bool playerType(Planner& planner, const Text& window, const Text& control, const Text& text);
// False when the click does nothing (the control or its window is disabled or hidden).
bool playerClick(Planner& planner, const Text& window, const Text& control);
// The close box of a window's title bar; false when it does nothing.
bool playerClose(Planner& planner, const Text& window);
// Reads a hero code into the main window; a box says why a code does not read. False when
// the main window takes no input (a modal window is open), or the code was refused.
bool playerPasteCode(Planner& planner, Platform& platform, std::string_view code);
// False when the main window takes no input or there is nothing to undo (redo).
bool playerUndo(Planner& planner);
bool playerRedo(Planner& planner);

}  // namespace vardel
