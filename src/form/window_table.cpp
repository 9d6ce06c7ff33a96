// Compiled with the program's GBK literals, so the prefix matches the tables' parent names.
#include "form/window_table.h"

namespace vardel {

std::string_view tabPageParentPrefix() { return "选择夹1:"; }

}  // namespace vardel
