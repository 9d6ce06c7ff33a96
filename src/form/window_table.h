#pragma once
// A window declared as data: one row per control. The same rows build the live Form and,
// in the windowed program, the widgets that draw it.
#include <span>
#include <string_view>

namespace vardel {

enum class ControlKind { StatusBar, Tab, Group, Label, Edit, Button, Check, Picture, Combo, Date };

// The kind in lower case ("button", "statusbar"), as the driver's layout and the page's window
// tables spell it.
const char* controlKindName(ControlKind kind);

struct ControlRow {
  const char* name;  // as in the form: "按钮1", "致命一击1"
  ControlKind kind;
  const char* parent;            // the window's name, "选择夹1:N" for tab page N, or a holding control
  const char* caption;           // initial caption or text ("" for none)
  int left, top, width, height;  // pixels relative to the parent
  bool hidden = false;
  bool disabled = false;
  bool digitsOnly = false;
  int maxLength = 0;  // typing stops at this many characters; 0 = no limit
  bool readOnly = false;
  bool multiLine = false;
  bool verticalScroll = false;
  bool centred = false;
};

struct WindowTable {
  const char* name;  // "MainWindow", "FeedbackWindow"
  const char* title;
  int left, top, width, height;
  std::span<const ControlRow> controls;  // parents before their children
  std::span<const char* const> focusOrder;
  // Controls drawn above their siblings (weapon pictures over the rack, plan slots over a box).
  std::span<const char* const> raised;
};

// Prefix of a tab page parent: "选择夹1:" followed by the page number 1 to 5.
std::string_view tabPageParentPrefix();

}  // namespace vardel
