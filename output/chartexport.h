#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

#include "chart/real6.h"
#include "chart/simulationchart.h"

// A chart as a picture outside the program. Needs a QGuiApplication for the canvas font.

// The chart of B(n, p) drawn by the main window's drawing, DrawDistributionChart, on a new
// bitmap of size pixels (device pixel ratio 1). Raises what the drawing raises.
QImage RenderChartBitmap(std::int32_t n, Real6 p, QSize size);

// The same chart as an SVG document of size pixels, drawn through the same canvas
// operations, with the simulated bars over it where given. Raises what the drawing raises.
QByteArray RenderChartSvg(std::int32_t n, Real6 p, QSize size, const TSimulatedBars* bars = nullptr);

// The bitmap as a PNG file, pixel for pixel; nothing where it cannot be encoded.
std::optional<QByteArray> EncodePng(const QImage& bitmap);

// The SVG document's title, ChartSvgTitle with the current decimal separator: "Stabdiagramm
// der Binomialverteilung mit n = 10 und p = 0,5".
QString ChartTitle(std::int32_t n, Real6 p);
