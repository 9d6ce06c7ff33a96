#pragma once
// Profile files that start with the UTF-16LE mark FF FE: the Windows "A" functions read and
// write them converting between UTF-16 and code page 936, so inside the program they are GBK.
#include <optional>
#include <string>
#include <string_view>

namespace vardel::profile {

bool startsWithUtf16Mark(std::string_view fileBytes);

struct Utf16Decoded {
  std::string text;    // GBK, without the mark
  bool lossy = false;  // a character GBK cannot hold, or broken UTF-16, became '?'
};
Utf16Decoded decodeUtf16File(std::string_view fileBytes);

// The mark, then the text as UTF-16LE; a byte that is not valid GBK becomes '?'. Never
// nullopt since the program brings its own code page 936 table.
std::optional<std::string> encodeUtf16File(std::string_view gbkText);

}  // namespace vardel::profile
