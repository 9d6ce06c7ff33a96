#pragma once
// The main window's own small handlers: its creation, always on top and the forum link.
#include <string>

#include "form/form_access.h"
#include "form/platform.h"
#include "main_window/update_notice.h"

namespace vardel {

// The status bar's text: both forum addresses and the author's mail address.
Text statusBarText();
void onMainWindowCreated(FormAccess& form, Platform& platform, const std::string& updateServer,
                         UpdateTexts& updateTexts);
void toggleAlwaysOnTop(FormAccess& form);
void openForumPage(Platform& platform);

}  // namespace vardel
