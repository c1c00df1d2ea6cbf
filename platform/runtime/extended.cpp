#include "extended.h"

#include <cmath>

#include "exception.h"
#include "extendedkernels.h"

using namespace extended_detail;

namespace {
__extension__ typedef __int128 I128;

// √m rounded to nearest, for m < 2^128 whose root lies close to the midpoint k − 1/2,
// from the exact square: never on it, as (k − 1/2)² = k² − k + 1/4 is not an integer. k
// may be 2^64; the answer then is 2^64 − 1, as √m < 2^64 − 1/2.
[[gnu::noinline]] std::uint64_t NearMidpoint(extended_detail::U128 m, extended_detail::U128 k) {
    return static_cast<std::uint64_t>(m > k * (k - 1) ? k : k - 1);
}
}  // namespace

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

Extended RoundToIntegral(Extended x, IntegralRounding rounding) {
    if (IsUnsupported(x))
        return Extended::Indefinite();
    const int e = BiasedExponent(x);
    if (e == kMaxBiased)
        return IsTrueNan(x) ? Quiet(x) : x;
    if (e >= kBias + 63)
        return x;  // no fraction bits
    const bool negative = SignOf(x);
    if (e < kBias) {
        // |x| < 1, zero and the denormals included.
        if (x.Significand() == 0)
            return x;
        bool one = false;
        switch (rounding) {
            case IntegralRounding::kNearestEven:
                one = e == kBias - 1 && x.Significand() > kIntegerBit;  // |x| > 1/2
                break;
            case IntegralRounding::kTowardZero:
                break;
            case IntegralRounding::kDown:
                one = negative;
                break;
            case IntegralRounding::kUp:
                one = !negative;
                break;
        }
        return one ? Extended::FromBits(kIntegerBit, static_cast<std::uint16_t>(SignWord(negative) | kBias))
                   : Zero(negative);
    }
    const int fractionBits = kBias + 63 - e;  // 1 to 63
    const std::uint64_t unit = std::uint64_t{1} << fractionBits;
    const std::uint64_t fraction = x.Significand() & (unit - 1);
    if (fraction == 0)
        return x;
    std::uint64_t integer = x.Significand() - fraction;
    bool up = false;
    switch (rounding) {
        case IntegralRounding::kNearestEven: {
            const std::uint64_t half = unit >> 1;
            up = fraction > half || (fraction == half && (integer & unit) != 0);
            break;
        }
        case IntegralRounding::kTowardZero:
            break;
        case IntegralRounding::kDown:
            up = negative;
            break;
        case IntegralRounding::kUp:
            up = !negative;
            break;
    }
    int exponent = e;
    if (up) {
        integer += unit;
        if (integer == 0) {  // carried out of the significand: the next power of two
            integer = kIntegerBit;
            ++exponent;
        }
    }
    return Extended::FromBits(integer, static_cast<std::uint16_t>(SignWord(negative) | exponent));
}

Extended Scale(Extended x, std::int64_t k) {
    if (!IsFiniteEncoding(x))
        return IsInf(x) ? x : PropagateNan(x, x);
    if (x.Significand() == 0)
        return x;
    const Unpacked u = UnpackNormalized(x);
    // Far beyond the range either way the result is ∞ or 0; clamping keeps the sum small.
    const std::int64_t clamped = k > 100'000 ? 100'000 : k < -100'000 ? -100'000 : k;
    return RoundPack(u.negative, static_cast<std::int32_t>(u.exponent + clamped), u.significand, 0);
}

namespace {
// √x for x = significand × 2^(unbiased − 63) > 0, the significand with its integer bit.
inline Extended SqrtOfNormalized(std::uint64_t significand, std::int32_t unbiased) {
    // x = m × 2^(2j − 126) with m < 2^128 and the unbiased exponent made even, so that
    // √x = √m × 2^(j − 63) and √m has 64 bits: the result is always a normal number.
    const int odd = unbiased & 1;
    const std::uint16_t exponent = static_cast<std::uint16_t>(((unbiased - odd) >> 1) + kBias);
    const U128 m = static_cast<U128>(significand) << (63 + odd);
    // An estimate in double, then one Newton step in integers, without a division of
    // integers. A double's square root and quotient are correctly rounded on every
    // processor, so the bits are the same everywhere.
    //
    // dm = m/4 rounded down to the significand's upper 53 bits (relative error < 2^−52),
    // so root = √dm rounded lies in [2^62, 2^63) and r0 = 2·root within 2^13 of √m. The step
    // r0 + (m − r0²)/(2√m) then misses √m by less than 2^−31 in all: the step's own error
    // (r0 − √m)²/(2r0) < 2^−38; the factor 1/(2√m), from root × 2^124/dm with four roundings
    // in double and one to an integer, has a relative error < 2^−50, on a correction below
    // 2^13: < 2^−37; the 16 low bits dropped from m − r0²: < 2^−48; and the step is cut to
    // 32 fraction bits: < 2^−32. The division does not wait for the root: both run at once.
    const double dm =
        std::bit_cast<double>((significand >> 11) + (static_cast<std::uint64_t>(1146 + odd) << 52));
    const double root = std::sqrt(dm);
    const double scaledInverse = 0x1p124 / dm;
    // root's bits: 2^62 × (1 + f/2^52) doubled is 2^63 + f·2^11.
    const std::uint64_t r0 = std::bit_cast<std::uint64_t>(root) << 11 | kIntegerBit;
    const auto inverse = static_cast<std::int64_t>(root * scaledInverse);  // 2^125/√m, ≤ 2^62
    // (m − r0²)/2^16 is below 2^62 in size, and r0² a multiple of 2^22: the low words of
    // m/2^16 and r0²/2^16 = (r0/2^11)² × 2^6 give it exactly.
    const std::uint64_t t = r0 >> 11;
    const auto e0 = static_cast<std::int64_t>(static_cast<std::uint64_t>(m >> 16) - (t * t << 6));
    // The step (m − r0²)/(2√m) = e0 × inverse / 2^110, in units of 2^−32, plus 1/2: r0 plus
    // its integer part is √m rounded to nearest, unless its fraction lies within 2^−20 of 0
    // or 1, far more than the error, where √m may be on either side of the midpoint.
    const auto step =
        static_cast<std::int64_t>(static_cast<I128>(e0) * inverse >> 78) + (std::int64_t{1} << 31);
    const auto fraction = static_cast<std::uint32_t>(step);
    if (static_cast<std::uint32_t>(fraction + (1u << 12)) < (1u << 13)) [[unlikely]]
        return Extended::FromBits(
            NearMidpoint(m, static_cast<U128>(static_cast<I128>(r0) + (step >> 32) + (fraction >> 31))),
            exponent);
    return Extended::FromBits(r0 + static_cast<std::uint64_t>(step >> 32), exponent);
}

// Everything but a positive normal number: NaNs, infinities, zeros, negative values, and
// the denormals, which are normalized first.
[[gnu::noinline]] Extended SqrtOfSpecial(Extended x) {
    if (!IsFiniteEncoding(x)) {
        if (IsTrueNan(x) || IsUnsupported(x))
            return PropagateNan(x, x);
        return SignOf(x) ? Extended::Indefinite() : x;
    }
    if (x.Significand() == 0)
        return x;  // ±0
    if (SignOf(x))
        return Extended::Indefinite();
    const Unpacked u = UnpackNormalized(x);
    return SqrtOfNormalized(u.significand, u.exponent - kBias);
}
}  // namespace

Extended Sqrt(Extended x) {
    // One test for the common case, the biased exponent 1 to 0x7FFE with the integer bit
    // and no sign: each further branch ahead of the arithmetic costs measurably.
    if (static_cast<std::uint16_t>(x.SignAndExponent() - 1) >= 0x7FFE || (x.Significand() & kIntegerBit) == 0)
        [[unlikely]]
        return SqrtOfSpecial(x);
    return SqrtOfNormalized(x.Significand(), BiasedExponent(x) - kBias);
}

Extended NextUp(Extended x) {
    if (IsNan(x) || x == Extended::Infinity())
        return IsNan(x) ? PropagateNan(x, x) : x;
    if (x == -Extended::Infinity())
        return -Extended::Max();
    if (x == 0)
        return Extended::FromBits(1, 0);
    const int e = BiasedExponent(x);
    std::uint64_t s = x.Significand();
    int exponent = e == 0 && (s & kIntegerBit) ? 1 : e;  // a pseudo-denormal as its normal
    if (!SignOf(x)) {
        if (++s == 0) {
            s = kIntegerBit;
            ++exponent;  // up to 0x7FFF with 2^63: +∞
        } else if (exponent == 0 && (s & kIntegerBit)) {
            exponent = 1;  // the largest denormal's neighbour is the smallest normal
        }
        return Extended::FromBits(s, static_cast<std::uint16_t>(exponent));
    }
    if (s == kIntegerBit && exponent > 1) {
        s = ~std::uint64_t{0};
        --exponent;
    } else {
        --s;
        if (exponent == 1 && !(s & kIntegerBit))
            exponent = 0;
    }
    return Extended::FromBits(s, static_cast<std::uint16_t>(0x8000 | exponent));
}

Extended NextDown(Extended x) {
    return -NextUp(-x);
}

Extended NextAfter(Extended from, Extended toward) {
    if (IsNan(from) || IsNan(toward))
        return PropagateNan(from, toward);
    if (from == toward)
        return toward;
    return from < toward ? NextUp(from) : NextDown(from);
}

std::int32_t Round(Extended x) {
    const int e = BiasedExponent(x);
    // |x| < 2^32, a normal number, a denormal or zero: the rounded magnitude from the
    // significand alone, without a branch on its bits.
    if (e < kBias + 32 && (e == 0 || (x.Significand() & kIntegerBit) != 0)) [[likely]] {
        // x = s × 2^−k with k ≥ 32; k ≥ 65 leaves |x| < 1/2, rounded to 0.
        const int k = kBias + 63 - (e == 0 ? 1 : e);
        const int kept = k > 64 ? 63 : k - 1;  // the quotient with the half's bit below it
        const std::uint64_t withHalf = x.Significand() >> kept;
        const bool below = (x.Significand() & ((std::uint64_t{1} << kept) - 1)) != 0;
        const std::uint64_t quotient = withHalf >> 1;
        const std::uint64_t up = withHalf & (static_cast<std::uint64_t>(below) | quotient) & 1;
        const std::uint64_t magnitude = k > 64 ? 0 : quotient + up;
        const bool negative = SignOf(x);
        if (magnitude > std::uint64_t{2147483647} + negative) [[unlikely]]
            RaiseInvalidOp();
        return static_cast<std::int32_t>(negative ? 0 - magnitude : magnitude);
    }
    const Extended r = RoundToIntegral(x);
    if (!(r >= -2147483648 && r <= 2147483647)) [[unlikely]]
        RaiseInvalidOp();
    return static_cast<std::int32_t>(r);
}

namespace {
extended_kernels::X87Value ToKernel(Extended x) {
    return {x.Significand(), x.SignAndExponent()};
}
Extended FromKernel(extended_kernels::X87Value v) {
    return Extended::FromBits(v.significand, v.signAndExponent);
}

// log2 e rounded to 64 bits: 0xB8AA3B295C17F0BC × 2^−63.
constexpr Extended kLog2E = Extended::FromBits(0xB8AA3B295C17F0BC, kBias);
}  // namespace

Extended Ln(Extended x) {
    if (IsNan(x) || x < 0)
        RaiseInvalidOp();
    if (x == 0)
        RaiseZeroDivide();
    if (IsInf(x))
        return x;  // FYL2X: ln 2 × log2 ∞ = +∞
    return FromKernel(extended_kernels::LnOf(ToKernel(x)));
}

Extended Exp(Extended x) {
    const Extended y = x * kLog2E;
    const Extended i = RoundToIntegral(y);
    const Extended f = y - i;  // exact; ∞ − ∞ for an infinite y is a NaN
    if (!IsFinite(f)) [[unlikely]]
        RaiseInvalidOp();
    const Extended g = f == 0 ? f : FromKernel(extended_kernels::Exp2Minus1(ToKernel(f)));
    const Extended s = 1 + g;
    // i is an integer; beyond ±2^17 the scaled value is ∞ or 0 whatever its size.
    const std::int64_t k = Abs(i) > 131072 ? (SignBit(i) ? -131072 : 131072) : static_cast<std::int64_t>(i);
    return Checked(Scale(s, k), x, 0);
}
