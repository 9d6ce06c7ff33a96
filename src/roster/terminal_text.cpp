/*
 * Prepares GBK texts for a terminal table: tableCellText flattens line breaks and tabs to spaces,
 * then escapeControlBytes writes any other control byte as \xHH, while displayWidth measures the
 * result for padding.
 */
#include "roster/terminal_text.h"

#include <algorithm>

#include "text/gbk.h"

namespace vardel {

Text escapeControlBytes(const Text& gbk, std::string_view kept) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  Text escaped;
  escaped.reserve(gbk.size());
  for (char c : gbk) {
    const auto byte = static_cast<unsigned char>(c);
    const bool control = byte < 0x20 || byte == 0x7F;
    if (!control || kept.find(c) != std::string_view::npos) {
      escaped += c;
      continue;
    }
    // Each nibble indexes kDigits, so ESC (0x1B) becomes \x1B and DEL (0x7F) becomes \x7F.
    escaped.append("\\x").append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 15]);
  }
  return escaped;
}

std::size_t displayWidth(std::string_view gbk) {
  std::size_t width = 0;
  for (std::size_t at = 0; at < gbk.size();) {
    const std::size_t length = gbkCharLength(gbk.substr(at));
    width += length == 2 ? 2 : 1;
    // A byte for which gbkCharLength returns 0 still advances one byte and counts one cell, so the
    // loop cannot stall.
    at += length ? length : 1;
  }
  return width;
}

Text tableCellText(const Text& gbk) {
  // Most cells hold no control byte at all, and stay as they are.
  if (std::none_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
    return gbk;
  Text line;
  for (std::size_t at = 0; at < gbk.size(); ++at) {
    const char c = gbk[at];
    // A CR right before LF is dropped, so the pair becomes a single space.
    if (c == '\r' && at + 1 < gbk.size() && gbk[at + 1] == '\n') continue;
    line += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
  }
  return escapeControlBytes(line);
}

}  // namespace vardel
