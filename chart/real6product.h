#pragma once

#include "real6.h"

// An extended factor unpacked once, for products with many six-byte reals.
class TExtendedFactor {
public:
    explicit TExtendedFactor(const Extended& value) : value_(value) {
        using namespace real6_detail;
        const ExtendedBits bits = UnpackExtended(value);
        const int biased = bits.BiasedExponent();
        normal_ = biased != 0 && biased != kExtendedMaxBiasedExponent && (bits.significand >> 63) != 0;
        finite_ = biased != kExtendedMaxBiasedExponent;
        negative_ = bits.IsNegative();
        significand_ = bits.significand;
        exponent_ = biased - kExtendedBias - 63;
    }

    // Neither an infinity nor a NaN; read from the bits, which costs less than comparing.
    bool IsFinite() const { return finite_; }

private:
    friend Real6 MultiplyToReal6(Real6 a, const TExtendedFactor& b);

    Extended value_;
    std::uint64_t significand_;  // value = significand × 2^exponent
    int exponent_;
    bool negative_;
    bool normal_;
    bool finite_;
};

// a × b with the product rounded to 64 bits, to nearest even, then narrowed: the same as
// ExtendedToReal6(Multiply(Real6ToExtended(a), b)). For a non-zero a and a normal b it is
// done in exact integer arithmetic, narrowed straight from the exact product: in a chain
// of dependent products, forming and unpacking the extended product each time would cost
// more than the arithmetic.
inline Real6 MultiplyToReal6(Real6 a, const TExtendedFactor& b) {
    using namespace real6_detail;
    __extension__ typedef unsigned __int128 U128;
    if (a.IsZero() || !b.normal_) [[unlikely]]
        return ExtendedToReal6(Multiply(Real6ToExtended(a), b.value_));

    // a = ma × 2^ea with a 40-bit integer significand, so the exact product of the two
    // significands has 103 or 104 bits.
    const std::uint64_t ma = Significand(a);
    const int ea = a.Exponent() - kReal6Bias - 39;
    const U128 product = static_cast<U128>(ma) * b.significand_;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);

    // Round to 64 bits, nearest even, as the x87 multiplication does. Whether it rounds up
    // follows the data, so it is computed without a branch.
    int shift = 39 + static_cast<int>(high >> 39);
    std::uint64_t m = high << (64 - shift) | low >> shift;
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    m += static_cast<std::uint64_t>((rest > half) | ((rest == half) & (m & 1)));
    if (m == 0) [[unlikely]] {  // carried out of all ones
        m = std::uint64_t{1} << 63;
        ++shift;
    }
    const int exponent = ea + b.exponent_ + shift + 63;
    if (exponent > kExtendedBias || exponent < 1 - kExtendedBias) [[unlikely]]  // not normal
        return ExtendedToReal6(Multiply(Real6ToExtended(a), b.value_));
    return Narrow(IsNegative(a) != b.negative_, exponent, m);
}
