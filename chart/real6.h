#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>

#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"

// The six-byte real. Byte 0 is the biased exponent E (bias 129, E = 0 means zero),
// bytes 1 to 5 hold the 39 fraction bits little-endian with the sign in the top bit of
// byte 5. The significand has 40 bits, a hidden one and 39 stored ones. No arithmetic is
// done on it: values are widened to Extended, computed there and narrowed back.
class Real6 {
public:
    using Bytes = std::array<std::uint8_t, 6>;

    constexpr Real6() = default;  // zero: six zero bytes
    constexpr explicit Real6(const Bytes& bytes) : bytes_(bytes) {}

    constexpr const Bytes& bytes() const { return bytes_; }
    constexpr bool IsZero() const { return bytes_[0] == 0; }

private:
    Bytes bytes_{};
};
static_assert(sizeof(Real6) == 6);

namespace real6_detail {
__extension__ typedef unsigned __int128 U128;

// The 80-bit pattern: 64-bit significand with explicit integer bit, then sign and 15-bit
// biased exponent.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

constexpr int kExtendedBias = 16383;
constexpr int kReal6Bias = 129;

inline ExtendedBits Unpack(Extended value) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return bits;
}

inline Extended Pack(ExtendedBits bits) {
    Extended value = 0;
    std::memcpy(&value, &bits.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &bits.signAndExponent, 2);
    return value;
}

// The 40-bit significand of a non-zero six-byte real, hidden bit included.
inline std::uint64_t Significand(Real6 value) {
    const Real6::Bytes& b = value.bytes();
    const std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                                   std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                                   std::uint64_t{b[5] & 0x7Fu} << 32;
    return (std::uint64_t{1} << 39) | fraction;
}

}  // namespace real6_detail

// Exact. Any pattern with byte 0 zero widens to +0.
inline Extended Real6ToExtended(Real6 value) {
    using namespace real6_detail;
    const Real6::Bytes& b = value.bytes();
    if (b[0] == 0)
        return 0;
    const std::uint16_t sign = (b[5] & 0x80) ? 0x8000 : 0;
    const auto exponent = static_cast<std::uint16_t>(b[0] + (kExtendedBias - kReal6Bias));
    return Pack({Significand(value) << 24, static_cast<std::uint16_t>(sign | exponent)});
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

    const std::uint64_t stored =
        (negative ? std::uint64_t{1} << 39 : 0) | (m40 - (std::uint64_t{1} << 39));
    return Real6({static_cast<std::uint8_t>(E), static_cast<std::uint8_t>(stored),
                  static_cast<std::uint8_t>(stored >> 8), static_cast<std::uint8_t>(stored >> 16),
                  static_cast<std::uint8_t>(stored >> 24), static_cast<std::uint8_t>(stored >> 32)});
}

}  // namespace real6_detail

// Rounds the 64-bit significand half up at its 40th bit, on the pattern that the extended
// operation's own rounding produced. Below 2^-128 after rounding it gives zero (no sign);
// at 2^127 and above, and for infinities and NaNs, it raises EOverflow.
inline Real6 ExtendedToReal6(Extended value) {
    using namespace real6_detail;
    const ExtendedBits bits = Unpack(value);
    const int biased = bits.signAndExponent & 0x7FFF;
    // Infinities and NaNs, and unnormals (an exponent without the integer bit), which the
    // x87 unit treats as invalid operands, have no six-byte value.
    if (biased == 0x7FFF || (biased != 0 && !(bits.significand >> 63)))
        throw EOverflow();
    if (bits.significand == 0 || biased == 0)  // zero, or a denormal far below 2^-128
        return Real6();
    return Narrow(bits.signAndExponent & 0x8000, biased - kExtendedBias, bits.significand);
}

// a × b with the product rounded to 64 bits, to nearest even, then narrowed: the same as
// ExtendedToReal6(Multiply(Real6ToExtended(a), b)). For a normal b it is done in exact
// integer arithmetic, which keeps the value out of memory: the x87 path stores every
// widened and every rounded value and reads it back in another width, and that round trip
// dominates a chain of dependent products. b is taken by reference so that its bits are
// read where it already lies, not stored anew by the call.
inline Real6 MultiplyToReal6(Real6 a, const Extended& b) {
    using namespace real6_detail;
    const ExtendedBits bb = Unpack(b);
    const int biasedB = bb.signAndExponent & 0x7FFF;
    if (a.IsZero() || biasedB == 0 || biasedB == 0x7FFF || !(bb.significand >> 63)) [[unlikely]]
        return ExtendedToReal6(Multiply(Real6ToExtended(a), b));

    // a = ma × 2^ea and b = mb × 2^eb with integer significands of 40 and 64 bits, so the
    // exact product has 103 or 104 bits.
    const std::uint64_t ma = Significand(a);
    const int ea = a.bytes()[0] - kReal6Bias - 39;
    const int eb = biasedB - kExtendedBias - 63;
    const real6_detail::U128 product = static_cast<real6_detail::U128>(ma) * bb.significand;

    // Round to 64 bits, nearest even, as the x87 multiplication does.
    int shift = (product >> 103) ? 40 : 39;
    std::uint64_t m = static_cast<std::uint64_t>(product >> shift);
    const real6_detail::U128 rest = product & ((real6_detail::U128{1} << shift) - 1);
    const real6_detail::U128 half = real6_detail::U128{1} << (shift - 1);
    if (rest > half || (rest == half && (m & 1))) {
        if (++m == 0) {
            m = std::uint64_t{1} << 63;
            ++shift;
        }
    }
    const int exponent = ea + eb + shift + 63;
    if (exponent > kExtendedBias || exponent < 1 - kExtendedBias) [[unlikely]]  // not normal
        return ExtendedToReal6(Multiply(Real6ToExtended(a), b));
    const bool negative = ((a.bytes()[5] & 0x80) != 0) != ((bb.signAndExponent & 0x8000) != 0);
    return Narrow(negative, exponent, m);
}


namespace real6_detail {
// A key whose integer order is the order of the values: zero is 0, a positive value
// E × 2^39 + fraction, a negative value its negation. Widening is exact and monotonic, so
// comparing keys gives what comparing the widened values gives, without the round trip
// of both values through memory that building an extended value takes.
inline std::int64_t OrderKey(Real6 value) {
    if (value.IsZero())
        return 0;
    const auto magnitude = static_cast<std::int64_t>(
        std::uint64_t{value.bytes()[0]} << 39 | (Significand(value) - (std::uint64_t{1} << 39)));
    return (value.bytes()[5] & 0x80) ? -magnitude : magnitude;
}
}  // namespace real6_detail

// Comparisons: as between the values widened to Extended.
inline bool operator==(Real6 a, Real6 b) { return real6_detail::OrderKey(a) == real6_detail::OrderKey(b); }
inline std::strong_ordering operator<=>(Real6 a, Real6 b) {
    return real6_detail::OrderKey(a) <=> real6_detail::OrderKey(b);
}
inline bool operator==(Real6 a, Extended b) { return Real6ToExtended(a) == b; }
inline std::partial_ordering operator<=>(Real6 a, Extended b) { return Real6ToExtended(a) <=> b; }
