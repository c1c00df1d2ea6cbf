// The canvas of a band of rows: every band receives the pixels of those rows of the whole
// surface, whatever the ratio and wherever a shape crosses from one band to the next.
#include "platform/canvas/bitmapcanvas.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cmath>
#include <cstring>
#include <string>

#include "chart/diagramm.h"

namespace {

class BitmapBandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "bitmapband_tests";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp)
            new QGuiApplication(argc, argv);
    }
};

// The chart, and over it every kind of line, a rectangle and texts, slanted and wide
// ones across many rows, some running off the surface.
void DrawScene(TCanvas& canvas) {
    DrawDistributionChart(canvas, 37, ExtendedToReal6(0.3_ext));
    canvas.SetPenColor(0xFF0000);  // blue
    for (const std::int32_t width : {1, 2, 3, 5}) {
        canvas.SetPenWidth(width);
        canvas.MoveTo(10 * width, 5);
        canvas.LineTo(10 * width + 120, 125);  // 45 degrees
        canvas.LineTo(10 * width + 150, 40);   // steep
        canvas.LineTo(-30, 390);               // off the surface
        canvas.MoveTo(500, 40);
        canvas.LineTo(620, -20);
        canvas.MoveTo(300, 200 + width);
        canvas.LineTo(300, 200 + width);  // no length
    }
    canvas.SetPenWidth(1);
    canvas.SetPenColor(clBlack);
    canvas.Rectangle(200, 13, 411, 97);
    canvas.TextOut(210, 60, "Bänder 0,125");
    canvas.TextOut(580, 370, "am Rand");
}

QImage WholeSurface(QSize size, qreal ratio) {
    QImage whole = CreateBitmapSurface(size, ratio);
    TBitmapCanvas canvas(whole);
    DrawScene(canvas);
    return whole;
}

// The surface drawn band by band into one image of its physical size.
QImage InBands(QSize size, qreal ratio, int bandRows) {
    const QImage reference = CreateBitmapSurface(size, ratio);
    QImage joined(reference.size(), QImage::Format_RGB32);
    QImage band(joined.width(), bandRows, QImage::Format_RGB32);
    band.setDevicePixelRatio(ratio);
    TBitmapCanvas canvas(band, size, 0);
    for (int first = 0; first < joined.height(); first += bandRows) {
        band.fill(Qt::green);  // the drawing must cover what the whole surface's white covers
        canvas.SetFirstRow(first);
        DrawScene(canvas);
        EXPECT_EQ(canvas.Width(), size.width());
        EXPECT_EQ(canvas.Height(), size.height());
        for (int row = 0; row < bandRows && first + row < joined.height(); ++row)
            std::memcpy(joined.scanLine(first + row), band.constScanLine(row),
                        static_cast<std::size_t>(joined.bytesPerLine()));
    }
    joined.setDevicePixelRatio(ratio);
    return joined;
}

}  // namespace

TEST_F(BitmapBandTest, BandsJoinToTheWholeSurface) {
    struct Case {
        qreal ratio;
        int bandRows;
    };
    const Case cases[] = {{1, 1},   {1, 7},     {1, 128},     {1.25, 5}, {1.5, 7},
                          {2, 128}, {3.125, 1}, {3.125, 128}, {8, 128}};
    const QSize size(593, 377);
    for (const Case& c : cases) {
        const QImage whole = WholeSurface(size, c.ratio);
        const QImage joined = InBands(size, c.ratio, c.bandRows);
        ASSERT_EQ(joined.size(), whole.size());
        int firstDiffering = -1;
        for (int y = 0; y < whole.height() && firstDiffering < 0; ++y)
            if (std::memcmp(whole.constScanLine(y), joined.constScanLine(y),
                            static_cast<std::size_t>(whole.bytesPerLine())) != 0)
                firstDiffering = y;
        EXPECT_EQ(firstDiffering, -1) << "ratio " << c.ratio << ", bands of " << c.bandRows << " rows";
    }
}
