/*
 * Byte-level helpers for the profile reader: cutting at a NUL, trimming, finding line ends,
 * reading header names and unquoted values, and folding ASCII case for name comparison. Every walk
 * over a name steps by charLength, so bytes inside a multibyte character are never folded or taken
 * for ']'. foldedHash hashes exactly the bytes that foldCase would produce.
 */
#include "hero/profile_syntax.h"

namespace vardel::profile {

namespace {

char foldByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// With no NUL, find gives npos and the whole text is kept.
std::string_view cutAtZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string_view trimSpaces(std::string_view text) {
  // Text that is empty or all spaces gives empty. For example, "  ab " gives first 2 and last 3,
  // so "ab".
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string foldCase(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size();) {
    const std::size_t length = charLength(folded, i);
    if (length == 1) folded[i] = foldByte(folded[i]);
    i += length;
  }
  return folded;
}

// The second argument must already be folded. The sizes must agree before the walk, and a
// character longer than one byte is compared unfolded on its first two bytes.
bool foldedEquals(std::string_view name, std::string_view folded) {
  if (name.size() != folded.size()) return false;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = charLength(name, i);
    if (length == 1) {
      if (foldByte(name[i]) != folded[i]) return false;
    } else if (name[i] != folded[i] || name[i + 1] != folded[i + 1]) {
      return false;
    }
    i += length;
  }
  return true;
}

std::uint64_t foldedHash(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325u;  // FNV-1a
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = charLength(name, i);
    for (std::size_t j = 0; j < length; ++j) {
      hash ^= static_cast<unsigned char>(length == 1 ? foldByte(name[i]) : name[i + j]);
      hash *= 0x100000001b3u;
    }
    i += length;
  }
  return hash;
}

std::size_t lineEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (isLineBreak(text[i])) return i;
  }
  return text.size();
}

std::size_t skipLineBreak(std::string_view text, std::size_t end) {
  if (end >= text.size()) return text.size();
  // A CR LF pair counts as one break, so "a\r\nb" with end 1 gives 3, while a lone CR or LF gives
  // end plus one.
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return end + 1;
}

std::string_view headerName(std::string_view afterBracket) {
  std::size_t i = 0;
  while (i < afterBracket.size()) {
    const std::size_t length = charLength(afterBracket, i);
    // Only a one-byte ']' closes the name; with none, the rest of the text is the name.
    if (length == 1 && afterBracket[i] == ']') break;
    i += length;
  }
  return trimBlanks(afterBracket.substr(0, i));
}

std::string_view unquoteValue(std::string_view rawValue) {
  std::string_view value = trimBlanks(rawValue);
  // After trimming, one pair of matching quotes is stripped, so 'x' gives x, while a mismatched
  // pair or a lone quote stays as it is.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace vardel::profile
