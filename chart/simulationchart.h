#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/extended.h"
#include "platform/runtime/graphics.h"
#include "simulation.h"
#include "verteilung.h"

// The simulated relative frequencies over the bars of the main window's chart (DrawChart):
// for each k a blue cap across the column at the height h(k) would give the bar, on the
// bars' scale, with a thin blue line up to it beside the red bar (nothing for a k never
// counted), and a legend of two
// lines above the plot. A cap above the value axis's tip stands at the tip with an arrow
// pointing up.

inline constexpr TColor clSimulation = 0xC85000;  // blue, 0x00BBGGRR

struct TSimulatedBars {
    std::vector<Extended> relative;  // h(k), k = 0 … n
    std::string legend;              // the second line of the legend, what the caps show
};

// The bars of a simulation: its relative frequencies and "h(k): 1000 Wiederholungen,
// Startwert 42".
TSimulatedBars SimulatedBars(const TSimulation& simulation, const TSimulationSummary& summary);

// Requires the canvas, n and table that DrawChart drew, and bars.relative of n + 1 entries
// (std::invalid_argument otherwise). Leaves the pen black and 1 pixel wide.
void DrawSimulatedBars(TCanvas& canvas, std::int32_t n, const TVerteilung& table, const TSimulatedBars& bars);

// DrawDistributionChart, then the simulated bars where given.
TVerteilung DrawChartWithSimulation(TCanvas& canvas, std::int32_t n, Real6 p, const TSimulatedBars* bars);
