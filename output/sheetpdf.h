#pragma once

#include <QByteArray>
#include <QRectF>

#include <functional>

#include "chart/boardview.h"
#include "chart/chartdata.h"
#include "chart/cumulativetables.h"

class QPainter;

// The printed products of the chart's values as PDF documents of A4 pages (chart/sheet.h),
// drawn through the vector canvas as the chart's PDF is: lines, and text in the canvas font,
// which the document embeds; each page's heading in the same family, larger and bold. Need
// a QGuiApplication for the fonts.

// The tables of the cumulative distribution, one page per page of the book, headed
// "Kumulierte Binomialverteilung F(k) = P(X ≤ k)".
QByteArray RenderTablesPdf(const TTableBook& book);

// Draws the chart in another view into its area of the worksheet, on the page's painter,
// whose units are the page's pixels at 96 dpi.
using WorksheetChartDrawer = std::function<void(QPainter& painter, const QRectF& area)>;

// The worksheet of the chart (chart/worksheet.h) on one page, the chart as the main
// window's Stabdiagramm or, where drawChart is given, as it draws it. Raises what the
// chart's drawing raises.
QByteArray RenderWorksheetPdf(const TChartData& chart, bool blankColumns, char decimalSeparator,
                              const WorksheetChartDrawer& drawChart = {});

// The worksheet with its chart in a classroom view (chart/boardview.h), drawn as the window
// "Tafelansicht" and the exporter draw it, at the size of the chart's area on the page.
QByteArray RenderWorksheetPdf(const TChartData& chart, const TBoardView& view, bool blankColumns,
                              char decimalSeparator);
