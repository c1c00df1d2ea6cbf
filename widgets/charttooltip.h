#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

#include "chart/chartdata.h"

class TImage;

// The tooltip of the picture area: over the column of a bar of the chart it names k with
// P(X = k) and P(X ≤ k) to four decimals ("k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118");
// elsewhere, and before the first chart, none.

// The text for a position in a chart drawn on a canvas of canvasSize; empty outside the bars'
// columns.
QString ChartToolTipText(const TChartData& chart, QSize canvasSize, QPoint position, char decimalSeparator);

// Gives the image the tooltip of the chart that chart says it shows.
void AttachChartToolTip(TImage& image, std::function<std::optional<TChartData>()> chart);
