#pragma once

#include <QByteArray>
#include <QSize>

#include <cstdint>

#include "chart/real6.h"
#include "chart/simulationchart.h"

// The chart as a PDF document: one page exactly the chart's size at 96 pixels per inch
// (593 × 377 pixels make 444,75 × 282,75 points), drawn by the main window's drawing
// through the vector canvas (vectorcanvas.h) as on the SVG document: vector lines on the
// bitmap's pixels and text as text in the canvas font, which the document embeds. Needs a
// QGuiApplication for the font. The simulated bars over it where given. Raises what the
// drawing raises.
QByteArray RenderChartPdf(std::int32_t n, Real6 p, QSize size, const TSimulatedBars* bars = nullptr);
