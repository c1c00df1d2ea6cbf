#pragma once

#include <cstdint>

#include "exactdecimal.h"
#include "real6.h"
#include "verteilung.h"

// One drawn chart: the values it was drawn for and the table it shows.
struct TChartData {
    std::int32_t n = 0;
    Real6 p;
    TDecimal typedP;  // p as typed, from which p was stored
    TVerteilung table;
};
