#pragma once
// How texts become integers and numbers and back, and how numbers compare. Every
// conversion is a pure function: it never fails and never reports anything.
#include <cstdint>
#include <string_view>

#include "text/text.h"

namespace vardel {

// Full-width ASCII forms (A3 A1..A3 FE), the ideographic space, tilde and stars become
// their single-byte forms; every other byte pair is kept. A trailing lone lead byte is dropped.
Text FoldFullWidth(std::string_view text);

// C-style leading parse after FoldFullWidth; an overflow wraps modulo 2^32.
std::int32_t TextToInteger(std::string_view text);
// Decimal parse after FoldFullWidth; the exponent marker may also be d or D.
double TextToNumber(std::string_view text);
// Truncation toward zero, low 32 bits of the 64-bit result; infinities, NaN and values
// beyond 64 bits give 0.
std::int32_t NumberToInteger(double value);
Text IntegerToText(std::int32_t value);
// "%.13g" as the Microsoft C runtime prints it: halves rounded away from zero at the
// 14th significant digit of the exact value, three-digit exponents, 1.#INF, -1.#IND, 1.#QNAN.
Text NumberToText(double value);
// The bytes up to the first zero byte.
Text BytesToText(std::string_view bytes);

inline constexpr double NumberTolerance = 0.0000001;

// Comparisons in which at least one side is a number allow a difference of NumberTolerance.
bool NumEq(double a, double b);
bool NumNe(double a, double b);
bool NumLt(double a, double b);
bool NumLe(double a, double b);
bool NumGt(double a, double b);
bool NumGe(double a, double b);

}  // namespace vardel
