#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/convert.h"

// A decimal number exactly as it was typed, for the decisions that have a closed form and
// must not depend on how the stored value was rounded: whether (n + 1)·p is a whole number,
// and which whole numbers lie in [μ − cσ; μ + cσ]. A typed "0,3" is three tenths here,
// while its six-byte value lies a little beside it.

// The magnitude digits · 10^(−scale): digits are decimal digits without leading zeros ("" is
// zero), scale ≥ 0.
struct TDecimal {
    std::string digits;
    std::int32_t scale = 0;

    friend bool operator==(const TDecimal&, const TDecimal&) = default;
};

// The magnitude of a float text that ReadFloatText read without fault: its digits before
// and after the separator, moved by its exponent. The sign is not part of it.
TDecimal DecimalOfFloatText(const FloatText& parsed);

// The same from a text, read with the separator as StrToFloat reads it; nothing where the
// text is not a float text.
std::optional<TDecimal> ReadDecimal(std::string_view text, char separator);

// The decisions on B(n, p) taken exactly on p as typed, in whole-number arithmetic. Each
// requires 0 ≤ n and p ≤ 1 (std::invalid_argument otherwise).

// (n + 1)·p rounded down, and whether it is a whole number.
struct TModeBound {
    std::int32_t floor = 0;
    bool whole = false;
};
TModeBound ModeBoundOf(std::int32_t n, const TDecimal& p);

// Whether k lies in [μ − cσ; μ + cσ] for μ = n·p, σ = √(n·p·(1 − p)) and c = cHundredths/100,
// cHundredths ≥ 0: whether (k − μ)² ≤ c²σ², the bounds included.
bool IsWithinSigmas(std::int32_t k, std::int32_t n, const TDecimal& p, std::int32_t cHundredths);

// Whether σ² = n·p·(1 − p) is above bound, bound ≥ 0.
bool IsVarianceAbove(std::int32_t n, const TDecimal& p, std::int32_t bound);
