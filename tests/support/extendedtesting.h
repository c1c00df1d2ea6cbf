#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "platform/runtime/extended.h"

// How tests print an extended value: its bits, sign and biased exponent then significand
// ("0x3FFF:8000000000000000"), and its value as a double for the reader.
inline std::string ExtendedHex(Extended x) {
    char text[64];
    std::snprintf(text, sizeof text, "0x%04X:%016llX (%.17g)", static_cast<unsigned>(x.SignAndExponent()),
                  static_cast<unsigned long long>(x.Significand()), static_cast<double>(x));
    return text;
}

inline std::ostream& operator<<(std::ostream& out, Extended x) {
    return out << ExtendedHex(x);
}

// GoogleTest prints a value in a failure message through this.
inline void PrintTo(Extended x, std::ostream* out) {
    *out << ExtendedHex(x);
}

// The same bits: the same value, also the sign of a zero and a NaN's payload.
constexpr bool SameExtendedBits(Extended a, Extended b) {
    return a.Significand() == b.Significand() && a.SignAndExponent() == b.SignAndExponent();
}

// x = m × 2^e with 0.5 ≤ |m| < 1, for a finite non-zero x (the C library's frexp).
inline Extended Frexp(Extended x, int* e) {
    const int biased = x.SignAndExponent() & 0x7FFF;
    if (biased == 0) {  // a denormal: make it normal first
        Extended normal = Scale(x, 64);
        const Extended m = Frexp(normal, e);
        *e -= 64;
        return m;
    }
    *e = biased - 16383 + 1;
    return Extended::FromBits(x.Significand(),
                              static_cast<std::uint16_t>((x.SignAndExponent() & 0x8000) | 16382));
}
