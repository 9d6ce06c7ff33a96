#pragma once
// Code page 936 as a table of the program's own (text/gbk_table_data.h), the same in every
// build: the single bytes below 0x80 are ASCII, the two-byte characters come from the table.
#include <cstdint>

namespace vardel {

// The code point of a two-byte character, 0 when the pair is none.
char32_t gbkPairToCodePoint(unsigned char lead, unsigned char trail);

// The pair (lead << 8 | trail) that holds a code point, 0 when no pair does (ASCII included).
std::uint16_t codePointToGbkPair(char32_t codePoint);

}  // namespace vardel
