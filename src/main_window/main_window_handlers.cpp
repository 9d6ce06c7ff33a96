#include "main_window/main_window_handlers.h"

#include "main_window/addresses.h"

namespace vardel {

namespace {

constexpr const char* kLightPictureBoxes[][2] = {
    {"图片框1", "unlit-力量手套"},
    {"图片框2", "unlit-灵魂腰带"},
    {"图片框3", "unlit-速度之靴"},
    {"图片框4", "unlit-生命精元"},
};

// The caption of 按钮5 names what its next click does.
constexpr const char* kPinCaption = "总在最前";
constexpr const char* kUnpinCaption = "总在最后";

}  // namespace

Text statusBarText() {
  return Text("官方论坛") + kForumAddress + "或" + kSecondForumAddress + " " + kAuthorMailAddress;
}

void onMainWindowCreated(FormAccess& form, Platform& platform, const std::string& updateServer,
                         UpdateTexts& updateTexts) {
  form.setStatusText(kMainWindow, "状态条1", 0, statusBarText());
  platform.applyHoverEffect(kMainWindow, "按钮3", 15);
  form.setText(kMainWindow, "按钮5", form.isAlwaysOnTop(kMainWindow) ? kUnpinCaption : kPinCaption);
  platform.setSkinStyle(1);
  for (const auto& [box, picture] : kLightPictureBoxes) form.setPicture(kMainWindow, box, picture);
  form.setPicture(kMainWindow, "图片框5", "rack");
  runUpdateNotice(platform, updateServer, updateTexts);
}

void toggleAlwaysOnTop(FormAccess& form) {
  if (form.getText(kMainWindow, "按钮5") == kPinCaption) {
    form.setText(kMainWindow, "按钮5", kUnpinCaption);
    form.setAlwaysOnTop(kMainWindow, true);
  } else {
    form.setText(kMainWindow, "按钮5", kPinCaption);
    form.setAlwaysOnTop(kMainWindow, false);
  }
}

void openForumPage(Platform& platform) { platform.openUrl(kForumAddress); }

}  // namespace vardel
