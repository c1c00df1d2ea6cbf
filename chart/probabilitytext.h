#pragma once

#include <string>

#include "platform/runtime/extended.h"

// Probabilities and other evaluation values as text, with decimalSeparator in place of the
// point and independent of the C locale. The digits come from the exact extended value:
// it is rounded to nearest, and a value exactly halfway between two results (a dyadic
// value such as 0.125, which the tables of p = 0.5 are made of) rounds away from zero, as
// taught at school and as FormatFixed2 rounds a dropped 5. A result that is zero is
// written without a sign. A value that is not finite raises std::invalid_argument.

inline constexpr int kMinDecimals = 1;
inline constexpr int kMaxDecimals = 12;

// value with exactly `decimals` decimals ("0,8791" for four), kMinDecimals ≤ decimals ≤
// kMaxDecimals; other counts raise std::invalid_argument.
std::string FormatDecimals(Extended value, int decimals, char decimalSeparator);

// A probability at `decimals` decimals as a reader sees it: FormatDecimals, except that a
// value above 0 that would read as zero is written as the bound it lies below, "< 0,00005"
// at four decimals, so that an unlikely outcome is not shown as an impossible one. The
// bound is half a unit of the last place: every value below it, and only those, rounds to
// zero. A value that rounds to 1 keeps "1,0000": near 1 the sums of the table carry their
// rounding in the last bits, which cannot tell a probability just below 1 from 1 itself.
std::string FormatProbabilityDecimals(Extended value, int decimals, char decimalSeparator);

// The same with its relation, for a text "P(…) = 0,1712" or "P(…) < 0,00005": "= 0,1712",
// "< 0,00005".
std::string ProbabilityRelationText(Extended value, int decimals, char decimalSeparator);

// value to ten significant digits, trailing zeros dropped, written plainly for decimal
// exponents from −4 to 9 ("0,0512") and with an exponent ("7,888609052e-31") otherwise.
// Zero is "0".
std::string FormatSignificant(Extended value, char decimalSeparator);

// value as FormatSignificant gives it, but always written plainly, without an exponent
// ("0,0000001" where FormatSignificant gives "1e-07"), as a pupil reads it and as it is
// typed into a field.
std::string FormatSignificantPlain(Extended value, char decimalSeparator);
