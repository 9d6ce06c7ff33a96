#pragma once
// The line syntax of profile files, shared by the reader and the writer. Everything works
// on GBK bytes. Only two things need to step through characters (lead byte + trail byte
// as one unit): finding the ']' that closes a header and folding the case of names, since
// a trail byte can equal ']', '\' or a Latin letter. Blanks, line breaks, '=', ';', '['
// at a line start and quotes are never trail bytes, so those are searched byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vardel::profile {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v'; }
inline bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

inline bool isLeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x81 && b <= 0xFE;
}
inline bool isTrailByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
}
// 2 for a lead byte followed by a valid trail byte, otherwise 1 (a lone lead byte stands alone).
inline std::size_t charLength(std::string_view text, std::size_t at) {
  return isLeadByte(text[at]) && at + 1 < text.size() && isTrailByte(text[at + 1]) ? 2 : 1;
}

// Names and values reach the Windows functions as C strings: nothing after a zero byte counts.
std::string_view cutAtZero(std::string_view text);
std::string_view trimSpaces(std::string_view text);
std::string_view trimBlanks(std::string_view text);
// Lower-cases A-Z where they are characters of their own; trail bytes stay as they are.
std::string foldCase(std::string_view name);
// Whether foldCase(name) == folded, without building the folded copy.
bool foldedEquals(std::string_view name, std::string_view folded);
// Whether foldCase(a) == foldCase(b), without building either.
bool sameName(std::string_view a, std::string_view b);
// A hash that ignores the case of every byte A-Z, trail bytes included: names equal under
// foldCase always hash alike, and the rare others that collide (B0 41 and B0 61) are told
// apart by foldedEquals. Keyed with a secret drawn once per process (SipHash-1-3 over eight
// bytes at a time), so that no file can be made of names that all land on one place of a
// hash table: the tables of a file stay linear in its size, whatever its names.
std::uint64_t nameHash(std::string_view name);
// The same keyed hash telling every byte apart, capitals included: for tables keyed by values.
std::uint64_t bytesHash(std::string_view bytes);

// Position of the first CR or LF at or after `from`, or text.size().
std::size_t lineEnd(std::string_view text, std::size_t from);
// Position after the line break that starts at `end` (CR LF, LF or CR); `end` itself at the end.
std::size_t skipLineBreak(std::string_view text, std::size_t end);

// The section name of a header line, given the text after its '[': up to the first ']'
// character or the end of the line, trimmed of blanks.
std::string_view headerName(std::string_view afterBracket);

// A value as a reader sees it: blanks around it dropped, then one pair of the same outer
// quote characters removed.
std::string_view unquoteValue(std::string_view rawValue);

// Calls onHeader(lineStart, bracket) for each header line of text whose '[' lies at or after
// `from`, in order: a line whose first non-blank character is '['; `bracket` is the position of
// that '['. Whether a '[' opens a header depends only on the bytes before it, so a text that
// grows block by block can be scanned block by block.
template <class OnHeader>
void forEachHeader(std::string_view text, std::size_t from, OnHeader&& onHeader) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t pos = from;
  while (pos < size) {
    const void* hit = std::memchr(data + pos, '[', size - pos);
    if (hit == nullptr) break;
    const auto bracket = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
    // Walking back only over blanks keeps the whole scan linear. A '[' that is a GBK trail
    // byte follows its lead byte, which is no blank, so it is never taken for a header.
    std::size_t lineStart = bracket;
    while (lineStart > 0 && isBlank(data[lineStart - 1])) --lineStart;
    if (lineStart == 0 || isLineBreak(data[lineStart - 1])) onHeader(lineStart, bracket);
    pos = bracket + 1;
  }
}

}  // namespace vardel::profile
