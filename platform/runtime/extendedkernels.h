#pragma once

#include <cstdint>

// The correctly rounded kernels of the logarithm and the exponential, on values in the bit
// layout of the x87 80-bit format. Integer arithmetic only (64-bit words and unsigned
// __int128), so every target gives the same bits. Each kernel is a fast path with a proven
// error bound, a test whether that bound decides the rounding, and, for the rare inputs
// where it does not, a multi-word evaluation at rising precision. The derivation of the
// tables and the bounds: scripts/extended_kernels.py.
namespace extended_kernels {

// A value in the x87 80-bit encoding: 64-bit significand with explicit integer bit (bit 63),
// sign in bit 15 and biased exponent (bias 16383) in bits 0..14 of signAndExponent.
// Exponent 0 holds zero and the denormals (value = significand * 2^(1-16383-63)).
struct X87Value {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

// RN(log2 x) for finite x > 0 (normal or denormal; unnormals need not be handled).
X87Value Log2(X87Value x);

// RN(L * log2 x), where L = RN(ln 2) = 0xB17217F7D1CF79AC * 2^-64, with one rounding of the
// exact product L * log2(x) (this is what the x87 FYL2X does with st1 = L). x finite > 0.
// log2(1) = 0 gives +0.
X87Value LnOf(X87Value x);

// RN(2^f - 1) for |f| <= 1/2, f finite (zero keeps its sign, denormals included: the result
// is rounded on the denormal grid where it is that small, i.e. gradual underflow).
X87Value Exp2Minus1(X87Value f);

// The two paths of each kernel, for the tests: the fast one answers false where its error
// bound does not decide the rounding; the accurate one always answers.
namespace detail {
bool Log2Fast(X87Value x, X87Value& result);
bool LnOfFast(X87Value x, X87Value& result);
bool Exp2Minus1Fast(X87Value f, X87Value& result);
X87Value Log2Accurate(X87Value x);
X87Value LnOfAccurate(X87Value x);
X87Value Exp2Minus1Accurate(X87Value f);
// One step of the accurate path, with words 64-bit words (4 to 16); false where undecided.
bool Log2AtWords(X87Value x, int words, X87Value& result);
bool LnOfAtWords(X87Value x, int words, X87Value& result);
bool Exp2Minus1AtWords(X87Value f, int words, X87Value& result);
}  // namespace detail

}  // namespace extended_kernels
