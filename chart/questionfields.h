#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "real6.h"

// The reading of the fields of the test and of the inverse questions: each field's value, or
// the German message beside it, which says what the field takes and which value goes on
// being used. The windows keep the last good value of each field; these give it back where
// the text is refused.

// A whole number from `least` to `most`, with an optional sign; blanks around it allowed.
std::optional<std::int32_t> ReadWholeField(std::string_view text, std::int32_t least, std::int32_t most);
// A number greater than 0 and less than 1, written with separator, as a field of p reads it;
// a p whose six-byte value is 1 is refused.
std::optional<Extended> ReadFractionField(std::string_view text, char separator);

// The value in effect after reading a field, and the message beside it (empty where the
// text is accepted).
struct TWholeFieldReading {
    std::int32_t value = 0;
    std::string message;
};
struct TFractionFieldReading {
    Extended value = 0;
    std::string message;
};

// A whole field named `name`: its value, or the kept one, brought into least … most where
// the range has moved, with "k muss eine ganze Zahl von 0 bis 20 sein. Es gilt weiter k = 3."
TWholeFieldReading ReadWholeFieldKeeping(std::string_view text, std::string_view name, std::int32_t least,
                                         std::int32_t most, std::int32_t kept);
// A fraction field named `name`: its value, or the kept one with "p₀ muss eine Zahl größer
// als 0 und kleiner als 1 sein (etwa 0,5). Es gilt weiter p₀ = 0,3.", where the text is
// written with the other separator "Falsches Dezimaltrennzeichen: p₀ wird mit „,“
// geschrieben (etwa 0,5). …"; example is the value the message offers.
TFractionFieldReading ReadFractionFieldKeeping(std::string_view text, std::string_view name, Extended example,
                                               Extended kept, char separator);

// The observed k of a test on n trials: none while the field is empty; a kept k that no
// longer fits n is dropped rather than kept.
struct TObservedKReading {
    std::optional<std::int32_t> k;
    std::string message;
};
TObservedKReading ReadObservedK(std::string_view text, std::int32_t n, std::optional<std::int32_t> kept);
