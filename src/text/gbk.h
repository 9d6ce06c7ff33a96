#pragma once
// Conversion between the program's GBK texts (code page 936, text/gbk_table.h) and UTF-8,
// for the edges where texts leave the program: the GUI toolkit, the script driver's input
// and output.
#include <cstddef>
#include <string>
#include <string_view>

#include "text/text.h"

namespace vardel {

// 0x81 to 0xFE: the first byte of a two-byte character.
bool isGbkLeadByte(unsigned char byte);
// 0x40 to 0x7E and 0x80 to 0xFE: a byte that may follow a lead byte.
bool isGbkTrailByte(unsigned char byte);

// The number of bytes of the character that starts text: 2 for a lead byte followed by a
// trail byte, 1 otherwise, 0 for the empty text. Whether the character is mapped is not
// checked; gbkCharToUtf8 tells.
std::size_t gbkCharLength(std::string_view text);

// Appends the UTF-8 form of one GBK character (one byte below 0x80, or a lead byte and a
// trail byte) to out. Returns false, leaving out alone, when the bytes are not one valid
// GBK character: a lone lead byte, a pair without a character, 0x80 or 0xFF on its own,
// or any other length.
bool gbkCharToUtf8(std::string_view character, std::string& out);

// Walks the text character by character (gbkCharLength); every invalid character becomes
// U+FFFD, so an unmapped pair gives one U+FFFD and a lone lead byte one U+FFFD before the
// byte after it is read afresh.
std::string gbkToUtf8(std::string_view gbk);

// A character GBK cannot hold becomes "?", as does every byte that does not belong to a
// well-formed UTF-8 sequence (overlong forms, surrogates and values beyond U+10FFFF
// included). The euro sign, which some tables put at the single byte 0x80, becomes "?"
// too: a lone 0x80 is not a GBK character in this program.
Text utf8ToGbk(std::string_view utf8);

// Appends the UTF-8 form of a code point (at most U+10FFFF, no surrogate).
void appendUtf8(char32_t code, std::string& out);

}  // namespace vardel
