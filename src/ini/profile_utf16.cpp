#include "ini/profile_utf16.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace vardel::profile {

namespace {

constexpr std::string_view kUtf16Mark = "\xFF\xFE";

// Bytes of the input that iconv refused at `rest`, to be replaced as one character.
using RejectedLength = std::size_t (*)(std::string_view rest);

std::size_t rejectedUtf16(std::string_view rest) {
  if (rest.size() < 2) return rest.size();
  const unsigned unit = static_cast<unsigned char>(rest[0]) | static_cast<unsigned char>(rest[1]) << 8;
  if (unit >= 0xD800 && unit <= 0xDBFF && rest.size() >= 4) {
    const unsigned next = static_cast<unsigned char>(rest[2]) | static_cast<unsigned char>(rest[3]) << 8;
    if (next >= 0xDC00 && next <= 0xDFFF) return 4;
  }
  return 2;
}

std::size_t rejectedByte(std::string_view) { return 1; }

// nullopt only when the conversion itself is not available.
std::optional<std::string> convert(const char* to, const char* from, std::string_view input,
                                   std::string_view replacement, RejectedLength rejected, bool& lossy) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out(input.size() * 2 + 16, '\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  bool failed = false;
  while (inLeft > 0) {
    char* outPtr = out.data() + used;
    std::size_t outLeft = out.size() - used;
    const std::size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    used = static_cast<std::size_t>(outPtr - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
    } else if (errno == EILSEQ || errno == EINVAL) {
      lossy = true;
      if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
      out.replace(used, replacement.size(), replacement);
      used += replacement.size();
      const std::size_t skip = std::min(inLeft, rejected(std::string_view(in, inLeft)));
      in += skip;
      inLeft -= skip;
    } else {
      failed = true;
      break;
    }
  }
  iconv_close(cd);
  if (failed) return std::nullopt;
  out.resize(used);
  return out;
}

}  // namespace

bool startsWithUtf16Mark(std::string_view fileBytes) { return fileBytes.substr(0, kUtf16Mark.size()) == kUtf16Mark; }

Utf16Decoded decodeUtf16File(std::string_view fileBytes) {
  Utf16Decoded decoded;
  std::optional<std::string> text =
      convert("CP936", "UTF-16LE", fileBytes.substr(kUtf16Mark.size()), "?", rejectedUtf16, decoded.lossy);
  if (text) {
    decoded.text = std::move(*text);
  } else {
    decoded.lossy = true;
  }
  return decoded;
}

std::optional<std::string> encodeUtf16File(std::string_view gbkText) {
  bool lossy = false;
  std::optional<std::string> units =
      convert("UTF-16LE", "CP936", gbkText, std::string_view("?\0", 2), rejectedByte, lossy);
  if (!units) return std::nullopt;
  return std::string(kUtf16Mark).append(*units);
}

}  // namespace vardel::profile
