/*
 * Sets up the main window as it opens and answers two of its buttons. Creation fills the status
 * bar, gives the load button the hover look, captions the always-on-top button from the window's
 * actual state, shows every light unlit and the empty rack, and runs the update notice last.
 */
#include "main_window/main_window_handlers.h"

#include "addresses.h"
#include "main_window/main_window_controls.h"

namespace vardel {

namespace {

// The caption of the always-on-top button names what its next click does.
constexpr const char* kPinCaption = "总在最前";
// toggleAlwaysOnTop reads the caption back as the state: any text other than kPinCaption counts as
// pinned, so the next click unpins.
constexpr const char* kUnpinCaption = "总在最后";

}  // namespace

Text statusBarText() {
  return Text("官方论坛") + kForumAddress + "或" + kSecondForumAddress + " " + kAuthorMailAddress;
}

void onMainWindowCreated(FormAccess& form, Platform& platform, const std::string& updateServer,
                         UpdateTexts& updateTexts) {
  form.setStatusText(kMainWindow, kStatusBar, 0, statusBarText());
  platform.applyHoverEffect(kMainWindow, kLoadHeroButton, 15);
  form.setText(kMainWindow, kAlwaysOnTopButton, form.isAlwaysOnTop(kMainWindow) ? kUnpinCaption : kPinCaption);
  platform.setSkinStyle(1);
  for (const SelectionPicture& light : kLightPictures)
    form.setPicture(kMainWindow, light.box, Text("unlit-") + light.caption);
  form.setPicture(kMainWindow, kWeaponRackPicture, "rack");
  runUpdateNotice(platform, updateServer, updateTexts);
}

void toggleAlwaysOnTop(FormAccess& form) {
  if (form.getText(kMainWindow, kAlwaysOnTopButton) == kPinCaption) {
    form.setText(kMainWindow, kAlwaysOnTopButton, kUnpinCaption);
    form.setAlwaysOnTop(kMainWindow, true);
  } else {
    form.setText(kMainWindow, kAlwaysOnTopButton, kPinCaption);
    form.setAlwaysOnTop(kMainWindow, false);
  }
}

void openForumPage(Platform& platform) { platform.openUrl(kForumAddress); }

}  // namespace vardel
