#pragma once

#include <QByteArray>

#include "chart/chartdata.h"
#include "chart/cumulativetables.h"

// The printed products of the chart's values as PDF documents of A4 pages (chart/sheet.h),
// drawn through the vector canvas as the chart's PDF is: lines, and text in the canvas font,
// which the document embeds; each page's heading in the same family, larger and bold. Need
// a QGuiApplication for the fonts.

// The tables of the cumulative distribution, one page per page of the book, headed
// "Kumulierte Binomialverteilung F(k) = P(X ≤ k)".
QByteArray RenderTablesPdf(const TTableBook& book);

// The worksheet of the chart (chart/worksheet.h) on one page. Raises what the chart's
// drawing raises.
QByteArray RenderWorksheetPdf(const TChartData& chart, bool blankColumns, char decimalSeparator);
