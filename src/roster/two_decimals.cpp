#include "roster/two_decimals.h"

#include <cctype>

namespace vardel {

namespace {

bool allDigits(std::string_view text) {
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return !text.empty();
}

}  // namespace

Text twoDecimals(const Text& text) {
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point == Text::npos) return text;
  const std::string_view whole = std::string_view(text).substr(sign, point - sign);
  const std::string_view fraction = std::string_view(text).substr(point + 1);
  if (!allDigits(whole) || !allDigits(fraction)) return text;

  // The digits without the point, cut after the second decimal, then rounded on the decimal
  // text itself: 5.625 is 5.63, as the player reads it, not the 5.62 of binary rounding.
  std::string digits = std::string(whole) + std::string(fraction.substr(0, 2));
  digits.append(2 - std::min<std::size_t>(fraction.size(), 2), '0');
  if (fraction.size() > 2 && fraction[2] >= '5') {
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[at - 1];
  }
  Text shown = sign ? "-" : "";
  shown += digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
  if (shown == "-0.00") shown = "0.00";
  return shown;
}

}  // namespace vardel
