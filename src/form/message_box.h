#pragma once
// Message boxes: the only way the program tells the player something.
#include "form/platform.h"
#include "text/text.h"

namespace vardel {

// The flags of a message box are Windows message box style bits; the driver prints them as
// numbers (0, 16, 48, 4096).
inline constexpr int kPlainMessage = 0;      // no icon
inline constexpr int kErrorIcon = 0x10;      // 16
inline constexpr int kWarningIcon = 0x30;    // 48
inline constexpr int kSystemModal = 0x1000;  // 4096: above every window, other programs' included
inline constexpr int kTaskModal = 0x2000;

// "信息：" as GBK bytes, spelled as escapes so that the header reads the same in the code
// compiled for the GUI toolkit, whose literals stay UTF-8.
inline constexpr const char* kDefaultMessageTitle = "\xD0\xC5\xCF\xA2\xA3\xBA";

// The style the box is shown with: task-modal unless the flags ask for system-modal.
int messageBoxStyle(int flags);

// Shows text in a box with one OK button over the window whose handler runs, and returns
// when it closes.
void ShowMessage(Platform& platform, const Text& text, int flags, const Text& title = kDefaultMessageTitle);
// The same box over another window: for news that outlived the window it concerns.
void showMessageOver(Platform& platform, const Text& window, const Text& text, int flags, const Text& title);

}  // namespace vardel
