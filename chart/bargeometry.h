#pragma once

#include <cstdint>
#include <optional>

#include "verteilung.h"

// Where the chart of DrawChart puts things on a canvas of w × h pixels: the one rule the
// drawing follows and that everything pointing at a bar (a highlight, a tooltip) reads.

namespace chart_geometry {

inline constexpr std::int32_t kAxisX = 50;         // the value axis, and the count of k = 0
inline constexpr std::int32_t kAxisMargin = 50;    // base line above the bottom edge
inline constexpr std::int32_t kValueAxisTop = 30;  // tip of the value axis
inline constexpr std::int32_t kPlotMargin = 100;   // w − 100 and h − 100 are the plot's extent
inline constexpr std::int32_t kBarWidth = 3;

}  // namespace chart_geometry

// The x of the bar and tick of k: 50 + k × round(xdim / n), the quotient formed in extended.
// Requires n ≥ 1.
std::int32_t BarX(std::int32_t n, std::int32_t width, std::int32_t k);
// The step between two bars, round((w − 100) / n). Requires n ≥ 1.
std::int32_t BarStep(std::int32_t n, std::int32_t width);
// round(Verteilung[k] × (h − 100) / MaxWert), the product rounded to 64 bits before the
// division. Raises EInvalidOp or EZeroDivide for a zero MaxWert, as the drawing does.
std::int32_t BarHeight(const TVerteilung& table, std::int32_t height, std::int32_t k);

// Pixels from (left, top) up to but not including (right, bottom).
struct TBarRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The pixels the red bar of k covers: the 3-pixel band around x from the base line up to
// its height, both end points included. Requires 3 ≤ n ≤ 100, 0 ≤ k ≤ n and the table
// the chart was drawn from; a table with a zero MaxWert has no bars (nothing).
std::optional<TBarRect> BarRect(std::int32_t n, const TVerteilung& table, std::int32_t width,
                                std::int32_t height, std::int32_t k);

// The k whose column holds the point (x, y): within half a step of its bar to either side,
// and between the tip of the value axis and the base line. Nothing elsewhere, and nothing
// for an n outside 3 to 100.
std::optional<std::int32_t> BarAt(std::int32_t n, std::int32_t width, std::int32_t height, std::int32_t x,
                                  std::int32_t y);
