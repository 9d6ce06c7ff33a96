#include "roster/terminal_text.h"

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
    escaped.append("\\x").append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 15]);
  }
  return escaped;
}

}  // namespace vardel
