#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <string_view>

// The program's arithmetic type: the x87 80-bit extended format, a sign, a 15-bit biased
// exponent and a 64-bit significand with an explicit integer bit, computed in software on
// 64- and 128-bit integers. Every operation rounds once to the 64-bit significand, to
// nearest with ties to even, with gradual underflow; the result is the same bits on every
// processor, and it is what the x87 unit gives with 64-bit precision and round to nearest
// (the only precision and rounding this type knows).
//
// The operators + - * / are the plain operations: like the x87 unit with every exception
// masked, they give an infinity on overflow and a NaN for an invalid operation. Add,
// Subtract, Multiply and Divide are the checked operations that raise the error instead.
class Extended {
public:
    constexpr Extended() = default;  // +0
    // Exact: every integer of up to 64 bits and every double is an extended value.
    template <std::integral T>
    constexpr Extended(T value);  // NOLINT(google-explicit-constructor)
    // Only from double itself, so that no wider floating type narrows on its way in.
    template <std::same_as<double> T>
    constexpr Extended(T value);  // NOLINT(google-explicit-constructor)

    static constexpr Extended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
        Extended x;
        x.significand_ = significand;
        x.signAndExponent_ = signAndExponent;
        return x;
    }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr std::uint16_t SignAndExponent() const { return signAndExponent_; }

    static constexpr Extended Infinity() { return FromBits(std::uint64_t{1} << 63, 0x7FFF); }
    // The x87 "real indefinite", the NaN that an invalid operation gives.
    static constexpr Extended Indefinite() { return FromBits(std::uint64_t{3} << 62, 0xFFFF); }
    // A positive quiet NaN without payload.
    static constexpr Extended QuietNan() { return FromBits(std::uint64_t{3} << 62, 0x7FFF); }
    static constexpr Extended Max() { return FromBits(~std::uint64_t{0}, 0x7FFE); }
    static constexpr Extended MinNormal() { return FromBits(std::uint64_t{1} << 63, 1); }

    // Rounded to nearest, ties to even, with double's gradual underflow; a NaN keeps the
    // upper bits of its payload and becomes quiet.
    explicit constexpr operator double() const;
    // Truncated toward zero. A NaN, an infinity or a value whose integer part does not fit
    // gives the x87 "integer indefinite", the pattern with only the top bit set.
    explicit constexpr operator std::int32_t() const;
    explicit constexpr operator std::int64_t() const;
    // Truncated toward zero; the same pattern 2^63 for a NaN and outside 0 ≤ x < 2^64.
    explicit constexpr operator std::uint64_t() const;

private:
    // The order and widths of the x87 format in memory, so that UnpackExtended and
    // PackExtended keep the layout of the 10 bytes.
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

namespace extended_detail {
__extension__ typedef unsigned __int128 U128;

inline constexpr int kBias = 16383;
inline constexpr int kMaxBiased = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
inline constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

[[noreturn]] void RaiseInvalidOp();
[[noreturn]] void RaiseZeroDivide();
[[noreturn]] void RaiseOverflow();

constexpr int BiasedExponent(Extended x) {
    return x.SignAndExponent() & 0x7FFF;
}
constexpr bool SignOf(Extended x) {
    return (x.SignAndExponent() & 0x8000) != 0;
}
constexpr std::uint16_t SignWord(bool negative) {
    return negative ? 0x8000 : 0;
}
// A finite non-zero value or zero with the integer bit where the format wants it: exponent
// 0 without it (zero, denormal) or with it (a pseudo-denormal, read as exponent 1), any
// other finite exponent with it.
constexpr bool IsFiniteEncoding(Extended x) {
    const int e = BiasedExponent(x);
    return e == 0 || (e != kMaxBiased && (x.Significand() & kIntegerBit) != 0);
}
// An exponent other than 0 without the integer bit: unnormals, pseudo-infinities and
// pseudo-NaNs, which the x87 unit refuses as operands (an invalid operation).
constexpr bool IsUnsupported(Extended x) {
    return BiasedExponent(x) != 0 && (x.Significand() & kIntegerBit) == 0;
}
constexpr bool IsTrueNan(Extended x) {
    return BiasedExponent(x) == kMaxBiased && x.Significand() != kIntegerBit && !IsUnsupported(x);
}
constexpr bool IsSignalingNan(Extended x) {
    return IsTrueNan(x) && (x.Significand() & kQuietBit) == 0;
}
constexpr Extended Quiet(Extended x) {
    return Extended::FromBits(x.Significand() | kQuietBit, x.SignAndExponent());
}
constexpr Extended Zero(bool negative) {
    return Extended::FromBits(0, SignWord(negative));
}
constexpr Extended Infinity(bool negative) {
    return Extended::FromBits(kIntegerBit, static_cast<std::uint16_t>(SignWord(negative) | kMaxBiased));
}

// The NaN that an operation with the operands a and b gives when one of them is not a
// number: an unsupported operand gives the indefinite; one NaN gives itself, quiet; of two
// NaNs a quiet one wins over a signalling one, otherwise the larger significand and then
// the positive one.
constexpr Extended PropagateNan(Extended a, Extended b) {
    if (IsUnsupported(a) || IsUnsupported(b))
        return Extended::Indefinite();
    const bool nanA = IsTrueNan(a);
    const bool nanB = IsTrueNan(b);
    if (!nanB)
        return Quiet(a);
    if (!nanA)
        return Quiet(b);
    const bool signalingA = IsSignalingNan(a);
    const bool signalingB = IsSignalingNan(b);
    if (signalingA != signalingB)
        return signalingA ? Quiet(b) : Quiet(a);
    const std::uint64_t qa = a.Significand() | kQuietBit;
    const std::uint64_t qb = b.Significand() | kQuietBit;
    if (qa != qb)
        return Quiet(qa > qb ? a : b);
    return Quiet(b.SignAndExponent() < a.SignAndExponent() ? b : a);
}

// The one rounding of every operation: the value significand.extra × 2^(exponent − 16383
// − 63), significand with its integer bit set, exponent biased and of any size, rounded
// to 64 bits, nearest even, with gradual underflow below the normal range and an infinity
// above it.
constexpr Extended RoundPack(bool negative, std::int32_t exponent, std::uint64_t significand,
                             std::uint64_t extra) {
    if (exponent >= 1 && exponent < kMaxBiased) [[likely]] {
        if (extra > kHalf || (extra == kHalf && (significand & 1))) {
            if (++significand == 0) {
                significand = kIntegerBit;
                if (++exponent == kMaxBiased)
                    return Infinity(negative);
            }
        }
        return Extended::FromBits(significand, static_cast<std::uint16_t>(SignWord(negative) | exponent));
    }
    if (exponent >= kMaxBiased)
        return Infinity(negative);
    // Below the normal range: shift to the exponent of the denormals, keeping whether
    // anything non-zero was shifted out, then round once.
    const std::int32_t shift = 1 - exponent;
    if (shift >= 128) {
        significand = 0;
        extra = 1;  // the value is not zero, but far below half the smallest denormal
    } else {
        U128 v = static_cast<U128>(significand) << 64 | extra;
        const bool lost = (v & ((static_cast<U128>(1) << shift) - 1)) != 0;
        v >>= shift;
        significand = static_cast<std::uint64_t>(v >> 64);
        extra = static_cast<std::uint64_t>(v) | static_cast<std::uint64_t>(lost);
    }
    if (extra > kHalf || (extra == kHalf && (significand & 1)))
        ++significand;  // at most 2^63: the smallest normal
    return Extended::FromBits(significand,
                              static_cast<std::uint16_t>(SignWord(negative) | (significand >> 63 ? 1 : 0)));
}

// The value m × 2^(exponent − 16383 − 127) with m ≠ 0 and a sticky bit below m, rounded.
constexpr Extended NormalizeRoundPack(bool negative, std::int32_t exponent, U128 m, bool sticky) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const int shift =
        high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= shift;
    return RoundPack(negative, exponent - shift, static_cast<std::uint64_t>(m >> 64),
                     static_cast<std::uint64_t>(m) | static_cast<std::uint64_t>(sticky));
}

// A finite value as significand × 2^(exponent − 16383 − 63) with exponent ≥ 1: a denormal
// or pseudo-denormal gets the exponent of the smallest normal.
struct Unpacked {
    bool negative;
    std::int32_t exponent;
    std::uint64_t significand;
};
constexpr Unpacked UnpackFinite(Extended x) {
    const int e = BiasedExponent(x);
    return {SignOf(x), e == 0 ? 1 : e, x.Significand()};
}
// The same with the integer bit set (x finite, not zero); the exponent may then be < 1.
constexpr Unpacked UnpackNormalized(Extended x) {
    Unpacked u = UnpackFinite(x);
    const int shift = std::countl_zero(u.significand);
    u.significand <<= shift;
    u.exponent -= shift;
    return u;
}

constexpr Extended AddMagnitudes(Unpacked a, Unpacked b, bool negative) {
    if (a.exponent < b.exponent)
        std::swap(a, b);
    // 63 guard bits below the larger significand and one bit of headroom above it.
    U128 ma = static_cast<U128>(a.significand) << 63;
    U128 mb = static_cast<U128>(b.significand) << 63;
    const std::int32_t difference = a.exponent - b.exponent;
    bool sticky = false;
    if (difference >= 127) {
        sticky = mb != 0;
        mb = 0;
    } else if (difference > 0) {
        sticky = (mb & ((static_cast<U128>(1) << difference) - 1)) != 0;
        mb >>= difference;
    }
    const U128 sum = ma + mb;
    if (sum == 0)
        return Zero(negative);
    return NormalizeRoundPack(negative, a.exponent + 1, sum, sticky);
}

constexpr Extended SubtractMagnitudes(Unpacked a, Unpacked b, bool negative) {
    // |a| − |b| with the sign of a (negative); swapped so that a has the larger exponent.
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        std::swap(a, b);
        negative = !negative;
    }
    if (a.exponent == b.exponent && a.significand == b.significand)
        return Zero(false);  // an exact zero difference is +0 when rounding to nearest
    U128 ma = static_cast<U128>(a.significand) << 63;
    U128 mb = static_cast<U128>(b.significand) << 63;
    const std::int32_t difference = a.exponent - b.exponent;
    bool sticky = false;
    if (difference >= 127) {
        sticky = mb != 0;
        mb = 0;
    } else if (difference > 0) {
        sticky = (mb & ((static_cast<U128>(1) << difference) - 1)) != 0;
        mb >>= difference;
    }
    // A sticky remainder of b lowers the difference a little: take one unit more off and
    // keep the sticky bit, which then stands for the fraction above that unit.
    const U128 diff = ma - mb - static_cast<U128>(sticky);
    return NormalizeRoundPack(negative, a.exponent + 1, diff, sticky);
}

constexpr Extended AddSigned(Extended a, Extended b, bool negateB) {
    const bool signA = SignOf(a);
    const bool signB = SignOf(b) != negateB;
    if (!IsFiniteEncoding(a) || !IsFiniteEncoding(b)) [[unlikely]] {
        if (IsTrueNan(a) || IsTrueNan(b) || IsUnsupported(a) || IsUnsupported(b))
            return PropagateNan(a, b);
        const bool infA = BiasedExponent(a) == kMaxBiased;
        const bool infB = BiasedExponent(b) == kMaxBiased;
        if (infA && infB)
            return signA == signB ? Infinity(signA) : Extended::Indefinite();
        return infA ? Infinity(signA) : Infinity(signB);
    }
    if (a.Significand() == 0 && b.Significand() == 0)
        return Zero(signA && signB);
    if (signA == signB)
        return AddMagnitudes(UnpackFinite(a), UnpackFinite(b), signA);
    return SubtractMagnitudes(UnpackFinite(a), UnpackFinite(b), signA);
}

constexpr Extended MultiplyValues(Extended a, Extended b) {
    const bool negative = SignOf(a) != SignOf(b);
    if (!IsFiniteEncoding(a) || !IsFiniteEncoding(b)) [[unlikely]] {
        if (IsTrueNan(a) || IsTrueNan(b) || IsUnsupported(a) || IsUnsupported(b))
            return PropagateNan(a, b);
        // At least one infinity: times zero it is invalid.
        if ((IsFiniteEncoding(a) && a.Significand() == 0) || (IsFiniteEncoding(b) && b.Significand() == 0))
            return Extended::Indefinite();
        return Infinity(negative);
    }
    if (a.Significand() == 0 || b.Significand() == 0)
        return Zero(negative);
    const Unpacked ua = UnpackFinite(a);
    const Unpacked ub = UnpackFinite(b);
    const U128 product = static_cast<U128>(ua.significand) * ub.significand;
    return NormalizeRoundPack(negative, ua.exponent + ub.exponent - kBias + 1, product, false);
}

constexpr Extended DivideValues(Extended a, Extended b) {
    const bool negative = SignOf(a) != SignOf(b);
    if (!IsFiniteEncoding(a) || !IsFiniteEncoding(b)) [[unlikely]] {
        if (IsTrueNan(a) || IsTrueNan(b) || IsUnsupported(a) || IsUnsupported(b))
            return PropagateNan(a, b);
        const bool infA = BiasedExponent(a) == kMaxBiased;
        const bool infB = BiasedExponent(b) == kMaxBiased;
        if (infA && infB)
            return Extended::Indefinite();
        return infA ? Infinity(negative) : Zero(negative);
    }
    if (b.Significand() == 0)
        return a.Significand() == 0 ? Extended::Indefinite() : Infinity(negative);
    if (a.Significand() == 0)
        return Zero(negative);
    const Unpacked ua = UnpackNormalized(a);
    const Unpacked ub = UnpackNormalized(b);
    // The quotient's top bit first, then 64 more bits by one 128-by-64-bit division whose
    // quotient fits 64 bits because the dividend's upper half is below the divisor.
    const bool top = ua.significand >= ub.significand;
    const std::uint64_t high = top ? ua.significand - ub.significand : ua.significand;
    const U128 dividend = static_cast<U128>(high) << 64;
    const auto q = static_cast<std::uint64_t>(dividend / ub.significand);
    const auto r = static_cast<std::uint64_t>(dividend - static_cast<U128>(q) * ub.significand);
    const std::int32_t exponent = ua.exponent - ub.exponent + kBias;
    if (top) {
        // 2^64 + q: 65 bits, the last one the rounding bit.
        const std::uint64_t extra = (q & 1) << 63 | static_cast<std::uint64_t>(r != 0);
        return RoundPack(negative, exponent, kIntegerBit | q >> 1, extra);
    }
    // q has 64 bits; the remainder against half the divisor decides the rounding.
    const std::uint64_t rest = ub.significand - r;
    const std::uint64_t extra = r > rest ? kHalf | 1 : r == rest ? kHalf : static_cast<std::uint64_t>(r != 0);
    return RoundPack(negative, exponent - 1, q, extra);
}

constexpr std::partial_ordering Compare(Extended a, Extended b) {
    if (!IsFiniteEncoding(a) || !IsFiniteEncoding(b)) {
        if (IsTrueNan(a) || IsTrueNan(b) || IsUnsupported(a) || IsUnsupported(b))
            return std::partial_ordering::unordered;
    }
    const bool zeroA = BiasedExponent(a) == 0 && a.Significand() == 0;
    const bool zeroB = BiasedExponent(b) == 0 && b.Significand() == 0;
    if (zeroA && zeroB)
        return std::partial_ordering::equivalent;
    const bool signA = SignOf(a) && !zeroA;
    const bool signB = SignOf(b) && !zeroB;
    if (signA != signB)
        return signA ? std::partial_ordering::less : std::partial_ordering::greater;
    // Exponent 0 reads as 1, so a pseudo-denormal equals the smallest normal.
    const auto key = [](Extended x) {
        const int e = BiasedExponent(x);
        return static_cast<U128>(e == 0 ? 1 : e) << 64 | x.Significand();
    };
    const U128 ka = key(a);
    const U128 kb = key(b);
    if (ka == kb)
        return std::partial_ordering::equivalent;
    return (ka < kb) != signA ? std::partial_ordering::less : std::partial_ordering::greater;
}

constexpr Extended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0)
        return Extended();
    const int shift = std::countl_zero(magnitude);
    return Extended::FromBits(magnitude << shift,
                              static_cast<std::uint16_t>(SignWord(negative) | (kBias + 63 - shift)));
}

// The integer part of a finite x, |x| < 2^64, as a magnitude; 2^64 and above give 2^64 − 1
// plus a flag.
struct Truncated {
    std::uint64_t magnitude;
    bool tooLarge;
};
constexpr Truncated TruncatedMagnitude(Extended x) {
    const int e = BiasedExponent(x) - kBias;  // of the integer bit
    if (BiasedExponent(x) == 0 || e < 0)
        return {0, false};
    if (e >= 64)
        return {0, true};
    return {x.Significand() >> (63 - e), false};
}

constexpr std::uint64_t kIntegerIndefinite = std::uint64_t{1} << 63;

constexpr std::int64_t ToInt(Extended x, int bits) {
    // The pattern with only the top bit of the width set: −2^(bits − 1).
    const std::uint64_t limit = std::uint64_t{1} << (bits - 1);
    const std::int64_t indefinite =
        bits == 64 ? static_cast<std::int64_t>(limit) : -static_cast<std::int64_t>(limit);
    if (!IsFiniteEncoding(x))
        return indefinite;
    const Truncated t = TruncatedMagnitude(x);
    if (t.tooLarge || t.magnitude > limit || (t.magnitude == limit && !SignOf(x)))
        return indefinite;
    return SignOf(x) ? static_cast<std::int64_t>(0 - t.magnitude) : static_cast<std::int64_t>(t.magnitude);
}
}  // namespace extended_detail

template <std::integral T>
constexpr Extended::Extended(T value) {
    const bool negative = value < 0;
    const auto magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    *this = extended_detail::FromMagnitude(negative, magnitude);
}

template <std::same_as<double> T>
constexpr Extended::Extended(T value) {
    using namespace extended_detail;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int e = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF) {
        // An infinity, or a NaN with its payload, made quiet as the x87 load does.
        *this = fraction == 0 ? extended_detail::Infinity(negative)
                              : FromBits(kIntegerBit | kQuietBit | fraction << 11,
                                         static_cast<std::uint16_t>(SignWord(negative) | kMaxBiased));
        return;
    }
    if (e == 0) {
        if (fraction == 0) {
            *this = Zero(negative);
            return;
        }
        const int shift = std::countl_zero(fraction);
        *this = FromBits(fraction << shift,
                         static_cast<std::uint16_t>(SignWord(negative) | (kBias - 1011 - shift)));
        return;
    }
    *this = FromBits(kIntegerBit | fraction << 11,
                     static_cast<std::uint16_t>(SignWord(negative) | (e - 1023 + kBias)));
}

constexpr Extended::operator double() const {
    using namespace extended_detail;
    const std::uint64_t sign = static_cast<std::uint64_t>(SignOf(*this)) << 63;
    if (IsUnsupported(*this))
        return std::bit_cast<double>(std::uint64_t{0xFFF8} << 48);
    if (BiasedExponent(*this) == kMaxBiased) {
        if (significand_ == kIntegerBit)
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52 | std::uint64_t{1} << 51 |
                                     ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)));
    }
    if (significand_ == 0)
        return std::bit_cast<double>(sign);
    const Unpacked u = UnpackNormalized(*this);
    const int de = u.exponent - kBias + 1023;  // double's biased exponent
    // The number of low bits of the 64-bit significand that double has no room for.
    const int drop = de >= 1 ? 11 : 11 + 1 - de;
    if (drop > 64)
        return std::bit_cast<double>(sign);  // below half the smallest denormal
    const std::uint64_t kept = drop == 64 ? 0 : u.significand >> drop;
    const std::uint64_t rest = drop == 64 ? u.significand : u.significand & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    std::uint64_t m = kept + static_cast<std::uint64_t>(rest > half || (rest == half && (kept & 1)));
    if (de < 1)
        return std::bit_cast<double>(sign | m);  // a carry into bit 52 gives the smallest normal
    std::uint64_t exponent = static_cast<std::uint64_t>(de);
    if (m >> 53) {
        m >>= 1;
        ++exponent;
    }
    if (exponent >= 0x7FF)
        return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
    return std::bit_cast<double>(sign | exponent << 52 | (m & ((std::uint64_t{1} << 52) - 1)));
}

constexpr Extended::operator std::int32_t() const {
    return static_cast<std::int32_t>(extended_detail::ToInt(*this, 32));
}
constexpr Extended::operator std::int64_t() const {
    return extended_detail::ToInt(*this, 64);
}
constexpr Extended::operator std::uint64_t() const {
    using namespace extended_detail;
    if (!IsFiniteEncoding(*this))
        return kIntegerIndefinite;
    const Truncated t = TruncatedMagnitude(*this);
    if (t.tooLarge || (SignOf(*this) && t.magnitude != 0))
        return kIntegerIndefinite;
    return t.magnitude;
}

// The plain operations.
constexpr Extended operator+(Extended a, Extended b) {
    return extended_detail::AddSigned(a, b, false);
}
constexpr Extended operator-(Extended a, Extended b) {
    return extended_detail::AddSigned(a, b, true);
}
constexpr Extended operator*(Extended a, Extended b) {
    return extended_detail::MultiplyValues(a, b);
}
constexpr Extended operator/(Extended a, Extended b) {
    return extended_detail::DivideValues(a, b);
}
// The sign flipped, also of a zero or a NaN, as the x87 FCHS does.
constexpr Extended operator-(Extended a) {
    return Extended::FromBits(a.Significand(), static_cast<std::uint16_t>(a.SignAndExponent() ^ 0x8000));
}
constexpr Extended& operator+=(Extended& a, Extended b) {
    return a = a + b;
}
constexpr Extended& operator-=(Extended& a, Extended b) {
    return a = a - b;
}
constexpr Extended& operator*=(Extended& a, Extended b) {
    return a = a * b;
}
constexpr Extended& operator/=(Extended& a, Extended b) {
    return a = a / b;
}

// As between the values: a NaN is unordered with everything, −0 equals +0.
constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
    return extended_detail::Compare(a, b);
}
constexpr bool operator==(Extended a, Extended b) {
    return extended_detail::Compare(a, b) == 0;
}

// Classification. An unsupported encoding (an exponent without its integer bit) counts as
// not a number, as the x87 unit's comparisons treat it.
constexpr bool IsNan(Extended x) {
    return extended_detail::IsTrueNan(x) || extended_detail::IsUnsupported(x);
}
constexpr bool IsInf(Extended x) {
    return x.Significand() == extended_detail::kIntegerBit &&
           extended_detail::BiasedExponent(x) == extended_detail::kMaxBiased;
}
constexpr bool IsFinite(Extended x) {
    return extended_detail::IsFiniteEncoding(x);
}
constexpr bool SignBit(Extended x) {
    return extended_detail::SignOf(x);
}
constexpr Extended Abs(Extended x) {
    return Extended::FromBits(x.Significand(), static_cast<std::uint16_t>(x.SignAndExponent() & 0x7FFF));
}

// How RoundToIntegral rounds: to nearest with halves to even (the x87 FRNDINT with this
// type's rounding), toward zero, down or up.
enum class IntegralRounding { kNearestEven, kTowardZero, kDown, kUp };
Extended RoundToIntegral(Extended x, IntegralRounding rounding = IntegralRounding::kNearestEven);
inline Extended Trunc(Extended x) {
    return RoundToIntegral(x, IntegralRounding::kTowardZero);
}
inline Extended Floor(Extended x) {
    return RoundToIntegral(x, IntegralRounding::kDown);
}
inline Extended Ceil(Extended x) {
    return RoundToIntegral(x, IntegralRounding::kUp);
}

// x × 2^k rounded once (gradual underflow, infinity beyond the range): the x87 FSCALE
// with an integer k.
Extended Scale(Extended x, std::int64_t k);
// The square root, correctly rounded; negative non-zero values and −∞ give the indefinite.
Extended Sqrt(Extended x);
// The neighbours of x in the format (toward +∞, toward −∞); a NaN stays, as do +∞ for
// NextUp and −∞ for NextDown. The neighbours of ±0 are the smallest denormals.
Extended NextUp(Extended x);
Extended NextDown(Extended x);
// The neighbour of from in the direction of toward, toward itself when they are equal.
Extended NextAfter(Extended from, Extended toward);

// The extended value nearest to a decimal or hexadecimal number written as a C++ floating
// literal ("0.1", "1e-40", "0x1.8p-3"), ties to even: what a compiler makes of the literal
// for the 64-bit significand. No sign, no suffix; the text must be well formed (a consteval
// literal fails to compile otherwise). Exact integer arithmetic only.
constexpr Extended NearestExtended(std::string_view text);

namespace extended_literals {
// 0.1_ext is the extended value nearest 0.1.
consteval Extended operator""_ext(const char* text) {
    return NearestExtended(text);
}
}  // namespace extended_literals
using namespace extended_literals;

namespace extended_detail {
void CheckNonFinite(Extended result, Extended a, Extended b);

// The error checks of an operation whose operands were a and b: a NaN result is an
// invalid operation, an infinite result of finite operands an overflow.
constexpr Extended Checked(Extended result, Extended a, Extended b) {
    if (BiasedExponent(result) == kMaxBiased) [[unlikely]]
        CheckNonFinite(result, a, b);
    return result;
}
}  // namespace extended_detail

// The four operations, each rounded once to 64 bits. Underflow, denormal operands and
// inexact results pass silently; an invalid operation raises EInvalidOp, a non-zero value
// divided by zero EZeroDivide, and a result beyond the extended range EOverflow.
constexpr Extended Add(Extended a, Extended b) {
    return extended_detail::Checked(a + b, a, b);
}
constexpr Extended Subtract(Extended a, Extended b) {
    return extended_detail::Checked(a - b, a, b);
}
constexpr Extended Multiply(Extended a, Extended b) {
    return extended_detail::Checked(a * b, a, b);
}
constexpr Extended Divide(Extended a, Extended b) {
    if (b == 0) [[unlikely]] {
        if (a == 0 || IsNan(a))
            extended_detail::RaiseInvalidOp();
        if (IsFinite(a))
            extended_detail::RaiseZeroDivide();
    }
    return extended_detail::Checked(a / b, a, b);
}

// x rounded to the nearest 32-bit signed integer, halves to the even neighbour.
// EInvalidOp where the result does not fit in 32 bits or x is not a number.
std::int32_t Round(Extended x);

// The natural logarithm: (ln 2 rounded) × log2 x, the exact product rounded once, as the
// x87 FYL2X defines it. EInvalidOp for a NaN or a negative x, EZeroDivide for ±0; +∞
// gives +∞.
Extended Ln(Extended x);

// e^x as the x87 sequence defines it, each step rounded once: y = x × (log2 e rounded),
// i = y rounded to an integer (ties to even), f = y − i (exact, |f| ≤ 1/2), then
// (2^f − 1) + 1 scaled by 2^i. EInvalidOp for a NaN, for ±∞ and where y overflows (f is
// then ∞ − ∞), EOverflow where the result lies beyond the range.
Extended Exp(Extended x);

#include "platform/runtime/extendedliteral.h"
