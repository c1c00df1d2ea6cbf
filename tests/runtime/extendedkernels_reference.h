#pragma once

#include <cstdint>

// mpfr_get_uj, which C++ code gets only on request.
#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "platform/runtime/extendedkernels.h"

// The MPFR references of the kernels, each correctly rounded to the x87 format with its
// denormals: MPFR rounds once at the requested precision, and mpfr_subnormalize rounds
// again on the denormal grid in the exponent range of the format, as one rounding.
namespace kernel_reference {

using extended_kernels::X87Value;

// Holds MPFR's exponent range at that of the x87 format (denormals down to 2^-16445) while
// it lives; MPFR writes values as m * 2^e with m in [1/2, 1).
class FormatRange {
public:
    FormatRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
    ~FormatRange() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    FormatRange(const FormatRange&) = delete;
    FormatRange& operator=(const FormatRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

inline void ToMpfr(X87Value x, mpfr_t out) {
    int biased = x.signAndExponent & 0x7FFF;
    int exponent = (biased == 0 ? 1 : biased) - 16383 - 63;
    mpfr_set_ui_2exp(out, 0, 0, MPFR_RNDN);
    mpfr_t hi;
    mpfr_init2(hi, 64);
    mpfr_set_ui(hi, static_cast<unsigned long>(x.significand), MPFR_RNDN);
    mpfr_mul_2si(hi, hi, exponent, MPFR_RNDN);
    mpfr_set(out, hi, MPFR_RNDN);
    mpfr_clear(hi);
    if (x.signAndExponent & 0x8000)
        mpfr_neg(out, out, MPFR_RNDN);
}

// A 64-bit value of MPFR (zero, normal or on the denormal grid) in the x87 encoding.
inline X87Value FromMpfr(const mpfr_t v) {
    std::uint16_t sign = mpfr_signbit(v) ? 0x8000 : 0;
    if (mpfr_zero_p(v))
        return {0, sign};
    mpfr_exp_t e = mpfr_get_exp(v);  // |v| in [2^(e-1), 2^e)
    mpfr_t m;
    mpfr_init2(m, 64);
    mpfr_abs(m, v, MPFR_RNDN);
    int biased = static_cast<int>(e - 1) + 16383;
    int shift = biased >= 1 ? 64 - static_cast<int>(e) : 16383 + 62;  // the significand as an integer
    mpfr_mul_2si(m, m, shift, MPFR_RNDN);
    std::uint64_t significand = mpfr_get_uj(m, MPFR_RNDN);
    mpfr_clear(m);
    return {significand, static_cast<std::uint16_t>(sign | (biased >= 1 ? biased : 0))};
}

inline X87Value Log2(X87Value x) {
    FormatRange range;
    mpfr_t a, r;
    mpfr_inits2(64, a, r, static_cast<mpfr_ptr>(nullptr));
    ToMpfr(x, a);
    int inexact = mpfr_log2(r, a, MPFR_RNDN);
    mpfr_subnormalize(r, inexact, MPFR_RNDN);
    X87Value result = FromMpfr(r);
    mpfr_clears(a, r, static_cast<mpfr_ptr>(nullptr));
    return result;
}

// RN(L * log2 x): log2 x to p bits (error below half an ulp), times L exactly; the product
// is rounded to 64 bits only where mpfr_can_round shows that no rounding boundary lies
// within the error, else p doubles. Where log2 x is exact (a power of two), so is the
// product, and the one rounding is that of mpfr_prec_round, ties to even.
inline X87Value LnOf(X87Value x) {
    FormatRange range;
    mpfr_t a, l, product;
    mpfr_inits2(64, a, l, static_cast<mpfr_ptr>(nullptr));
    ToMpfr(x, a);
    mpfr_set_ui(l, 0xB17217F7UL, MPFR_RNDN);
    mpfr_mul_2ui(l, l, 32, MPFR_RNDN);
    mpfr_add_ui(l, l, 0xD1CF79ACUL, MPFR_RNDN);
    mpfr_mul_2si(l, l, -64, MPFR_RNDN);
    X87Value result{};
    for (mpfr_prec_t p = 128;; p *= 2) {
        mpfr_t lg;
        mpfr_init2(lg, p);
        int inexact = mpfr_log2(lg, a, MPFR_RNDN);
        mpfr_init2(product, p + 64);
        mpfr_mul(product, lg, l, MPFR_RNDN);  // exact: p + 64 bits hold it
        // |lg - log2 x| <= 2^(EXP(lg) - p - 1), so |product - exact| < 2^(EXP(product) - p + 1).
        bool done = inexact == 0 || mpfr_can_round(product, p - 1, MPFR_RNDN, MPFR_RNDZ, 65);
        if (done) {
            mpfr_prec_round(product, 64, MPFR_RNDN);
            result = FromMpfr(product);
        }
        mpfr_clears(lg, product, static_cast<mpfr_ptr>(nullptr));
        if (done)
            break;
    }
    mpfr_clears(a, l, static_cast<mpfr_ptr>(nullptr));
    return result;
}

inline X87Value Exp2Minus1(X87Value f) {
    FormatRange range;
    mpfr_t a, r;
    mpfr_inits2(64, a, r, static_cast<mpfr_ptr>(nullptr));
    ToMpfr(f, a);
    int inexact = mpfr_exp2m1(r, a, MPFR_RNDN);
    inexact = mpfr_subnormalize(r, inexact, MPFR_RNDN);
    X87Value result = FromMpfr(r);
    mpfr_clears(a, r, static_cast<mpfr_ptr>(nullptr));
    return result;
}

}  // namespace kernel_reference
