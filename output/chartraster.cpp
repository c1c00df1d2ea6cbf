#include "output/chartraster.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/diagramm.h"
#include "output/chartexport.h"
#include "platform/canvas/bitmapcanvas.h"

namespace {

// The physical rows drawn at a time: a band of 4744 pixels (the window's width at scale
// 8) then takes 2,4 MB; the chart's drawing runs once per band.
constexpr int kBandRows = 128;

constexpr double kInchesPerMeter = 1 / 0.0254;

// The palette that grows as colours turn up in the order of the rows, so that the result
// is the one EncodePng gives the whole 32-bit image.
class Palette {
public:
    // Writes the indices of a row; false where a 257th colour turns up.
    bool Map(const QRgb* line, uchar* out, int width) {
        for (int x = 0; x < width; ++x) {
            const QRgb color = line[x];
            if (colors_.isEmpty() || color != last_) {
                const qsizetype found = colors_.indexOf(color);
                if (found >= 0) {
                    lastIndex_ = static_cast<uchar>(found);
                } else {
                    if (colors_.size() == 256)
                        return false;
                    lastIndex_ = static_cast<uchar>(colors_.size());
                    colors_.push_back(color);
                }
                last_ = color;
            }
            out[x] = lastIndex_;
        }
        return true;
    }
    const QList<QRgb>& Colors() const { return colors_; }

private:
    QList<QRgb> colors_;
    QRgb last_ = 0;
    uchar lastIndex_ = 0;
};

}  // namespace

int ChartDotsPerMeter(double scale) {
    return static_cast<int>(std::lround(96 * scale * kInchesPerMeter));
}

std::optional<QImage> RenderChartIndexed(std::int32_t n, Real6 p, QSize logicalSize, double scale,
                                         const TSimulatedBars* bars) {
    // The bitmap surface's physical size, as CreateBitmapSurface computes it.
    const double ratio = std::isfinite(scale) && scale > 0 ? scale : 1;
    const int width = static_cast<int>(std::lround(std::max(logicalSize.width(), 0) * ratio));
    const int height = static_cast<int>(std::lround(std::max(logicalSize.height(), 0) * ratio));
    QImage indexed(width, height, QImage::Format_Indexed8);
    if (indexed.isNull())
        return std::nullopt;

    QImage band;
    TBitmapCanvas canvas(band, logicalSize, 0);
    Palette palette;
    for (int first = 0; first < height; first += kBandRows) {
        const int rows = std::min(kBandRows, height - first);
        if (band.height() != rows) {
            band = QImage(width, rows, QImage::Format_RGB32);
            if (band.isNull())
                return std::nullopt;
            band.setDevicePixelRatio(ratio);
        }
        band.fill(Qt::white);
        canvas.SetFirstRow(first);
        DrawChartWithSimulation(canvas, n, p, bars);
        for (int row = 0; row < rows; ++row)
            if (!palette.Map(reinterpret_cast<const QRgb*>(band.constScanLine(row)),
                             indexed.scanLine(first + row), width))
                return std::nullopt;
    }
    indexed.setColorTable(palette.Colors());
    indexed.setDotsPerMeterX(ChartDotsPerMeter(scale));
    indexed.setDotsPerMeterY(ChartDotsPerMeter(scale));
    return indexed;
}

std::optional<QByteArray> RenderChartPng(std::int32_t n, Real6 p, QSize logicalSize, double scale,
                                         const TSimulatedBars* bars) {
    if (const std::optional<QImage> indexed = RenderChartIndexed(n, p, logicalSize, scale, bars))
        return EncodePng(*indexed);
    // More colours than a palette holds: the whole image in 32 bits.
    QImage bitmap = CreateBitmapSurface(logicalSize, scale);
    if (bitmap.isNull())
        return std::nullopt;
    TBitmapCanvas canvas(bitmap);
    DrawChartWithSimulation(canvas, n, p, bars);
    bitmap.setDevicePixelRatio(1);
    bitmap.setDotsPerMeterX(ChartDotsPerMeter(scale));
    bitmap.setDotsPerMeterY(ChartDotsPerMeter(scale));
    return EncodePng(bitmap);
}
