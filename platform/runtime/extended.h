#pragma once

#include <cfloat>
#include <cstdint>

// The program's arithmetic type: the x87 80-bit extended format, 64-bit significand.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "Extended must be the x87 80-bit format");

// The x87 control word the program runs with: 64-bit significand and round to nearest
// even, the precision and rounding of control word 1332h. Unlike 1332h it keeps every
// exception masked, so no operation ever traps: the checked operations below detect the
// error conditions from their operands and results, and the unit stays usable afterwards.
inline constexpr std::uint16_t kFpuControlWord = 0x133F;

// Loads kFpuControlWord into the x87 unit of the calling thread.
void SetFpuControlWord();
// The control word the x87 unit of the calling thread runs with now.
std::uint16_t FpuControlWord();

namespace extended_detail {
[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

inline bool IsNan(Extended x) {
    return __builtin_isnan(x);
}
inline bool IsInf(Extended x) {
    return __builtin_isinf(x);
}
inline bool IsFinite(Extended x) {
    return __builtin_isfinite(x);
}

// The error checks of an operation whose operands were a and b: a NaN result is an
// invalid operation, an infinite result of finite operands an overflow.
void CheckNonFinite(Extended result, Extended a, Extended b);

inline Extended Checked(Extended result, Extended a, Extended b) {
    if (!IsFinite(result)) [[unlikely]]
        CheckNonFinite(result, a, b);
    return result;
}
}  // namespace extended_detail

// The four operations, each rounded once to 64 bits. Underflow, denormal operands and
// inexact results pass silently; an invalid operation raises EInvalidOp, a non-zero value
// divided by zero EZeroDivide, and a result beyond the extended range EOverflow.
inline Extended Add(Extended a, Extended b) {
    return extended_detail::Checked(a + b, a, b);
}
inline Extended Subtract(Extended a, Extended b) {
    return extended_detail::Checked(a - b, a, b);
}
inline Extended Multiply(Extended a, Extended b) {
    return extended_detail::Checked(a * b, a, b);
}
inline Extended Divide(Extended a, Extended b) {
    if (b == 0) [[unlikely]] {
        if (a == 0 || extended_detail::IsNan(a))
            extended_detail::RaiseInvalidOp();
        if (extended_detail::IsFinite(a))
            extended_detail::RaiseZeroDivide();
    }
    return extended_detail::Checked(a / b, a, b);
}

// x rounded to the nearest 32-bit signed integer, halves to the even neighbour.
// EInvalidOp where the result does not fit in 32 bits or x is not a number.
inline std::int32_t Round(Extended x) {
    Extended r;
    __asm__("frndint" : "=t"(r) : "0"(x));
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) [[unlikely]]
        extended_detail::RaiseInvalidOp();
    return static_cast<std::int32_t>(r);
}

// The natural logarithm, formed as (ln 2) × log2 x in the one x87 operation FYL2X.
Extended Ln(Extended x);

// e^x: y = x × log2 e (rounded), i = y rounded to an integer (ties to even), f = y − i
// (exact, |f| ≤ 1/2), then (2^f − 1) + 1 scaled by 2^i.
Extended Exp(Extended x);
