#pragma once
// A GBK text written as one quoted field of a line of UTF-8 output.
#include <string>

#include "text/text.h"

namespace vardel {

// `"` + the text as UTF-8 + `"`. Backslash, quote, CR, LF and TAB are written \\ \" \r \n
// \t; other control bytes, and bytes that are not part of a GBK character, as \xHH.
std::string quoteText(const Text& gbk);

}  // namespace vardel
