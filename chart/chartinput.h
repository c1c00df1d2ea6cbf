#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/real6.h"

// n and p read from texts as the draw command reads its two input fields: n converted
// and tested first, then p converted, stored as a six-byte real and tested, whatever n's
// test found; a text that does not convert ends the reading there.
struct TChartInput {
    bool accepted = false;  // both values converted and in range
    std::int32_t n = 0;
    Real6 p;
    // What the window would show, in its order: for a refused value the error dialog's
    // heading and explanation on two lines, for a conversion or storage error the error
    // box's text (the message and a full stop).
    std::vector<std::string> messages;
};

// Reads p with the current decimal separator.
TChartInput ReadChartInput(const std::string& nText, const std::string& pText);
