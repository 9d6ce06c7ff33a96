// The program's code page 936 table against the C library's converter, which the native
// program used before it brought its own: every pair and every code point must come out the
// same, so no stored file or typed text changes meaning.
#include "text/gbk_table.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <string>

namespace vardel {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (handle_ != reinterpret_cast<iconv_t>(-1)) iconv_close(handle_);
  }
  bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  // The whole input converted; nothing when any of it cannot be.
  std::optional<std::string> convert(std::string input) {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char buffer[16];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
      return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(out - buffer));
  }

 private:
  iconv_t handle_;
};

TEST(GbkTable, DecodesEveryPairAsTheCLibrary) {
  Iconv decoder("UTF-32LE", "CP936");
  ASSERT_TRUE(decoder.usable());
  int characters = 0;
  for (unsigned lead = 0; lead <= 0xFF; ++lead) {
    for (unsigned trail = 0; trail <= 0xFF; ++trail) {
      char32_t expected = 0;
      if (lead >= 0x80) {
        std::optional<std::string> utf32 = decoder.convert({static_cast<char>(lead), static_cast<char>(trail)});
        if (utf32 && utf32->size() == 4) std::memcpy(&expected, utf32->data(), 4);
      }
      ASSERT_EQ(gbkPairToCodePoint(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)), expected)
          << std::hex << lead << " " << trail;
      characters += expected != 0;
    }
  }
  EXPECT_EQ(characters, 21791);
}

TEST(GbkTable, EncodesEveryCodePointAsTheCLibrary) {
  Iconv encoder("CP936", "UTF-32LE");
  ASSERT_TRUE(encoder.usable());
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    std::string utf32(4, '\0');
    std::memcpy(utf32.data(), &code, 4);
    std::optional<std::string> gbk = encoder.convert(utf32);
    std::uint16_t expected = 0;
    if (gbk && gbk->size() == 2)
      expected = static_cast<std::uint16_t>(static_cast<unsigned char>((*gbk)[0]) << 8 |
                                            static_cast<unsigned char>((*gbk)[1]));
    // The C library's single byte 0x80 for the euro sign is no pair.
    ASSERT_EQ(codePointToGbkPair(code), expected) << std::hex << static_cast<unsigned>(code);
  }
}

}  // namespace
}  // namespace vardel
