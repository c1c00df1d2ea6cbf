#pragma once

#include <cstdint>

#include "real6.h"
#include "verteilung.h"

// One drawn chart: the values it was drawn for and the table it shows.
struct TChartData {
    std::int32_t n = 0;
    Real6 p;
    TVerteilung table;
};
