#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

#include "chart/real6.h"

class QPrinter;
class QWidget;

// Printing the chart: one page with the chart as vector graphics (vectorcanvas.h) at its
// designed physical size, one pixel of chartSize per 1/96 inch (the window's 593 × 377
// make about 15,7 × 10 cm), centred on the paper, and above it the heading "B(n; p)".
// Needs a QGuiApplication for the fonts.

// The heading: "B(10; 0,5)", p to ten significant digits with the current decimal
// separator.
QString PrintHeading(std::int32_t n, Real6 p);

// Prints the chart of B(n, p) drawn at chartSize on the printer as set up, with the marks
// (rectangles in the chart's pixels) filled in markColor over it, as the picture area
// shows them over its bitmap. Raises Exception with a German message where the printer
// does not start or reports an error, and what the drawing raises (the job is then given
// up).
void PrintChart(QPrinter& printer, std::int32_t n, Real6 p, QSize chartSize, const QList<QRect>& marks = {},
                const QColor& markColor = {});

// The standard print dialog over parent for the printer; whether the user chose to print.
bool AskPrintSettings(QWidget& parent, QPrinter& printer);
