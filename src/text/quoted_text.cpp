/*
 * Quotes a GBK text one character at a time. ASCII is escaped or copied, each two-byte character
 * is converted by gbkCharToUtf8, and the bytes of any character it rejects are written as \xHH.
 */
#include "text/quoted_text.h"

#include <cstdio>
#include <string_view>

#include "text/gbk.h"

namespace vardel {
namespace {

std::string hexByte(unsigned char byte) {
  char buffer[8];
  // Writes four characters plus the terminator, with upper-case hex digits.
  std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
  return buffer;
}

}  // namespace

std::string quoteText(const Text& gbk) {
  std::string out = "\"";
  std::string_view rest = gbk;
  while (!rest.empty()) {
    unsigned char byte = static_cast<unsigned char>(rest[0]);
    std::size_t length = gbkCharLength(rest);
    if (byte < 0x80) {
      switch (byte) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
          if (byte < 0x20 || byte == 0x7F)
            out += hexByte(byte);
          else
            out += static_cast<char>(byte);
      }
    } else if (!gbkCharToUtf8(rest.substr(0, length), out)) {
      // A lone lead byte gives a single \xHH and the next byte is read afresh. An unmapped pair
      // gives two \xHH.
      for (std::size_t i = 0; i < length; ++i) out += hexByte(static_cast<unsigned char>(rest[i]));
    }
    rest.remove_prefix(length);
  }
  return out + "\"";
}

}  // namespace vardel
