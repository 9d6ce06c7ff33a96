/*
 * Checks the GBK helpers: which bytes can lead or trail a pair, how long a character is, one
 * character to UTF-8, whole texts in both directions with replacement of what cannot be carried,
 * and a round trip over every pair. Each table tests one function, and the scoped trace names the
 * input when a case fails.
 */
#include "text/gbk.h"

#include <gtest/gtest.h>

#include <string>
#include "support/utf8.h"

namespace vardel {
namespace {

// Expected UTF-8 written as u8 literals: the execution character set of this file is GBK.
using testing::utf8;

// The other tests rely on this one: if the compiler read this file in another character set, "力敏"
// would not be these four bytes.
TEST(GbkLiterals, AreCompiledAsGbkBytes) { EXPECT_EQ(std::string("力敏"), "\xC1\xA6\xC3\xF4"); }

TEST(GbkBytes, LeadAndTrailRanges) {
  EXPECT_FALSE(isGbkLeadByte(0x41));
  EXPECT_FALSE(isGbkLeadByte(0x80));
  EXPECT_TRUE(isGbkLeadByte(0x81));
  EXPECT_TRUE(isGbkLeadByte(0xFE));
  EXPECT_FALSE(isGbkLeadByte(0xFF));
  EXPECT_FALSE(isGbkTrailByte(0x3F));
  EXPECT_TRUE(isGbkTrailByte(0x40));
  EXPECT_FALSE(isGbkTrailByte(0x7F));
  EXPECT_TRUE(isGbkTrailByte(0x80));
  EXPECT_FALSE(isGbkTrailByte(0xFF));

  // A character is two bytes only when a lead byte meets a valid trail byte. A lone lead at the
  // end, or one before '1', counts as one byte, and so does 0x80, which is not a lead.
  EXPECT_EQ(gbkCharLength(""), 0u);
  EXPECT_EQ(gbkCharLength("a"), 1u);
  EXPECT_EQ(gbkCharLength("\xC1\xA6x"), 2u);
  EXPECT_EQ(gbkCharLength("\x81"), 1u);
  EXPECT_EQ(gbkCharLength("\x81"
                          "1"),
            1u);
  EXPECT_EQ(gbkCharLength("\x80\xA1"), 1u);
}

// Only exactly one whole character is valid. Empty input, two ASCII bytes and a pair followed by
// more bytes all fail.
TEST(GbkCharToUtf8, OneCharacterOrNothing) {
  struct Case {
    std::string character;
    bool valid;
    std::string utf8;
  } const cases[] = {
      {"A", true, "A"},
      {std::string(1, '\0'), true, std::string(1, '\0')},
      {"\xC1\xA6", true, utf8(u8"力")},
      {"\x81\x40", true, utf8(u8"丂")},
      {"\xA1\xA1", true, utf8(u8"\u3000")},
      {"\xA3\xB1", true, utf8(u8"１")},
      {"\x80", false, ""},
      {"\xFF", false, ""},
      {"\x81", false, ""},
      {"\x81"
       "1",
       false, ""},              // a lead byte before a byte that cannot follow it
      {"\xA2\xA0", false, ""},  // a pair without a character
      {"\x80\xA1", false, ""},
      {"", false, ""},
      {"ab", false, ""},
      {"\xC1\xA6"
       "a",
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.character));
    // Starting from "x" shows that a valid character is appended after what is there, and that a
    // failure leaves the string as it was.
    std::string out = "x";
    EXPECT_EQ(gbkCharToUtf8(c.character, out), c.valid);
    EXPECT_EQ(out, "x" + c.utf8);  // appended, or left alone
  }
}

// A lone lead before a byte that cannot trail it is replaced by itself. A well-formed pair with no
// character behind it becomes a single U+FFFD.
TEST(GbkToUtf8, ReplacesEachInvalidCharacter) {
  struct Case {
    std::string gbk;
    std::string utf8;
  } const cases[] = {
      {"", ""},
      {"力敏 55级", utf8(u8"力敏 55级")},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"a\x81", utf8(u8"a\uFFFD")},
      {"\x81"
       "1",
       utf8(u8"\uFFFD1")},               // the byte after a lone lead is read again
      {"\xA2\xA0x", utf8(u8"\uFFFDx")},  // one replacement for the whole pair
      {"\x80\xFF", utf8(u8"\uFFFD\uFFFD")},
      {"\xFF\xC1\xA6", utf8(u8"\uFFFD力")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.gbk));
    EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
  }
}

// Each malformed byte gives its own '?', so the overlong "\xC0\x80" gives two and the cut-short
// "\xE4\xB8" gives two.
TEST(Utf8ToGbk, UnrepresentableAndMalformedBecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string gbk;
  } const cases[] = {
      {"", ""},
      {utf8(u8"力敏 55级"), "力敏 55级"},
      {utf8(u8"１"), "\xA3\xB1"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {utf8(u8"a€b"), "a?b"},  // not a lone 0x80
      {utf8(u8"😀"), "?"},
      {utf8(u8"\U000E0041"), "?"},  // a tag character, not dropped
      {utf8(u8"\uE000"), "?"},
      {"\xFF", "?"},
      {"\xC0\x80", "??"},            // overlong
      {"\xED\xA0\x80", "???"},       // surrogate
      {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
      {"\xE4\xB8", "??"},            // cut short
      {"\xE4\xB8x", "??x"},
      {"\x80\xC1", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.utf8));
    EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk);
  }
}

TEST(GbkConversion, EveryCharacterSurvivesTheRoundTrip) {
  int characters = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
      std::string utf8;
      // Pairs with no character are skipped. Every other pair must come back as the same two
      // bytes.
      if (!gbkCharToUtf8(pair, utf8)) continue;
      ++characters;
      ASSERT_EQ(utf8ToGbk(utf8), pair) << std::hex << lead << ' ' << trail;
      ASSERT_EQ(gbkToUtf8(pair), utf8);
    }
  }
  EXPECT_GT(characters, 20000);  // the converter was really there
}

}  // namespace
}  // namespace vardel
