/*
 * Converts between the program's GBK texts and UTF-8. gbkToUtf8 copies ASCII runs and translates
 * each two-byte character through gbkPairToCodePoint, writing U+FFFD for each failure. utf8ToGbk
 * checks each UTF-8 sequence with utf8SequenceLength, decodes it and looks up its pair with
 * codePointToGbkPair, writing "?" where either step fails. ASCII passes through unchanged in both
 * directions.
 */
#include "text/gbk.h"

#include "text/gbk_table.h"

namespace vardel {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
// The second byte's range excludes overlong forms, surrogates and values beyond U+10FFFF.
std::size_t utf8SequenceLength(std::string_view text) {
  // Each row gives a range of lead bytes, the sequence length and the range allowed for the second
  // byte. For example, E2 82 AC matches the row E1 to EC, has length 3 and a second byte in range,
  // and yields 3.
  struct LeadRange {
    unsigned char first, last;
    std::size_t length;
    unsigned char secondMin, secondMax;
  };
  static constexpr LeadRange kLeads[] = {
      {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
      {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
      {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  // The text must not be empty; utf8ToGbk only calls this on a non-empty text. Leads 80 to C1 and
  // F5 to FF match no row and yield 0.
  const auto lead = static_cast<unsigned char>(text[0]);
  for (const LeadRange& range : kLeads) {
    if (lead < range.first || lead > range.last) continue;
    // A sequence cut off by the end of the text yields 0.
    if (text.size() < range.length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < range.secondMin || second > range.secondMax) return 0;
    for (std::size_t k = 2; k < range.length; ++k) {
      if (!isContinuation(static_cast<unsigned char>(text[k]))) return 0;
    }
    return range.length;
  }
  return 0;
}

// The lead byte keeps 5, 4 or 3 bits by length, and each continuation byte adds 6. For E2 82 AC:
// 0x02, then 0x82, then 0x20AC.
char32_t decodeUtf8Sequence(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  char32_t code = sequence.size() == 2 ? lead & 0x1Fu : sequence.size() == 3 ? lead & 0x0Fu : lead & 0x07u;
  for (std::size_t k = 1; k < sequence.size(); ++k)
    code = code << 6 | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
  return code;
}

}  // namespace

// The length follows the code point's range. For example, 0x20AC is below 0x10000, so it becomes
// three bytes, E2 82 AC.
void appendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | code >> 6));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | code >> 12));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | code >> 18));
    out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

bool isGbkLeadByte(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }

bool isGbkTrailByte(unsigned char byte) { return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE); }

// A lead byte without a valid trail counts as one byte, so the byte after it is read afresh.
std::size_t gbkCharLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() >= 2 && isGbkLeadByte(static_cast<unsigned char>(text[0])) &&
      isGbkTrailByte(static_cast<unsigned char>(text[1]))) {
    return 2;
  }
  return 1;
}

bool gbkCharToUtf8(std::string_view character, std::string& out) {
  if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) {
    out.push_back(character[0]);
    return true;
  }
  // A single byte of 0x80 or more is never a character here, even where a table maps 0x80
  // to the euro sign.
  if (character.size() != 2 || gbkCharLength(character) != 2) return false;
  // A code point of 0 means the pair has no character.
  const char32_t code =
      gbkPairToCodePoint(static_cast<unsigned char>(character[0]), static_cast<unsigned char>(character[1]));
  if (code == 0) return false;
  appendUtf8(code, out);
  return true;
}

std::string gbkToUtf8(std::string_view gbk) {
  std::string utf8;
  // This is a capacity hint only.
  utf8.reserve(gbk.size() * 3 / 2);
  while (!gbk.empty()) {
    // Runs of ASCII are the same bytes in UTF-8: copied at once (a roster's table is mostly
    // spaces and digits).
    std::size_t ascii = 0;
    while (ascii < gbk.size() && static_cast<unsigned char>(gbk[ascii]) < 0x80) ++ascii;
    if (ascii > 0) {
      utf8.append(gbk.substr(0, ascii));
      gbk.remove_prefix(ascii);
      continue;
    }
    const std::size_t length = gbkCharLength(gbk);
    // The bytes of a failed character are consumed: 1 for a lone lead byte, 2 for an unmapped
    // pair.
    if (!gbkCharToUtf8(gbk.substr(0, length), utf8)) utf8 += kReplacement;
    gbk.remove_prefix(length);
  }
  return utf8;
}

Text utf8ToGbk(std::string_view utf8) {
  Text gbk;
  // The output is never longer than the input. An ASCII byte or an invalid byte stays one byte,
  // and a 2-to-4-byte sequence becomes 2 bytes or one "?".
  gbk.reserve(utf8.size());
  while (!utf8.empty()) {
    if (static_cast<unsigned char>(utf8[0]) < 0x80) {
      gbk.push_back(utf8[0]);
      utf8.remove_prefix(1);
      continue;
    }
    const std::size_t length = utf8SequenceLength(utf8);
    if (length == 0) {
      gbk.push_back('?');
      utf8.remove_prefix(1);
      continue;
    }
    // Only a two-byte character counts: no lone 0x80 for the euro sign.
    const std::uint16_t pair = codePointToGbkPair(decodeUtf8Sequence(utf8.substr(0, length)));
    if (pair != 0) {
      gbk.push_back(static_cast<char>(pair >> 8));
      gbk.push_back(static_cast<char>(pair & 0xFF));
    } else {
      // Code points above U+FFFF, and those the table lacks, end up here.
      gbk.push_back('?');
    }
    utf8.remove_prefix(length);
  }
  return gbk;
}

}  // namespace vardel
