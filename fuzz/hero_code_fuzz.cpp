// Arbitrary text through the hero code reader. Checks beyond "no crash": whatever reads as a
// code is exactly the code its values encode to (no two codes read as the same hero), and the
// values of any input, taken as a hero, encode and read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "hero/hero_code.h"

namespace {

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The input cut into a hero: six texts and the flags from its first bytes.
vardel::HeroCodeValues heroFrom(std::string_view bytes) {
  vardel::HeroCodeValues values;
  std::size_t flagBytes = std::min(bytes.size(), values.flags.size() * sizeof(std::int32_t));
  std::memcpy(values.flags.data(), bytes.data(), flagBytes);
  bytes.remove_prefix(flagBytes);
  for (vardel::Text& text : values.attributes) {
    const std::size_t length = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.front()) % 64;
    bytes.remove_prefix(bytes.empty() ? 0 : 1);
    text.assign(bytes.substr(0, length));
    bytes.remove_prefix(std::min(length, bytes.size()));
    if (text.find('\0') != vardel::Text::npos) text.clear();
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<vardel::HeroCodeValues> values = vardel::decodeHeroCode(text)) {
    std::optional<std::string> again = vardel::encodeHeroCode(*values);
    check(again.has_value(), "a code that reads does not encode again");
    check(*again == text, "two codes read as the same hero");
  }
  const vardel::HeroCodeValues hero = heroFrom(text);
  if (std::optional<std::string> code = vardel::encodeHeroCode(hero)) {
    check(code->size() <= vardel::kMaxHeroCodeLength, "a code is too long");
    check(vardel::decodeHeroCode(*code) == hero, "a code does not read back");
  }
  return 0;
}
