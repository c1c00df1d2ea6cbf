/*
 * Draws a board view by DrawBoardView onto an image, an SVG document or a one-page PDF, each at
 * least one pixel each way. Draw wraps the painter in a figure canvas of the logical size. The SVG
 * and PDF paths write into an in-memory buffer and title the document with BoardTitle.
 */
#include "output/boardexport.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "platform/canvas/figurepainter.h"
#include "platform/runtime/decimalseparator.h"

namespace {

constexpr int kResolution = 96;

QSize AtLeastOnePixel(QSize size) {
    return {std::max(size.width(), 1), std::max(size.height(), 1)};
}

void Draw(QPainter& painter, const TChartData& chart, const TBoardView& view, QSize size) {
    TPainterFigureCanvas canvas(painter, QSizeF(size));
    DrawBoardView(canvas, chart, view, DecimalSeparator());
}

}  // namespace

QString BoardTitle(const TChartData& chart, const TBoardView& view) {
    return QString::fromStdString(DescribeBoardView(chart, view, DecimalSeparator()).name);
}

QImage RenderBoardImage(const TChartData& chart, const TBoardView& view, QSize logicalSize, double scale) {
    const QSize size = AtLeastOnePixel(logicalSize);
    const double factor = std::clamp(scale, kMinBoardScale, kMaxBoardScale);
    // Scale is clamped to 1–8 first: 593 × 377 at scale 2 makes a 1186 × 754 image.
    QImage image(QSize(static_cast<int>(std::lround(size.width() * factor)),
                       static_cast<int>(std::lround(size.height() * factor))),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // 96 × factor dots per inch in dots per metre: 96 / 0.0254 ≈ 3780 at factor 1.
    const int dotsPerMeter = static_cast<int>(std::lround(kResolution * factor / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter painter(&image);
    // The drawing then works in logical pixels and fills the larger image.
    painter.scale(factor, factor);
    Draw(painter, chart, view, size);
    return image;
}

QByteArray RenderBoardSvg(const TChartData& chart, const TBoardView& view, QSize size) {
    const QSize extent = AtLeastOnePixel(size);
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(extent);
    generator.setViewBox(QRect(QPoint(0, 0), extent));
    generator.setResolution(kResolution);
    generator.setTitle(BoardTitle(chart, view));
    {
        QPainter painter(&generator);
        Draw(painter, chart, view, extent);
    }
    return contents;
}

QByteArray RenderBoardPdf(const TChartData& chart, const TBoardView& view, QSize size) {
    const QSize extent = AtLeastOnePixel(size);
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(BoardTitle(chart, view));
        writer.setCreator(QStringLiteral("Stabplot"));
        // An exact page of the extent in inches with zero margins, so the page is the drawing's
        // size.
        writer.setPageLayout(QPageLayout(
            QPageSize(QSizeF(extent) / kResolution, QPageSize::Inch, QString(), QPageSize::ExactMatch),
            QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        Draw(painter, chart, view, extent);
    }
    return contents;
}
