#pragma once
// The feedback window declared as data.
#include "form/window_table.h"

namespace vardel {

const WindowTable& feedbackWindowTable();

}  // namespace vardel
