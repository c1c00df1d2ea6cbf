#pragma once

#include <cstdint>

#include "real6.h"

// The values a chart can be drawn for, and the texts that refuse the others.

// 3 to 100 trials; the table holds at most 101 entries.
constexpr bool IsNInRange(std::int32_t n) {
    return n >= 3 && n <= 100;
}

// The values of B(n, p), its tests and its questions go further than its chart: 3 to 1000
// trials, for the same p.
inline constexpr std::int32_t kMaxValuesN = 1000;
constexpr bool IsValuesNInRange(std::int32_t n) {
    return n >= 3 && n <= kMaxValuesN;
}

// The lower limit of p: the extended value nearest 0.01, a little below it.
inline constexpr Extended kLowestP = 0x1.47AE147AE147AE14p-7_ext;

// p above 0.01 and below 1, tested on the six-byte value as stored, not on the converted
// text: a typed 0,01 is stored a little above the limit and accepted, and a text that
// rounds to 1 in six bytes is refused.
inline bool IsPInRange(Real6 p) {
    return Real6ToExtended(p) > kLowestP && Real6ToExtended(p) < 1;
}

// The heading and the explanation of the dialog that refuses a value.
struct TRangeMessage {
    const char* heading;
    const char* explanation;
};

inline constexpr TRangeMessage kNRangeMessage{"FEHLER: Falscher n-Bereich",
                                              "Der Datenbereich von n muss zwischen 3 und 100 liegen!"};
inline constexpr TRangeMessage kValuesNRangeMessage{
    "FEHLER: Falscher n-Bereich", "Der Datenbereich von n muss zwischen 3 und 1000 liegen!"};
inline constexpr TRangeMessage kPRangeMessage{"FEHLER: Falscher p-Bereich",
                                              "Der Datenbereich von p muss zwischen 0,01 und 1 liegen!"};
