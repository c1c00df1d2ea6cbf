#include "output/chartexport.h"

#include <QBuffer>
#include <QList>

#include "chart/chartsvg.h"
#include "chart/diagramm.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/canvas/svgcanvas.h"
#include "platform/runtime/decimalseparator.h"

QImage RenderChartBitmap(std::int32_t n, Real6 p, QSize size) {
    QImage bitmap = CreateBitmapSurface(size, 1);
    TBitmapCanvas canvas(bitmap);
    DrawDistributionChart(canvas, n, p);
    return bitmap;
}

QByteArray RenderChartSvg(std::int32_t n, Real6 p, QSize size, const TSimulatedBars* bars) {
    const std::string document = ChartSvgDocument(n, p, size.width(), size.height(), CanvasSvgStyle(), bars);
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}

namespace {

// A bitmap of 32-bit pixels with at most 256 colours as an image with a palette: the same
// pixels, which the PNG encoder writes several times faster than rows of RGB, as it does
// not try its five row filters on every row of a palette image, and in a smaller file.
// The chart has a handful of colours. Nothing for more colours or another format.
std::optional<QImage> WithPalette(const QImage& bitmap) {
    if (bitmap.format() != QImage::Format_RGB32)
        return std::nullopt;
    QImage indexed(bitmap.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return std::nullopt;
    QList<QRgb> colors;
    QRgb last = 0;
    uchar lastIndex = 0;
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* const line = reinterpret_cast<const QRgb*>(bitmap.constScanLine(y));
        uchar* const out = indexed.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb color = line[x];
            if (colors.isEmpty() || color != last) {
                const qsizetype found = colors.indexOf(color);
                if (found >= 0) {
                    lastIndex = static_cast<uchar>(found);
                } else {
                    if (colors.size() == 256)
                        return std::nullopt;
                    lastIndex = static_cast<uchar>(colors.size());
                    colors.push_back(color);
                }
                last = color;
            }
            out[x] = lastIndex;
        }
    }
    indexed.setColorTable(colors);
    indexed.setDotsPerMeterX(bitmap.dotsPerMeterX());
    indexed.setDotsPerMeterY(bitmap.dotsPerMeterY());
    indexed.setDevicePixelRatio(bitmap.devicePixelRatio());
    return indexed;
}

}  // namespace

std::optional<QByteArray> EncodePng(const QImage& bitmap) {
    if (bitmap.isNull())
        return std::nullopt;
    const std::optional<QImage> indexed = WithPalette(bitmap);
    QByteArray contents;
    QBuffer buffer(&contents);
    if (!buffer.open(QIODevice::WriteOnly) || !(indexed ? *indexed : bitmap).save(&buffer, "PNG"))
        return std::nullopt;
    return contents;
}

QString ChartTitle(std::int32_t n, Real6 p) {
    return QString::fromStdString(ChartSvgTitle(n, p, DecimalSeparator()));
}
