#pragma once
// Texts from a hero file on their way to a terminal. A file handed around a guild may hold
// names with ESC, BEL or DEL in them; written raw, they would be commands to the reader's
// terminal (moving the cursor, rewriting what is shown, setting its title). Written as \xHH
// they are shown instead.
#include <string_view>

#include "text/text.h"

namespace vardel {

// Every control byte (00-1F and 7F) but those in `kept` becomes \xHH, upper-case digits.
// GBK trail bytes are never control bytes, so characters stay whole.
Text escapeControlBytes(const Text& gbk, std::string_view kept = {});

}  // namespace vardel
