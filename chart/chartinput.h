#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/exactdecimal.h"
#include "chart/real6.h"

// n and p read from their texts the way the draw command reads its two input fields: n
// converted and tested first, then p converted, stored as a six-byte real and tested,
// whatever n's test found. A text that does not convert, or a p too large for six bytes,
// ends the reading there.
struct TChartInput {
    // n as converted, refused or not; nothing where its text did not convert.
    std::optional<std::int32_t> n;
    bool nRefused = false;  // converted, but out of range
    // p as stored, refused or not; nothing where it was not read or not stored.
    std::optional<Real6> p;
    // p exactly as typed, wherever p is there.
    std::optional<TDecimal> typedP;
    bool pRefused = false;  // stored, but out of range
    // Read for the values only (TInputUse::kValues): n may run up to 1000.
    bool valuesOnly = false;
    // The error that ended the reading (EConvertError or EOverflow); null where there was none.
    std::exception_ptr error;

    // Both values converted and in range: a chart can be drawn for them.
    bool Accepted() const { return n && p && !nRefused && !pRefused && !error; }
};

// What the values are read for: a chart (n from 3 to 100) or its values, tests and
// questions alone (n from 3 to 1000, IsValuesNInRange).
enum class TInputUse { kChart, kValues };

// Reads p with the current decimal separator.
TChartInput ReadChartInput(std::string_view nText, std::string_view pText, TInputUse use = TInputUse::kChart);

// What the window shows for the reading, in its order: for a refused value the error
// dialog's heading and explanation on two lines, for the error that ended the reading the
// error box's text. Nothing for an accepted pair. A refused n names the range it was read
// for.
std::vector<std::string> ChartInputMessages(const TChartInput& input);
