#include "extended.h"

#include "exception.h"

void SetFpuControlWord() {
    const std::uint16_t cw = kFpuControlWord;
    __asm__ volatile("fldcw %0" : : "m"(cw));
}

std::uint16_t FpuControlWord() {
    std::uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

namespace extended_detail {
void RaiseInvalidOp() {
    throw EInvalidOp();
}
void RaiseZeroDivide() {
    throw EZeroDivide();
}
void RaiseOverflow() {
    throw EOverflow();
}

void CheckNonFinite(Extended result, Extended a, Extended b) {
    if (IsNan(result))
        RaiseInvalidOp();
    if (IsFinite(a) && IsFinite(b))
        RaiseOverflow();
}
}  // namespace extended_detail

Extended Ln(Extended x) {
    if (extended_detail::IsNan(x) || x < 0)
        extended_detail::RaiseInvalidOp();
    if (x == 0)
        extended_detail::RaiseZeroDivide();
    Extended r;
    // st0 = ln 2, st1 = x; swap, then FYL2X leaves st1 × log2(st0) = ln 2 × log2 x.
    __asm__(
        "fldln2\n\t"
        "fxch %%st(1)\n\t"
        "fyl2x"
        : "=t"(r)
        : "0"(x));
    return r;
}

Extended Exp(Extended x) {
    Extended r;
    __asm__(
        "fldl2e\n\t"              // st0 = log2 e, st1 = x
        "fmulp\n\t"               // st0 = y = x × log2 e
        "fld %%st(0)\n\t"         // st0 = y, st1 = y
        "frndint\n\t"             // st0 = i, st1 = y
        "fxch %%st(1)\n\t"        // st0 = y, st1 = i
        "fsub %%st(1), %%st\n\t"  // st0 = f = y − i
        "f2xm1\n\t"               // st0 = 2^f − 1
        "fld1\n\t"
        "faddp\n\t"     // st0 = 2^f, st1 = i
        "fscale\n\t"    // st0 = 2^f × 2^i
        "fstp %%st(1)"  // drop i
        : "=t"(r)
        : "0"(x));
    return extended_detail::Checked(r, x, 0);
}
