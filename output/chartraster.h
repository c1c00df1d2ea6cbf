#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <cstdint>
#include <optional>

#include "chart/real6.h"
#include "chart/simulationchart.h"

// The chart as a raster image at any resolution, in memory for little more than the image
// itself at one byte per pixel. Needs a QGuiApplication for the canvas font.

// The smallest and largest scale of a chart's raster image.
inline constexpr double kMinChartScale = 1;
inline constexpr double kMaxChartScale = 8;

// The chart of B(n, p) of logicalSize pixels, drawn as on a bitmap surface of that size at
// a device pixel ratio of scale (CreateBitmapSurface): logicalSize × scale pixels, lines
// and text scaled with it. The result is an image with a palette of the chart's colours,
// pixel for pixel that surface's image; it is drawn in bands of rows, so that only one
// band is ever held in 32 bits per pixel. Its resolution is 96 × scale dots per inch, at
// which it prints at the chart's designed size, and its device pixel ratio is 1. Nothing
// where the drawing uses more than 256 colours or the image cannot be allocated. Raises
// what the drawing raises. The simulated bars over the chart where given.
std::optional<QImage> RenderChartIndexed(std::int32_t n, Real6 p, QSize logicalSize, double scale,
                                         const TSimulatedBars* bars = nullptr);

// The same chart as a PNG file; nothing where it cannot be drawn or encoded.
std::optional<QByteArray> RenderChartPng(std::int32_t n, Real6 p, QSize logicalSize, double scale,
                                         const TSimulatedBars* bars = nullptr);

// Dots per metre of a chart image at the scale: 96 × scale dots per inch, rounded.
int ChartDotsPerMeter(double scale);
