// Compiled with the program's GBK literals, so the prefix matches the tables' parent names.
#include "form/window_table.h"

namespace vardel {

std::string_view tabPageParentPrefix() { return "选择夹1:"; }

const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::StatusBar: return "statusbar";
    case ControlKind::Tab: return "tab";
    case ControlKind::Group: return "group";
    case ControlKind::Label: return "label";
    case ControlKind::Edit: return "edit";
    case ControlKind::Button: return "button";
    case ControlKind::Check: return "check";
    case ControlKind::Picture: return "picture";
    case ControlKind::Combo: return "combo";
    case ControlKind::Date: return "date";
  }
  return "";
}

}  // namespace vardel
