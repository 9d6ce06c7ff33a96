#pragma once
// Message boxes: the only way the program tells the player something.
#include "form/platform.h"
#include "text/text.h"

namespace vardel {

// The flags handlers pass (0, 16, 48, 4096) are Windows message box style bits.
inline constexpr int kSystemModalFlag = 0x1000;
inline constexpr int kTaskModalFlag = 0x2000;

// "信息：" as GBK bytes, spelled as escapes so that the header reads the same in the code
// compiled for the GUI toolkit, whose literals stay UTF-8.
inline constexpr const char* kDefaultMessageTitle = "\xD0\xC5\xCF\xA2\xA3\xBA";

// The style the box is shown with: task-modal unless the flags ask for system-modal.
int MessageBoxStyle(int flags);

// Shows text in a box with one OK button, owned by no window, and returns when it closes.
void ShowMessage(Platform& platform, const Text& text, int flags,
                 const Text& title = kDefaultMessageTitle);

}  // namespace vardel
