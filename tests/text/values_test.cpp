#include "text/values.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace vardel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double fromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Kept out of the compiler's reach so that the divisions happen on the processor.
volatile double zero = 0.0;
volatile double five = 5.0;

TEST(FoldFullWidth, MapsFullWidthFormsAndKeepsOtherPairs) {
  struct Case {
    std::string text;
    std::string folded;
  } const cases[] = {
      {"\xA3\xB1", "1"},
      {"\xA3\xB0\xA3\xB9", "09"},
      {"\xA3\xA1", "!"},  // first of the row
      {"\xA3\xFE", "~"},  // last of the row
      {"\xA3\xAB\xA3\xAD\xA3\xAE\xA3\xC5\xA3\xE5", "+-.Ee"},
      {"\xA1\xA1", " "},
      {"\xA1\xAB", "~"},
      {"\xA1\xEE", "*"},
      {"\xA1\xEF", "*"},
      {"\xA3\xA0", "\xA3\xA0"},  // just outside the row
      {"\xA3\xFF", "\xA3\xFF"},
      {"\xA1\xA2", "\xA1\xA2"},
      {"力敏", "力敏"},
      {"55级", "55级"},
      {"ab\xA3", "ab"},  // lone lead byte at the end
      // Pairs are taken from the start, so the A3 here is a trail byte and the B1 a lone lead.
      {"\xB0\xA3\xB1", "\xB0\xA3"},
      // Any byte from 0x80 takes the next byte along, even an ASCII one.
      {"\x80"
       "5",
       "\x80"
       "5"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(FoldFullWidth(c.text), c.folded);
  }
}

struct ParseCase {
  std::string text;
  std::int32_t integer;
  double number;
};

TEST(TextParsing, TypedTexts) {
  const ParseCase cases[] = {
      {"55", 55, 55},
      {" 55级", 55, 55},
      {"55.9", 55, 55.9},
      {"\xA3\xB1\xA3\xB2", 12, 12},
      {"\xA3\xB1\xA3\xB2\xA3\xAE\xA3\xB5", 12, 12.5},
      {"-7", -7, -7},
      {"+7", 7, 7},
      {"1e3", 1, 1000},
      {"1d2", 1, 100},
      {"2E-1", 2, 0.2},
      {"1,5", 1, 1},
      {"abc", 0, 0},
      {"", 0, 0},
      {"- 5", 0, 0},
      {"4294967297", 1, 4294967297.0},
      {"1e400", 1, kInf},
      {"-1e400", -1, -kInf},
      {"1e-400", 1, 0},
      {".5", 0, 0.5},
      {"5.", 5, 5},
      {".", 0, 0},
      {"-", 0, 0},
      {"+-5", 0, 0},
      {"2e", 2, 2},
      {"2e+", 2, 2},
      {"2D+2", 2, 200},
      {"1.5e+2x", 1, 150},
      {"1e2.5", 1, 100},
      {"\t\n\v\f\r 8", 8, 8},
      {"\xA1\xA1"
       "5",
       5, 5},  // ideographic space
      {"\xA3\xAD\xA3\xB7", -7, -7},
      {"\xA3\xB1\xA3\xE5\xA3\xB2", 1, 100},
      {"0x10", 0, 0},  // no hexadecimal
      {"inf", 0, 0},
      {"nan", 0, 0},
      {"2147483648", INT32_MIN, 2147483648.0},
      {"-2147483648", INT32_MIN, -2147483648.0},
      {"-4294967297", -1, -4294967297.0},
      {"\x80"
       "5",
       0, 0},                                       // the digit is the trail byte of a pair
      {"9007199254740993", 1, 9007199254740992.0},  // a tie rounds to even
      {"0.1000000000000000055511151231257827021181583404541015625", 0, 0.1},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(TextToInteger(c.text), c.integer);
    EXPECT_EQ(TextToNumber(c.text), c.number);
  }
}

TEST(TextParsing, UnderflowKeepsTheSign) {
  EXPECT_TRUE(std::signbit(TextToNumber("-1e-400")));
  EXPECT_EQ(TextToNumber("-1e-400"), 0.0);
}

TEST(NumberToText, Values) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {12.5, "12.5"},
      {30, "30"},
      {48.125, "48.125"},
      {100.0 / 3, "33.33333333333"},
      {2.0 / 3, "0.6666666666667"},
      {1.0 / 3, "0.3333333333333"},
      {0.0001, "0.0001"},
      {0.000015, "1.5e-005"},
      {1e-5, "1e-005"},
      {1e13, "1e+013"},
      {1e15, "1e+015"},
      {1e100, "1e+100"},
      {1.5e300, "1.5e+300"},
      {0.5, "0.5"},
      {0, "0"},
      {-123.456, "-123.456"},
      {0.1 + 0.2, "0.3"},
      {123456789012.5, "123456789012.5"},
      {123456789012345.0, "1.234567890123e+014"},
      {1234567890123.45, "1234567890123"},
      // Exact ties at the fourteenth digit go away from zero, not to even.
      {9.5367431640625e-07, "9.536743164063e-007"},  // 2^-20
      {1234567890122.5, "1234567890123"},
      {-1234567890122.5, "-1234567890123"},
      // Rounding looks at the exact binary value, not at the shortest decimal spelling.
      {1.2345678901235, "1.234567890123"},  // just below the half
      {1.2345678901245, "1.234567890125"},  // just above the half
      {1.0000000000015, "1.000000000001"},
      // A carry into a new leading digit can change the notation.
      {9999999999999.5, "1e+013"},
      {0.00009999999999999995, "0.0001"},
      {99999.99999999996, "100000"},
      {5e-324, "4.940656458412e-324"},
      {1.7976931348623157e308, "1.797693134862e+308"},
      {1e308 * 10, "1.#INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_EQ(NumberToText(c.value), c.text);
  }
}

// The first 14 significant digits of a positive finite value, cut off, and the exponent, as
// the standard library's exact expansion gives them.
std::pair<std::string, int> exactLeadingDigits(double value) {
  char exact[1100];
  const auto end = std::to_chars(exact, exact + sizeof exact, value, std::chars_format::scientific, 1000).ptr;
  const std::string_view expansion(exact, static_cast<std::size_t>(end - exact));
  const std::size_t marker = expansion.find('e');
  return {std::string(1, expansion[0]) + std::string(expansion.substr(2, 13)),
          std::stoi(std::string(expansion.substr(marker + 1)))};
}

// NumberToText works out the exact decimal value by itself, the same in every build; the
// standard library's expansion is the reference for its digits.
TEST(NumberToText, DigitsAgreeWithTheExactExpansion) {
  std::mt19937_64 random(20261213);
  std::vector<double> values = {5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1.0, 0.1};
  for (int i = 0; i < 200000; ++i) {
    const double value = std::fabs(fromBits(random()));
    if (std::isfinite(value) && value != 0.0) values.push_back(value);
  }
  // Near the ties the program rounds: k + 0.5 units of the fourteenth digit, and neighbours.
  for (int i = 0; i < 20000; ++i) {
    const double tie = (static_cast<double>(random() % 100000000000000ULL) + 0.5) *
                       std::pow(10.0, static_cast<int>(random() % 40) - 30);
    values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, kInf)});
  }
  for (double value : values) {
    const auto [digits, exponent] = exactLeadingDigits(value);
    const std::string text = NumberToText(value);
    std::string rounded = digits.substr(0, 13);
    int roundedExponent = exponent;
    if (digits[13] >= '5') {
      std::size_t k = 13;
      while (k > 0 && rounded[k - 1] == '9') rounded[--k] = '0';
      if (k == 0) {
        rounded = "1" + rounded.substr(0, 12);
        ++roundedExponent;
      } else {
        ++rounded[k - 1];
      }
    }
    // Two different decimals of 13 digits never read as the same double.
    const std::string reference =
        rounded.substr(0, 1) + "." + rounded.substr(1) + "e" + std::to_string(roundedExponent);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), std::strtod(reference.c_str(), nullptr))
        << std::bit_cast<std::uint64_t>(value);
  }
}

TEST(NumberToText, DivisionResultsAndSpecialValues) {
  EXPECT_EQ(NumberToText(five / zero), "1.#INF");
  EXPECT_EQ(NumberToText(-five / zero), "-1.#INF");
  EXPECT_EQ(NumberToText(zero / zero), "-1.#IND");
  EXPECT_EQ(NumberToText(zero / -1.0), "-0");
  EXPECT_EQ(NumberToText(-0.0), "-0");

  struct Case {
    std::uint64_t bits;
    const char* text;
  } const nans[] = {
      {0xFFF8000000000000ULL, "-1.#IND"}, {0x7FF8000000000000ULL, "1.#QNAN"},  {0xFFF8000000000001ULL, "-1.#QNAN"},
      {0x7FF0000000000001ULL, "1.#QNAN"}, {0xFFFFFFFFFFFFFFFFULL, "-1.#QNAN"},
  };
  for (const Case& c : nans) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(NumberToText(fromBits(c.bits)), c.text);
  }
}

TEST(NumberToInteger, TruncatesAndKeepsLow32Bits) {
  struct Case {
    double value;
    std::int32_t integer;
  } const cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {0.9999999, 0},
      {-0.5, 0},
      {2147483647.9, 2147483647},
      {2147483648.0, INT32_MIN},
      {-2147483649.0, 2147483647},
      {4294967297.5, 1},
      {-9223372036854773760.0, 2048},  // -2^63 + 2048 still fits 64 bits
      {9223372036854775808.0, 0},      // 2^63 does not
      {1e19, 0},
      {-1e19, 0},
      {kInf, 0},
      {-kInf, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.value));
    EXPECT_EQ(NumberToInteger(c.value), c.integer);
  }
}

TEST(IntegerToText, PlainDecimal) {
  EXPECT_EQ(IntegerToText(0), "0");
  EXPECT_EQ(IntegerToText(-15), "-15");
  EXPECT_EQ(IntegerToText(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntegerToText(INT32_MAX), "2147483647");
}

TEST(BytesToText, StopsAtTheFirstZeroByte) {
  EXPECT_EQ(BytesToText(std::string_view("9\0x", 3)), "9");
  EXPECT_EQ(BytesToText(std::string_view("\0x", 2)), "");
  EXPECT_EQ(BytesToText(""), "");
  EXPECT_EQ(BytesToText("\xC1\xA6\xFF"), "\xC1\xA6\xFF");  // no code page conversion
}

TEST(NumberComparison, AllowsTheTolerance) {
  struct Case {
    double a, b;
    bool eq, ne, lt, le, gt, ge;
  } const cases[] = {
      {8.00000005, 8, true, false, false, true, false, true},
      {7.99999999, 8, true, false, false, true, false, true},
      {2.50000005, 2.5, true, false, false, true, false, true},
      {2.49999995, 2.5, true, false, false, true, false, true},
      {2.5000002, 2.5, false, true, false, false, true, true},
      {2.4999998, 2.5, false, true, true, true, false, false},
      {3, 3, true, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
    EXPECT_EQ(NumEq(c.a, c.b), c.eq);
    EXPECT_EQ(NumNe(c.a, c.b), c.ne);
    EXPECT_EQ(NumLt(c.a, c.b), c.lt);
    EXPECT_EQ(NumLe(c.a, c.b), c.le);
    EXPECT_EQ(NumGt(c.a, c.b), c.gt);
    EXPECT_EQ(NumGe(c.a, c.b), c.ge);
  }
}

}  // namespace
}  // namespace vardel
