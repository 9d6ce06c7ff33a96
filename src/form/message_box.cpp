/*
 * Shows message boxes through the platform and picks their style, lending the owner role to
 * another window when asked.
 */
#include "form/message_box.h"

namespace vardel {

int messageBoxStyle(int flags) { return (flags & kSystemModal) != 0 ? flags : flags | kTaskModal; }

void ShowMessage(Platform& platform, const Text& text, int flags, const Text& title) {
  platform.showMessage(text, flags, title);
}

void showMessageOver(Platform& platform, const Text& window, const Text& text, int flags, const Text& title) {
  const Text outerOwner = platform.messageOwner();
  platform.setMessageOwner(window);
  platform.showMessage(text, flags, title);
  // Restores the earlier owner for the running handler's later boxes.
  platform.setMessageOwner(outerOwner);
}

}  // namespace vardel
