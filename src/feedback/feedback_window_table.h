#pragma once
// The feedback window declared as data.
#include "app/control_spec.h"

namespace vardel {

const WindowSpec& FeedbackWindowSpec();

}  // namespace vardel
