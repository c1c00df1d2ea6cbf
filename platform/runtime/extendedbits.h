#pragma once

#include <cstdint>

#include "platform/runtime/extended.h"

// The bit layout of the x87 80-bit extended format, for code that reads or builds values
// bit by bit: a 64-bit significand with an explicit integer bit (bit 63), then 16 bits of
// sign (bit 15) and biased exponent (bits 0 to 14, bias 16383). Exponent 0 holds zero and
// the denormals, exponent 0x7FFF the infinities and NaNs; a value with another exponent
// but without its integer bit is an unnormal, which the unit refuses as an operand.
struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    constexpr int BiasedExponent() const { return signAndExponent & 0x7FFF; }
    constexpr bool IsNegative() const { return (signAndExponent & 0x8000) != 0; }
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMaxBiasedExponent = 0x7FFF;

constexpr ExtendedBits UnpackExtended(const Extended& value) {
    return {value.Significand(), value.SignAndExponent()};
}

constexpr Extended PackExtended(ExtendedBits bits) {
    return Extended::FromBits(bits.significand, bits.signAndExponent);
}
