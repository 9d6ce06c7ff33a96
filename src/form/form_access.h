#pragma once
// The operations every handler uses to read and write controls by window and name.
#include <string_view>

#include "text/text.h"

namespace vardel {

inline constexpr const char* kMainWindow = "MainWindow";
inline constexpr const char* kFeedbackWindow = "FeedbackWindow";

class FormAccess {
 public:
  virtual ~FormAccess() = default;

  // Edit or combo box text, or the caption of a button, label, check box or group box.
  virtual Text getText(std::string_view window, std::string_view control) const = 0;
  virtual void setText(std::string_view window, std::string_view control, const Text& text) = 0;
  // Caret to the end, insert there, scroll into view.
  virtual void appendText(std::string_view window, std::string_view control, const Text& text) = 0;
  // Caret to this character position (0 = the start) and scroll it into view.
  virtual void setSelectionStart(std::string_view window, std::string_view control, int position) = 0;
  virtual bool isTicked(std::string_view window, std::string_view control) const = 0;
  // Never runs the box's reaction.
  virtual void setTicked(std::string_view window, std::string_view control, bool ticked) = 0;
  // An empty control name means the window itself.
  virtual void setVisible(std::string_view window, std::string_view control, bool visible) = 0;
  virtual void setDisabled(std::string_view window, std::string_view control, bool disabled) = 0;
  // Pictures are named: "rack", "lit-力量手套", "unlit-力量手套", "weapon-青龙刀".
  virtual void setPicture(std::string_view window, std::string_view control, const Text& picture) = 0;
  virtual bool isAlwaysOnTop(std::string_view window) const = 0;
  virtual void setAlwaysOnTop(std::string_view window, bool on) = 0;
  virtual void setStatusText(std::string_view window, std::string_view control, int part, const Text& text) = 0;
  // Opens the window as a modal dialog of MainWindow; returns when it is closed.
  virtual void openModal(std::string_view window) = 0;
  virtual bool isOpen(std::string_view window) const = 0;
  // Destroys an open window (the feedback window's way back to the main window).
  virtual void closeWindow(std::string_view window) = 0;
};

}  // namespace vardel
