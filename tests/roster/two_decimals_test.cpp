/*
 * Checks that twoDecimals rounds a plain decimal number half up to exactly two decimals and
 * returns any other text unchanged.
 */
#include "roster/two_decimals.h"

#include <gtest/gtest.h>

namespace vardel {
namespace {

TEST(TwoDecimals, RoundsDecimalNumbersHalfUpAndLeavesOtherTextsAlone) {
  // -0.004 becomes 0.00 with no sign, and texts such as .5, 1. or 1e-05 come back as given.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"4.172413793103", "4.17"},
      {"9.620689655172", "9.62"},
      {"5.625", "5.63"},  // half up, not binary
      {"1.875", "1.88"},
      {"9.995", "10.00"},
      {"99.999", "100.00"},
      {"2.1", "2.10"},
      {"-1.005", "-1.01"},
      {"-0.004", "0.00"},
      {"126", "126"},
      {"0", "0"},
      {"", ""},
      {".5", ".5"},
      {"1.", "1."},
      {"1.2.3", "1.2.3"},
      {"1e-05", "1e-05"},
      {"力敏", "力敏"},
  };
  for (const auto& c : cases) EXPECT_EQ(twoDecimals(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace vardel
