// The chart as a raster image at any scale, drawn in bands into an image with a palette.
#include "output/chartraster.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include "chart/diagramm.h"
#include "output/chartexport.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"

namespace {

class ChartRasterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

// The chart on the bitmap surface of the window at that device pixel ratio, in 32 bits.
QImage WindowSurface(std::int32_t n, Real6 p, QSize size, qreal ratio) {
    QImage surface = CreateBitmapSurface(size, ratio);
    TBitmapCanvas canvas(surface);
    DrawDistributionChart(canvas, n, p);
    surface.setDevicePixelRatio(1);
    return surface;
}

// The horizontal and vertical resolution and unit of a PNG's pHYs chunk, read from the
// file's bytes; nothing without the chunk.
struct Phys {
    quint32 x = 0, y = 0;
    int unit = -1;
};
std::optional<Phys> PhysChunk(const QByteArray& png) {
    qsizetype at = 8;  // after the signature
    while (at + 8 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "pHYs" && length == 9 && at + 8 + 9 <= png.size())
            return Phys{qFromBigEndian<quint32>(png.constData() + at + 8),
                        qFromBigEndian<quint32>(png.constData() + at + 12),
                        static_cast<unsigned char>(png.at(at + 16))};
        at += 12 + static_cast<qsizetype>(length);
    }
    return std::nullopt;
}

}  // namespace

// Band by band into a palette, the image is the window's surface at that ratio pixel for
// pixel, at whole and fractional scales, also where glyphs are drawn as outlines (scale 8).
TEST_F(ChartRasterTest, PaletteImageIsTheWindowsSurface) {
    struct Case {
        const char* name;
        std::int32_t n;
        Extended p;
        QSize size;
        double scale;
    };
    const Case cases[] = {
        {"window", 100, 0.5_ext, {593, 377}, 1},      {"double", 20, 0.3_ext, {593, 377}, 2},
        {"300 dpi", 37, 0.77_ext, {593, 377}, 3.125}, {"odd fraction", 10, 0.5_ext, {301, 203}, 1.37},
        {"largest", 100, 0.5_ext, {593, 377}, 8},     {"tall", 5, 0.2_ext, {120, 1700}, 1.5},
    };
    for (const Case& c : cases) {
        const Real6 p = ExtendedToReal6(c.p);
        const std::optional<QImage> indexed = RenderChartIndexed(c.n, p, c.size, c.scale);
        ASSERT_TRUE(indexed) << c.name;
        EXPECT_EQ(indexed->format(), QImage::Format_Indexed8) << c.name;
        EXPECT_LE(indexed->colorCount(), 4) << c.name;  // white, black, red and the text's colour
        EXPECT_EQ(indexed->convertToFormat(QImage::Format_RGB32), WindowSurface(c.n, p, c.size, c.scale))
            << c.name;
        EXPECT_EQ(indexed->dotsPerMeterX(), ChartDotsPerMeter(c.scale)) << c.name;
        EXPECT_EQ(indexed->dotsPerMeterY(), ChartDotsPerMeter(c.scale)) << c.name;
    }
}

TEST_F(ChartRasterTest, DotsPerMeterOf96DpiTimesTheScale) {
    EXPECT_EQ(ChartDotsPerMeter(1), 3780);       // 96 dpi
    EXPECT_EQ(ChartDotsPerMeter(2), 7559);       // 192 dpi
    EXPECT_EQ(ChartDotsPerMeter(3.125), 11811);  // 300 dpi
    EXPECT_EQ(ChartDotsPerMeter(8), 30236);      // 768 dpi
}

// The PNG file holds the pixels and, in its pHYs chunk, its resolution in dots per metre.
TEST_F(ChartRasterTest, PngHoldsThePixelsAndItsResolution) {
    const Real6 p = ExtendedToReal6(0.5_ext);
    for (const double scale : {1.0, 3.125}) {
        const std::optional<QByteArray> png = RenderChartPng(10, p, QSize(593, 377), scale);
        ASSERT_TRUE(png);
        const std::optional<Phys> phys = PhysChunk(*png);
        ASSERT_TRUE(phys) << scale;
        EXPECT_EQ(phys->x, static_cast<quint32>(ChartDotsPerMeter(scale)));
        EXPECT_EQ(phys->y, static_cast<quint32>(ChartDotsPerMeter(scale)));
        EXPECT_EQ(phys->unit, 1);  // the metre
        const QImage decoded = QImage::fromData(*png, "PNG");
        EXPECT_EQ(decoded.convertToFormat(QImage::Format_RGB32),
                  WindowSurface(10, p, QSize(593, 377), scale));
    }
    // The whole bitmap encoded as before gives the same file.
    EXPECT_EQ(RenderChartPng(100, p, QSize(593, 377), 1),
              EncodePng(RenderChartBitmap(100, p, QSize(593, 377))));
}
