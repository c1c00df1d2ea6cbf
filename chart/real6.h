#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>

#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"
#include "platform/runtime/extendedbits.h"

// The six-byte real. Byte 0 is the biased exponent E (bias 129, E = 0 means zero),
// bytes 1 to 5 hold the 39 fraction bits little-endian with the sign in the top bit of
// byte 5. The significand has 40 bits, a hidden one and 39 stored ones. No arithmetic is
// done on it: values are widened to Extended, computed there and narrowed back.
class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real6() = default;  // zero: six zero bytes
    // Byte by byte, on a processor of either byte order; the members are packed, so no
    // pointer to them is taken.
    explicit constexpr Real6(const Bytes& bytes)
        : low_(static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
               static_cast<std::uint32_t>(bytes[3]) << 24),
          high_(static_cast<std::uint16_t>(bytes[4] | bytes[5] << 8)) {}

    constexpr Bytes bytes() const {
        return {static_cast<std::uint8_t>(low_),       static_cast<std::uint8_t>(low_ >> 8),
                static_cast<std::uint8_t>(low_ >> 16), static_cast<std::uint8_t>(low_ >> 24),
                static_cast<std::uint8_t>(high_),      static_cast<std::uint8_t>(high_ >> 8)};
    }
    constexpr bool IsZero() const { return (low_ & 0xFF) == 0; }
    // Byte 0, the biased exponent.
    constexpr int Exponent() const { return low_ & 0xFF; }

    // An integer whose order is the order of the values: 0 for zero, exponent above
    // fraction for a positive value, the negation for a negative one. Widening is exact
    // and monotonic, so comparing keys gives what comparing the widened values gives,
    // without taking both values through memory as building an extended value does.
    constexpr std::int64_t OrderKey() const {
        if (IsZero())
            return 0;
        const std::uint64_t bits = Bits();
        const std::uint64_t fraction = (bits >> 8) & ((std::uint64_t{1} << 39) - 1);
        const auto magnitude = static_cast<std::int64_t>((bits & 0xFF) << 39 | fraction);
        return (bits >> 47) ? -magnitude : magnitude;
    }

    // The six bytes as one 48-bit little-endian number, and back.
    constexpr std::uint64_t Bits() const { return std::uint64_t{high_} << 32 | low_; }
    static constexpr Real6 FromBits(std::uint64_t bits) {
        Real6 value;
        value.low_ = static_cast<std::uint32_t>(bits);
        value.high_ = static_cast<std::uint16_t>(bits >> 32);
        return value;
    }

private:
    // Bytes 0 to 3 and 4 to 5 as little-endian integers: kept so, the compiler moves a
    // value in two pieces of the same widths each time, and a value stored and read back
    // in a loop is forwarded from the store instead of waiting for it.
    std::uint32_t low_ = 0;
    std::uint16_t high_ = 0;
} __attribute__((packed));
static_assert(sizeof(Real6) == 6);

namespace real6_detail {

constexpr int kReal6Bias = 129;

// The 40-bit significand of a non-zero six-byte real, hidden bit included.
inline std::uint64_t Significand(Real6 value) {
    return (std::uint64_t{1} << 39) | ((value.Bits() >> 8) & ((std::uint64_t{1} << 39) - 1));
}

inline bool IsNegative(Real6 value) {
    return (value.Bits() >> 47) != 0;
}

}  // namespace real6_detail

// Exact. Any pattern with byte 0 zero widens to +0.
inline Extended Real6ToExtended(Real6 value) {
    using namespace real6_detail;
    if (value.IsZero())
        return 0;
    const std::uint16_t sign = IsNegative(value) ? 0x8000 : 0;
    const auto exponent = static_cast<std::uint16_t>(value.Exponent() + (kExtendedBias - kReal6Bias));
    return PackExtended({Significand(value) << 24, static_cast<std::uint16_t>(sign | exponent)});
}

namespace real6_detail {

// Narrows a non-zero value given as sign, unbiased exponent and 64-bit significand with
// its integer bit set: rounds half up at the 40th bit (only bit 23 decides; a dropped
// half rounds away from zero), stores zero below 2^-128, raises EOverflow from 2^127 on.
inline Real6 Narrow(bool negative, int exponent, std::uint64_t significand) {
    std::uint64_t m40 = (significand >> 24) + ((significand >> 23) & 1);
    if (m40 == (std::uint64_t{1} << 40)) {
        m40 = std::uint64_t{1} << 39;
        ++exponent;
    }
    const int E = exponent + kReal6Bias;
    if (E <= 0)
        return Real6();
    if (E >= 256)
        throw EOverflow();

    const std::uint64_t stored = (negative ? std::uint64_t{1} << 39 : 0) | (m40 - (std::uint64_t{1} << 39));
    return Real6::FromBits(static_cast<std::uint64_t>(E) | stored << 8);
}

}  // namespace real6_detail

// Rounds the 64-bit significand half up at its 40th bit, on the pattern that the extended
// operation's own rounding produced. Below 2^-128 after rounding it gives zero (no sign);
// at 2^127 and above, and for infinities and NaNs, it raises EOverflow.
inline Real6 ExtendedToReal6(Extended value) {
    using namespace real6_detail;
    const ExtendedBits bits = UnpackExtended(value);
    const int biased = bits.BiasedExponent();
    // Infinities and NaNs, and unnormals (an exponent without the integer bit), which the
    // x87 unit treats as invalid operands, have no six-byte value.
    if (biased == kExtendedMaxBiasedExponent || (biased != 0 && !(bits.significand >> 63)))
        throw EOverflow();
    if (bits.significand == 0 || biased == 0)  // zero, or a denormal far below 2^-128
        return Real6();
    return Narrow(bits.IsNegative(), biased - kExtendedBias, bits.significand);
}

// Comparisons: as between the values widened to Extended.
inline bool operator==(Real6 a, Real6 b) {
    return a.OrderKey() == b.OrderKey();
}
inline std::strong_ordering operator<=>(Real6 a, Real6 b) {
    return a.OrderKey() <=> b.OrderKey();
}
inline bool operator==(Real6 a, Extended b) {
    return Real6ToExtended(a) == b;
}
inline std::partial_ordering operator<=>(Real6 a, Extended b) {
    return Real6ToExtended(a) <=> b;
}
