#pragma once

#include <cstdint>

#include "platform/runtime/graphics.h"
#include "verteilung.h"

// The bar chart of B(n, p) on a canvas of w × h pixels. Both axes start at (50, h − 50),
// the base line; bars get the width w − 100 and the height h − 100.

// The first phase of a drawing: paints the whole canvas white (a white pen on the white
// brush).
void ClearChart(TCanvas& canvas);

// The last phase: the value axis with its ticks and labels, the count axis, and for each
// k = 0 to n a tick, a label and a red bar of height round(Verteilung[k] × (h − 100) /
// MaxWert). Requires 3 ≤ n ≤ 100. A zero MaxWert makes the first bar's height 0/0, which
// raises EInvalidOp and leaves the rest undrawn; the pen is black and 1 pixel wide again
// when the error leaves, as after every drawing.
void DrawChart(TCanvas& canvas, std::int32_t n, const TVerteilung& table);

// The whole drawing of the chart of B(n, p), in its three phases: ClearChart, the table by
// BerechneVerteilung, DrawChart. Returns the table it drew. Requires 3 ≤ n ≤ 100 and
// 0.01 < p < 1.
TVerteilung DrawDistributionChart(TCanvas& canvas, std::int32_t n, Real6 p);

// The size of a canvas in pixels.
struct TChartSize {
    std::int32_t width;
    std::int32_t height;
    bool operator==(const TChartSize&) const = default;
};

// The label text of the canvas font (11 pixels): a line is at most kChartLabelHeight
// pixels high and a digit at most kChartDigitWidth pixels wide.
inline constexpr std::int32_t kChartLabelHeight = 13;
inline constexpr std::int32_t kChartDigitWidth = 7;

// The smallest canvas on which the chart of n (3 to 100) is readable: the value labels
// stand one above the other without touching (the value ticks at least kChartLabelHeight
// apart), the bars stand apart (at least one pixel between two), and the labelled counts
// stand side by side with two pixels between their texts. Below it labels run into each
// other, and a canvas of 100 pixels height draws all eleven value ticks on one line.
TChartSize MinimumChartSize(std::int32_t n);
