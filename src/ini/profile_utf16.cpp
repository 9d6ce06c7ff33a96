#include "ini/profile_utf16.h"

#include <algorithm>
#include <cstdint>

#include "text/gbk_table.h"

namespace vardel::profile {

namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
// The one single byte of code page 936 above ASCII: the euro sign, as Windows reads it.
constexpr unsigned char kEuroByte = 0x80;
constexpr char32_t kEuro = 0x20AC;

unsigned unitAt(std::string_view bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

}  // namespace

bool startsWithUtf16Mark(std::string_view fileBytes) { return fileBytes.substr(0, kUtf16Mark.size()) == kUtf16Mark; }

// A character GBK cannot hold, a surrogate pair among them, becomes one '?'; so does a lone
// surrogate (two bytes) and an odd last byte.
Utf16Decoded decodeUtf16File(std::string_view fileBytes) {
  Utf16Decoded decoded;
  const std::string_view units = fileBytes.substr(std::min(fileBytes.size(), kUtf16Mark.size()));
  std::string& text = decoded.text;
  text.reserve(units.size());
  std::size_t at = 0;
  while (at < units.size()) {
    if (units.size() - at < 2) {
      text.push_back('?');
      decoded.lossy = true;
      break;
    }
    const unsigned unit = unitAt(units, at);
    at += 2;
    if (unit < 0x80) {
      text.push_back(static_cast<char>(unit));
      continue;
    }
    const std::uint16_t pair = unit == kEuro ? kEuroByte : codePointToGbkPair(unit);
    if (pair > 0xFF) {
      text.push_back(static_cast<char>(pair >> 8));
      text.push_back(static_cast<char>(pair & 0xFF));
    } else if (pair != 0) {
      text.push_back(static_cast<char>(pair));
    } else {
      text.push_back('?');
      decoded.lossy = true;
      const bool highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
      if (highSurrogate && units.size() - at >= 2) {
        const unsigned next = unitAt(units, at);
        if (next >= 0xDC00 && next <= 0xDFFF) at += 2;  // the pair is one character
      }
    }
  }
  return decoded;
}

// A byte that starts no character of code page 936 becomes '?' and the next byte is read
// afresh.
std::optional<std::string> encodeUtf16File(std::string_view gbkText) {
  std::string units(kUtf16Mark);
  units.reserve(kUtf16Mark.size() + gbkText.size() * 2);
  auto append = [&units](char32_t code) {
    units.push_back(static_cast<char>(code & 0xFF));
    units.push_back(static_cast<char>(code >> 8));
  };
  for (std::size_t at = 0; at < gbkText.size(); ++at) {
    const auto byte = static_cast<unsigned char>(gbkText[at]);
    if (byte < 0x80) {
      append(byte);
    } else if (byte == kEuroByte) {
      append(kEuro);
    } else if (const char32_t code =
                   at + 1 < gbkText.size() ? gbkPairToCodePoint(byte, static_cast<unsigned char>(gbkText[at + 1])) : 0;
               code != 0) {
      append(code);
      ++at;
    } else {
      append('?');
    }
  }
  return units;
}

}  // namespace vardel::profile
