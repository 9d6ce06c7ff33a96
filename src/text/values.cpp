#include "text/values.h"

#include <locale.h>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vardel {
namespace {

struct FoldedPair {
  unsigned char lead;
  unsigned char trail;
  char folded;
};

// Pairs outside the full-width ASCII row that still count as their single-byte forms.
constexpr std::array<FoldedPair, 4> kFoldedPairs{{
    {0xA1, 0xA1, ' '},  // ideographic space
    {0xA1, 0xAB, '~'},  // full-width tilde
    {0xA1, 0xEE, '*'},  // white star
    {0xA1, 0xEF, '*'},  // black star
}};

constexpr unsigned char kFullWidthRow = 0xA3;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isExponentMarker(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// The program may run under a user locale (the GUI toolkit sets one), but typed numbers
// always use the point.
locale_t classicLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return locale;
}

constexpr int kSignificantDigits = 13;

// The bits of 0.0 / 0.0 on x86-64: the default quiet NaN with the sign bit set.
constexpr std::uint64_t kIndefiniteNaN = 0xFFF8000000000000ULL;

Text specialNumberText(double value) {
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return negative ? "-1.#INF" : "1.#INF";
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (bits == kIndefiniteNaN) return "-1.#IND";
  return negative ? "-1.#QNAN" : "1.#QNAN";
}

// A whole number in base 10^9, lowest group first.
class Decimal {
 public:
  explicit Decimal(std::uint64_t value) {
    do {
      groups_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    } while (value != 0);
  }

  // factor times the largest group must fit in 64 bits.
  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& group : groups_) {
      const std::uint64_t product = std::uint64_t{group} * factor + carry;
      group = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) groups_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  // Multiplies by base^power, in steps of base^stepPower (= step) that keep within 64 bits.
  void multiplyByPower(std::uint32_t base, int power, std::uint32_t step, int stepPower) {
    for (; power >= stepPower; power -= stepPower) multiply(step);
    std::uint32_t rest = 1;
    for (; power > 0; --power) rest *= base;
    multiply(rest);
  }

  std::string digits() const {
    std::string text = std::to_string(groups_.back());
    char group[10];
    for (auto it = groups_.rbegin() + 1; it != groups_.rend(); ++it) {
      std::snprintf(group, sizeof group, "%09u", static_cast<unsigned>(*it));
      text += group;
    }
    return text;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> groups_;
};

struct ExactDecimal {
  std::string digits;  // every significant digit, the first one not 0
  int exponent = 0;    // of the first digit
};

// The exact decimal value of a finite positive double, by whole-number arithmetic alone, so
// that every build prints the same digits whatever its C library's formatting does.
ExactDecimal exactDecimalOf(double value) {
  int binaryExponent = 0;
  const double fraction = std::frexp(value, &binaryExponent);  // value = fraction * 2^exponent
  constexpr int kMantissaBits = 53;
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, kMantissaBits));
  binaryExponent -= kMantissaBits;
  Decimal number(mantissa);
  int decimalShift = 0;
  if (binaryExponent >= 0) {
    number.multiplyByPower(2, binaryExponent, 1u << 31, 31);
  } else {
    // m / 2^k = m * 5^k / 10^k
    number.multiplyByPower(5, -binaryExponent, 1220703125u, 13);
    decimalShift = binaryExponent;
  }
  ExactDecimal exact{number.digits(), 0};
  exact.exponent = static_cast<int>(exact.digits.size()) - 1 + decimalShift;
  return exact;
}

void stripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

}  // namespace

Text FoldFullWidth(std::string_view text) {
  Text folded;
  folded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      folded.push_back(text[i]);
      continue;
    }
    if (i + 1 == text.size()) break;  // a lead byte without its partner is dropped
    const auto trail = static_cast<unsigned char>(text[++i]);
    char single = 0;
    if (lead == kFullWidthRow && trail >= 0xA1 && trail <= 0xFE) {
      single = static_cast<char>(trail - 0x80);
    } else {
      for (const FoldedPair& pair : kFoldedPairs) {
        if (pair.lead == lead && pair.trail == trail) single = pair.folded;
      }
    }
    if (single != 0) {
      folded.push_back(single);
    } else {
      folded.push_back(static_cast<char>(lead));
      folded.push_back(static_cast<char>(trail));
    }
  }
  return folded;
}

std::int32_t TextToInteger(std::string_view text) {
  const Text folded = FoldFullWidth(text);
  std::size_t i = 0;
  while (i < folded.size() && isBlank(folded[i])) ++i;
  bool negative = false;
  if (i < folded.size() && (folded[i] == '+' || folded[i] == '-')) negative = folded[i++] == '-';
  std::uint32_t value = 0;  // unsigned so that an overflow wraps instead of being undefined
  for (; i < folded.size() && isDigit(folded[i]); ++i) {
    value = value * 10u + static_cast<std::uint32_t>(folded[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

double TextToNumber(std::string_view text) {
  const Text folded = FoldFullWidth(text);
  const std::size_t size = folded.size();
  std::size_t i = 0;
  while (i < size && isBlank(folded[i])) ++i;

  // The accepted part is copied in the one spelling strtod reads the same way, so that
  // hexadecimal, "inf" and "nan" never get in and the marker d becomes e.
  std::string number;
  if (i < size && (folded[i] == '+' || folded[i] == '-')) number.push_back(folded[i++]);
  int mantissaDigits = 0;
  for (; i < size && isDigit(folded[i]); ++i, ++mantissaDigits) number.push_back(folded[i]);
  if (i < size && folded[i] == '.') {
    number.push_back(folded[i++]);
    for (; i < size && isDigit(folded[i]); ++i, ++mantissaDigits) number.push_back(folded[i]);
  }
  if (mantissaDigits == 0) return 0.0;

  if (i < size && isExponentMarker(folded[i])) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    if (j < size && (folded[j] == '+' || folded[j] == '-')) exponent.push_back(folded[j++]);
    const std::size_t firstDigit = j;
    for (; j < size && isDigit(folded[j]); ++j) exponent.push_back(folded[j]);
    if (j > firstDigit) number += exponent;
  }
  // strtod rounds to nearest, gives an infinity of the sign beyond the range and 0 or a
  // subnormal below it.
  return strtod_l(number.c_str(), nullptr, classicLocale());
}

std::int32_t NumberToInteger(double value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(value);
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (truncated >= kTwoTo63 || truncated < -kTwoTo63) return 0;
  const auto wide = static_cast<std::int64_t>(truncated);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
}

Text IntegerToText(std::int32_t value) { return std::to_string(value); }

Text NumberToText(double value) {
  if (!std::isfinite(value)) return specialNumberText(value);
  const bool negative = std::signbit(value);
  Text text = negative ? "-" : "";
  if (value == 0.0) return text + "0";

  const ExactDecimal exact = exactDecimalOf(std::fabs(value));
  int exponent = exact.exponent;
  // The first 14 significant digits, cut off, not rounded.
  std::string digits = exact.digits.substr(0, kSignificantDigits + 1);
  digits.resize(kSignificantDigits + 1, '0');
  const bool roundUp = digits.back() >= '5';  // half away from zero on the exact value
  digits.pop_back();
  if (roundUp) {
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    if (k == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[k - 1];
    }
  }

  if (exponent >= -4 && exponent < kSignificantDigits) {
    if (exponent >= 0) {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      std::string fraction = digits.substr(whole);
      stripTrailingZeros(fraction);
      text += digits.substr(0, whole);
      if (!fraction.empty()) text += "." + fraction;
    } else {
      std::string fraction = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
      stripTrailingZeros(fraction);
      text += "0." + fraction;
    }
    return text;
  }

  std::string fraction = digits.substr(1);
  stripTrailingZeros(fraction);
  text.push_back(digits[0]);
  if (!fraction.empty()) text += "." + fraction;
  char tail[16];
  std::snprintf(tail, sizeof tail, "e%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

Text BytesToText(std::string_view bytes) { return Text(bytes.substr(0, bytes.find('\0'))); }

bool NumEq(double a, double b) { return std::fabs(a - b) <= NumberTolerance; }
bool NumNe(double a, double b) { return std::fabs(a - b) > NumberTolerance; }
bool NumLt(double a, double b) { return a - b < -NumberTolerance; }
bool NumLe(double a, double b) { return a - b <= NumberTolerance; }
bool NumGt(double a, double b) { return a - b > NumberTolerance; }
bool NumGe(double a, double b) { return a - b >= -NumberTolerance; }

}  // namespace vardel
