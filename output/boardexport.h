#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include "chart/boardview.h"
#include "chart/chartdata.h"

// The classroom views (chart/boardview.h) as pictures: the same drawing, DrawBoardView, on
// an image, an SVG document or a PDF page, with the current decimal separator. Sizes are
// pixels at 96 dpi. Needs a QGuiApplication for the font.

// The smallest and largest scale of a view's image.
inline constexpr double kMinBoardScale = 1;
inline constexpr double kMaxBoardScale = 8;

// The view drawn for logicalSize pixels on an image of logicalSize × scale pixels, at
// 96 × scale dots per inch. A null image where it cannot be allocated.
QImage RenderBoardImage(const TChartData& chart, const TBoardView& view, QSize logicalSize, double scale);

// The view as an SVG document of size pixels, titled with its name for a screen reader.
QByteArray RenderBoardSvg(const TChartData& chart, const TBoardView& view, QSize size);

// The view as a PDF document of one page of size pixels at 96 dpi, the font embedded.
QByteArray RenderBoardPdf(const TChartData& chart, const TBoardView& view, QSize size);

// The name a screen reader gives the view ("Histogramm der Binomialverteilung B(100; 0,4)").
QString BoardTitle(const TChartData& chart, const TBoardView& view);
