#pragma once
// The main window's table of controls.
#include <span>

#include "form/window_table.h"

namespace vardel {

// The captions of the tab pages, page 1 first.
std::span<const char* const> tabPageCaptions();

const WindowTable& mainWindowTable();

}  // namespace vardel
