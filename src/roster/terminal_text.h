#pragma once
// Texts from a hero file on their way to a terminal. A file handed around a guild may hold
// names with ESC, BEL or DEL in them; written raw, they would be commands to the reader's
// terminal (moving the cursor, rewriting what is shown, setting its title). Written as \xHH
// they are shown instead.
#include <cstddef>
#include <string_view>

#include "text/text.h"

namespace vardel {

// Every control byte (00-1F and 7F) but those in `kept` becomes \xHH, upper-case digits.
// GBK trail bytes are never control bytes, so characters stay whole.
Text escapeControlBytes(const Text& gbk, std::string_view kept = {});

// The cells a text takes in a terminal: a two-byte GBK character (Chinese, full-width) takes two.
std::size_t displayWidth(std::string_view gbk);

// A text as one line of a table cell: CR LF, CR, LF and TAB each become one space, and control
// bytes are escaped as above.
Text tableCellText(const Text& gbk);

}  // namespace vardel
