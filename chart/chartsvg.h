#pragma once

#include <cstdint>
#include <string>

#include "chart/real6.h"
#include "chart/simulationchart.h"
#include "platform/runtime/svgdocument.h"

// The chart as an SVG document, the same for the exporter, the window's "Speichern" and the
// page.

// The document's title: "Stabdiagramm der Binomialverteilung mit n = 10 und p = 0,5", p as
// FormatProbability writes it with the given decimal separator.
std::string ChartSvgTitle(std::int32_t n, Real6 p, char decimalSeparator);

// The chart of B(n, p) drawn by the main window's drawing, DrawDistributionChart, as an SVG
// document of width × height pixels in this style, titled with the current decimal
// separator, with the simulated bars over it where given. Raises what the drawing raises.
std::string ChartSvgDocument(std::int32_t n, Real6 p, std::int32_t width, std::int32_t height,
                             const TSvgStyle& style, const TSimulatedBars* bars = nullptr);
