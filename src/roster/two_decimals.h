#pragma once
// Numbers as a table shows them: the assessments print up to thirteen decimals, of which a
// player reads two. The full texts stay in CSV, JSON and the window's tooltips.
#include "text/text.h"

namespace vardel {

// A decimal number such as "4.172413793103" rounded half up to two decimals ("4.17"); "2.1"
// becomes "2.10". Whole numbers and every other text come back unchanged.
Text twoDecimals(const Text& text);

}  // namespace vardel
