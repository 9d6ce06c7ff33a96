// Arbitrary bytes through the conversions between texts and numbers. Checks beyond "no
// crash":
// - folding the full-width forms a second time changes nothing, and a text reads as its
//   folded form does;
// - an integer read and printed again reads back the same;
// - a finite number printed with its 13 significant digits reads back within their rounding,
//   the number read from the input as well as any bit pattern taken as a double.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/values.h"

namespace {

void check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void checkPrintedNumber(double number) {
  const vardel::Text printed = vardel::NumberToText(number);
  vardel::NumberToInteger(number);
  if (!std::isfinite(number)) return;
  const double back = vardel::TextToNumber(printed);
  check(std::fabs(back - number) <= std::fabs(number) * 1e-12, "a printed number does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const vardel::Text folded = vardel::FoldFullWidth(text);
  check(vardel::FoldFullWidth(folded) == folded, "folding twice changed the text");

  const std::int32_t integer = vardel::TextToInteger(text);
  check(vardel::TextToInteger(folded) == integer, "the folded text reads as another integer");
  check(vardel::TextToInteger(vardel::IntegerToText(integer)) == integer, "a printed integer does not read back");

  const double number = vardel::TextToNumber(text);
  check(sameBits(vardel::TextToNumber(folded), number), "the folded text reads as another number");
  check(!std::isnan(number), "a text read as NaN");
  checkPrintedNumber(number);

  if (size >= sizeof(double)) {
    double pattern;
    std::memcpy(&pattern, data, sizeof pattern);
    checkPrintedNumber(pattern);
  }
  return 0;
}
