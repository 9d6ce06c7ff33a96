/*
 * Implements the byte-level GBK helpers declared in the header: trimming, case folding that skips
 * trail bytes, case-blind name comparison, keyed hashing, line splitting, header names and value
 * unquoting. foldCase, foldedEquals, sameName and headerName's slow path step through text with
 * charLength, so a Latin letter inside a two-byte character is never lowered. nameHash instead
 * lowers every A-Z byte and leaves the rare collisions this causes to foldedEquals. nameHash and
 * bytesHash share one SipHash core and differ only in the transform applied to each eight-byte
 * word.
 */
#include "ini/profile_syntax.h"

#include <random>

namespace vardel::profile {

namespace {

// Lowers only ASCII A-Z and returns other bytes as they are; callers apply it only to single-byte
// characters.
char foldByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// With no zero byte, find gives npos and substr keeps the whole text.
std::string_view cutAtZero(std::string_view text) { return text.substr(0, text.find('\0')); }

std::string_view trimSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Empty or all-space text gives an empty view; only ' ' counts here, while trimBlanks also drops
  // tabs and vertical tabs.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string_view trimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  // All-blank text yields an empty view at its start.
  return text.substr(first, last - first);
}

std::string foldCase(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size();) {
    const std::size_t length = charLength(folded, i);
    // A two-byte character is skipped whole, so for bytes B0 41 the trailing 'A' stays, while a
    // lone 'A' becomes 'a'.
    if (length == 1) folded[i] = foldByte(folded[i]);
    i += length;
  }
  return folded;
}

bool foldedEquals(std::string_view name, std::string_view folded) {
  // Folding never changes length, so a size mismatch already means inequality.
  if (name.size() != folded.size()) return false;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = charLength(name, i);
    // Character boundaries come from name; the two-byte branch compares raw bytes because foldCase
    // keeps both bytes of such a character.
    if (length == 1) {
      if (foldByte(name[i]) != folded[i]) return false;
    } else if (name[i] != folded[i] || name[i + 1] != folded[i + 1]) {
      return false;
    }
    i += length;
  }
  return true;
}

namespace {

// Every byte A-Z of the word becomes a-z; other bytes stay.
std::uint64_t lowerWord(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  const std::uint64_t low7 = word & (0x7F * kOnes);
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * kOnes;
  const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * kOnes;
  // Trace for 'C' (0x43): 0x43+0x3F=0x82 sets bit 7, but 0x43+0x25=0x68 does not, so the XOR marks
  // it; ~word keeps only bytes below 0x80, and 0x80>>2 = 0x20 ORed in gives 0x63, 'c'. Each byte's
  // sum stays below 0x100, so no carry crosses into the next byte.
  const std::uint64_t upper = (atLeastA ^ aboveZ) & ~word & (0x80 * kOnes);
  return word | (upper >> 2);
}

struct SipKey {
  std::uint64_t k0;
  std::uint64_t k1;
};

SipKey drawKey() {
  std::random_device device;
  // The first device() result fills the high 32 bits and the second is XORed into the low bits.
  const auto draw = [&] { return static_cast<std::uint64_t>(device()) << 32 ^ device(); };
  return {draw(), draw()};
}

// bits must lie in 1..63; every caller passes a fixed count in that range.
std::uint64_t rotate(std::uint64_t x, int bits) { return x << bits | x >> (64 - bits); }

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = rotate(v1, 13);
    v1 ^= v0;
    v0 = rotate(v0, 32);
    v2 += v3;
    v3 = rotate(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = rotate(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = rotate(v1, 17);
    v1 ^= v2;
    v2 = rotate(v2, 32);
  }
  // Takes one round per word, and keyedHash adds three at the end: the 1 and 3 of SipHash-1-3.
  void take(std::uint64_t word) {
    v3 ^= word;
    round();
    v0 ^= word;
  }
};

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Where the bytes agree so far, both names are cut into characters at the same places.
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = charLength(a, i);
    if (length == 1) {
      if (foldByte(a[i]) != foldByte(b[i])) return false;
    } else if (a[i] != b[i] || a[i + 1] != b[i + 1]) {
      return false;
    }
    i += length;
  }
  return true;
}

namespace {

// SipHash-1-3 with the process's key, each word of eight bytes passed through lower first.
template <typename Lower>
std::uint64_t keyedHash(std::string_view bytes, Lower lower) {
  // Initialised on first call, thread-safely under C++ rules; each Lower type instantiates its own
  // template, so nameHash and bytesHash each draw a separate key.
  static const SipKey key = drawKey();
  SipState state{key.k0 ^ 0x736F6D6570736575u, key.k1 ^ 0x646F72616E646F6Du, key.k0 ^ 0x6C7967656E657261u,
                 key.k1 ^ 0x7465646279746573u};
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    // memcpy avoids unaligned reads; the word takes the host's byte order.
    std::memcpy(&word, bytes.data() + i, 8);
    state.take(lower(word));
  }
  std::uint64_t last = 0;
  // The leftover 0 to 7 bytes fill the low end of a zeroed word, so even an empty input takes one
  // final word.
  if (i < bytes.size()) std::memcpy(&last, bytes.data() + i, bytes.size() - i);
  // The top byte carries the length modulo 256; lower runs before the length is ORed in, so it
  // cannot alter it.
  state.take(lower(last) | static_cast<std::uint64_t>(bytes.size()) << 56);
  state.v2 ^= 0xFF;
  state.round();
  state.round();
  state.round();
  return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

}  // namespace

std::uint64_t nameHash(std::string_view name) { return keyedHash(name, lowerWord); }

std::uint64_t bytesHash(std::string_view bytes) {
  // With the identity transform, capitals and lower-case letters hash differently.
  return keyedHash(bytes, [](std::uint64_t word) { return word; });
}

std::size_t lineEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (isLineBreak(text[i])) return i;
  }
  return text.size();
}

std::size_t skipLineBreak(std::string_view text, std::size_t end) {
  if (end >= text.size()) return text.size();
  // CR LF counts as one break: for "a\r\nb" with end 1 this returns 3, while a lone CR or LF gives
  // end + 1.
  if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
  return end + 1;
}

std::string_view headerName(std::string_view afterBracket) {
  std::size_t i = 0;
  while (i < afterBracket.size() && afterBracket[i] != ']' && !isLineBreak(afterBracket[i])) ++i;
  // A ']' after a byte that may be a lead byte can be a trail byte: step through characters.
  if (i > 0 && i < afterBracket.size() && afterBracket[i] == ']' && isLeadByte(afterBracket[i - 1])) {
    // Rescans from the start so lead/trail pairing is known. For bytes B0 5D 78 5D, B0 5D is one
    // character, so the ']' at index 3 closes the header and the name is B0 5D 78.
    i = 0;
    while (i < afterBracket.size()) {
      const std::size_t length = charLength(afterBracket, i);
      // The rescan also stops at a line break, so an unclosed header still ends with its line.
      if (length == 1 && (afterBracket[i] == ']' || isLineBreak(afterBracket[i]))) break;
      i += length;
    }
  }
  return trimBlanks(afterBracket.substr(0, i));
}

std::string_view unquoteValue(std::string_view rawValue) {
  std::string_view value = trimBlanks(rawValue);
  // Needs two or more bytes with matching outer quotes, so a lone ' or "x' stays unchanged. Only
  // one pair goes: ""x"" becomes "x", and blanks inside the quotes are kept.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace vardel::profile
