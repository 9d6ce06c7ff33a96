#pragma once
// The feedback window declared as data.
#include "app/window_table.h"

namespace vardel {

const WindowSpec& FeedbackWindowSpec();

}  // namespace vardel
