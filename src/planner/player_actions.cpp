/*
 * Wraps each player action on a planner in an ActionStep on its history, so that the action is
 * marked as one undo step. Typing, pasting, undo and redo first check that their target takes
 * input.
 */
#include "planner/player_actions.h"

#include "hero/hero_code.h"

namespace vardel {

bool playerType(Planner& planner, const Text& window, const Text& control, const Text& text) {
  Form& form = planner.form();
  if (!form.canType(window, control)) return false;
  // Only typing into the main window passes the box name; other windows' typing passes an empty
  // name, which never joins a step.
  ActionStep step(&planner.history(), window == kMainWindow ? control : Text());
  form.typeText(window, control, text);
  return true;
}

bool playerClick(Planner& planner, const Text& window, const Text& control) {
  ActionStep step(&planner.history());
  return planner.program().click(window, control);
}

bool playerClose(Planner& planner, const Text& window) {
  ActionStep step(&planner.history());
  return planner.program().closeBox(window);
}

bool playerPasteCode(Planner& planner, Platform& platform, std::string_view code) {
  if (!planner.form().isReachable(kMainWindow)) return false;
  ActionStep step(&planner.history());
  return pasteHeroCode(planner.form(), platform, planner.state().hero, code);
}

bool playerUndo(Planner& planner) { return planner.form().isReachable(kMainWindow) && planner.history().undo(); }

bool playerRedo(Planner& planner) { return planner.form().isReachable(kMainWindow) && planner.history().redo(); }

}  // namespace vardel
