#pragma once

#include <cstdint>
#include <string>

#include "extended.h"

// The decimal digits of value without leading zeros, a "-" before a negative value:
// "0", "10", "100", "-7".
std::string IntToStr(std::int32_t value);

// value in fixed notation with exactly two decimals and the current decimal separator
// ("0,25" under a comma). The digits come from value taken to 18 significant decimal
// digits; that digit string is then rounded to two decimals, a dropped digit of 5 or more
// rounding up, so 0.225 gives "0,23". The integer part is "0" below 1. A value that
// rounds to zero is written without a sign. Not-a-number gives "NAN", the infinities
// "INF" and "-INF".
std::string FormatFixed2(Extended value);

// The notations of ExactDecimalText.
enum class DecimalNotation {
    kFixed,       // "123.456"
    kScientific,  // "1.23456e+02", at least two exponent digits
};

// The finite value's exact decimal expansion rounded to precision digits after the point,
// to nearest with ties to even, with "." as the point and "-" before a negative value
// (−0 included): the text of std::to_chars with a format and a precision, made from the
// exact binary value on integers alone.
std::string ExactDecimalText(Extended value, DecimalNotation notation, int precision);
