// Hero codes carry the 55 saved values byte for byte, and every code that is not exactly one
// the encoder writes is refused.
#include "hero/hero_code.h"

#include <gtest/gtest.h>

#include <climits>

namespace vardel {
namespace {

HeroCodeValues hero(const Text& name, std::initializer_list<std::pair<int, std::int32_t>> flags = {}) {
  HeroCodeValues values;
  values.attributes = {name, "300", "40", "30", "30", "10"};
  for (auto [flag, value] : flags) values.flags[flag] = value;
  return values;
}

HeroCodeValues allFlags() {
  HeroCodeValues values = hero("\xB0\xA2\xCB\xD9");  // 阿速
  values.flags.fill(1);
  return values;
}

struct RoundTrip {
  const char* name;
  HeroCodeValues values;
};

class HeroCodeRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(HeroCodeRoundTrip, DecodesToTheSameValues) {
  const HeroCodeValues& values = GetParam().values;
  std::optional<std::string> code = encodeHeroCode(values);
  ASSERT_TRUE(code);
  EXPECT_LE(code->size(), kMaxHeroCodeLength);
  EXPECT_EQ(code->rfind(kHeroCodePrefix, 0), 0u);
  EXPECT_EQ(code->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.", 0),
            std::string::npos)
      << *code;
  EXPECT_EQ(decodeHeroCode(*code), values);
}

INSTANTIATE_TEST_SUITE_P(
    Values, HeroCodeRoundTrip,
    ::testing::Values(RoundTrip{"Empty", HeroCodeValues()},
                      RoundTrip{"GbkNameAndTicks", hero("\xB0\xA2\xCB\xD9", {{0, 1}, {17, 1}, {48, 1}})},
                      RoundTrip{"AllFlags", allFlags()},
                      // Flags a hand-edited file may hold beside 0 and 1 still leave as written.
                      RoundTrip{"OtherFlagValues", hero("x", {{0, 2}, {1, -1}, {2, INT_MIN}, {48, INT_MAX}})},
                      RoundTrip{"BytesOfEveryKind", hero(Text("a]\x01\x7F\x80\xFF b", 8))},
                      RoundTrip{"LongName", hero(Text(400, 'n'), {{3, 1}})}),
    [](const auto& info) { return std::string(info.param.name); });

// Codes grow with the name up to the longest that fits; one byte more gives none.
TEST(HeroCode, ANameTooLongForACodeGivesNone) {
  std::size_t longest = 0;
  while (encodeHeroCode(hero(Text(longest + 1, 'n')))) ++longest;
  EXPECT_GE(longest, 400u);
  EXPECT_GT(encodeHeroCode(hero(Text(longest, 'n')))->size(), kMaxHeroCodeLength - 4);
  EXPECT_FALSE(encodeHeroCode(hero(Text(100000, 'n'))));
}

// Every single letter changed to every other letter of the code's alphabet and every cut of a
// real code: none of them reads.
TEST(HeroCode, EveryChangedLetterAndEveryCutIsRefused) {
  const std::string code = *encodeHeroCode(hero("\xB0\xA2\xCB\xD9", {{2, 1}, {30, 1}}));
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.=+/ ";
  for (std::size_t at = 0; at < code.size(); ++at) {
    for (char letter : letters) {
      if (letter == code[at]) continue;
      std::string changed = code;
      changed[at] = letter;
      EXPECT_FALSE(decodeHeroCode(changed)) << changed;
    }
    EXPECT_FALSE(decodeHeroCode(code.substr(0, at))) << at;
  }
  EXPECT_FALSE(decodeHeroCode(code + "A"));
  EXPECT_FALSE(decodeHeroCode(code + "AA"));
}

struct Refused {
  const char* name;
  std::string code;
};

class HeroCodeRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(HeroCodeRefused, DoesNotRead) { EXPECT_FALSE(decodeHeroCode(GetParam().code)); }

std::string withPrefix(const char* prefix) {
  std::string code = *encodeHeroCode(hero("a"));
  return prefix + code.substr(4);
}

INSTANTIATE_TEST_SUITE_P(Codes, HeroCodeRefused,
                         ::testing::Values(Refused{"Empty", ""}, Refused{"PrefixOnly", "VD1."},
                                           Refused{"OtherVersion", withPrefix("VD2.")},
                                           Refused{"LowerCasePrefix", withPrefix("vd1.")},
                                           Refused{"Junk", std::string(10240, 'A')},
                                           Refused{"JunkAfterPrefix", "VD1." + std::string(10240, 'A')},
                                           Refused{"Padded", *encodeHeroCode(hero("ab")) + "="}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardel
