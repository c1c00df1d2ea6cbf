#include "platform/canvas/svgcanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "output/chartexport.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"

namespace {

constexpr QRgb kRed = 0xFFFF0000;

class SvgCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

// p as the draw command stores it.
Real6 P(Extended typed) {
    return ExtendedToReal6(typed);
}

// The document drawn at one pixel per unit on white, with or without antialiasing.
QImage Rendered(const QByteArray& svg, QSize size, bool antialiased) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// A stroke of the document: its colour and width and the two points of its line.
struct Stroke {
    std::string color;
    double width = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

std::vector<Stroke> Strokes(const QByteArray& svg) {
    std::vector<Stroke> strokes;
    QXmlStreamReader reader(svg);
    std::vector<Stroke> groups{{}};  // the stroke attributes of the enclosing groups
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Stroke inherited = groups.back();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (attributes.hasAttribute("stroke"))
                inherited.color = attributes.value("stroke").toString().toStdString();
            if (attributes.hasAttribute("stroke-width"))
                inherited.width = attributes.value("stroke-width").toDouble();
            groups.push_back(inherited);
            if (reader.name() == u"polyline") {
                const QStringList points =
                    attributes.value("points").toString().split(' ', Qt::SkipEmptyParts);
                EXPECT_EQ(points.size(), 2);
                if (points.size() == 2) {
                    Stroke stroke = inherited;
                    stroke.x1 = points[0].section(',', 0, 0).toDouble();
                    stroke.y1 = points[0].section(',', 1, 1).toDouble();
                    stroke.x2 = points[1].section(',', 0, 0).toDouble();
                    stroke.y2 = points[1].section(',', 1, 1).toDouble();
                    strokes.push_back(stroke);
                }
            }
        } else if (reader.isEndElement()) {
            groups.pop_back();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return strokes;
}

// The pixels an axis-parallel stroke with flat ends covers at one pixel per unit.
QRect Band(const Stroke& stroke) {
    const double half = stroke.width / 2;
    if (stroke.x1 == stroke.x2)
        return QRect(
            QPoint(static_cast<int>(stroke.x1 - half), static_cast<int>(std::min(stroke.y1, stroke.y2))),
            QPoint(static_cast<int>(stroke.x1 + half) - 1,
                   static_cast<int>(std::max(stroke.y1, stroke.y2)) - 1));
    EXPECT_EQ(stroke.y1, stroke.y2);
    return QRect(
        QPoint(static_cast<int>(std::min(stroke.x1, stroke.x2)), static_cast<int>(stroke.y1 - half)),
        QPoint(static_cast<int>(std::max(stroke.x1, stroke.x2)) - 1, static_cast<int>(stroke.y1 + half) - 1));
}

// The bounds of the red pixels in the columns from x − 1 to x + 1, where the bar of x
// stands; and whether every pixel inside them is red.
QRect RedPixels(const QImage& image, int x, bool* solid) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int column = x - 1; column <= x + 1; ++column)
            if (image.pixel(column, y) == kRed)
                bounds |= QRect(column, y, 1, 1);
    *solid = !bounds.isEmpty();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int column = bounds.left(); column <= bounds.right(); ++column)
            *solid = *solid && image.pixel(column, y) == kRed;
    return bounds;
}

}  // namespace

// The document holds one red bar per k, as a vertical line of width 3 over the bar's
// pixels of the bitmap: the same top, the same height.
TEST_F(SvgCanvasTest, OneBarPerKWithTheBitmapsHeights) {
    for (const auto& [n, p] : {std::pair{10, 0.5_ext}, {5, 0.5_ext}, {100, 0.5_ext}, {3, 0.5_ext}}) {
        const QSize size(593, 377);
        const QImage bitmap = RenderChartBitmap(n, P(p), size);
        const QByteArray svg = RenderChartSvg(n, P(p), size);
        std::vector<Stroke> bars;
        for (const Stroke& stroke : Strokes(svg))
            if (stroke.color == "#ff0000")
                bars.push_back(stroke);
        ASSERT_EQ(bars.size(), static_cast<std::size_t>(n + 1)) << "n = " << n;
        const int xstep = n == 10 ? 49 : n == 5 ? 99 : n == 100 ? 5 : 164;
        for (int k = 0; k <= n; ++k) {
            const Stroke& bar = bars[static_cast<std::size_t>(k)];
            const int x = 50 + k * xstep;
            bool solid = false;
            const QRect red = RedPixels(bitmap, x, &solid);
            EXPECT_TRUE(solid) << "n = " << n << ", k = " << k;
            // A bar of height 0 is a line of no length: a run of three pixels, one high.
            EXPECT_EQ(bar.width, red.height() == 1 ? 1 : 3) << "n = " << n << ", k = " << k;
            EXPECT_EQ(Band(bar), red) << "n = " << n << ", k = " << k;
            EXPECT_EQ(red.bottom(), 327) << "n = " << n << ", k = " << k;
            EXPECT_EQ(red.left(), x - 1) << "n = " << n << ", k = " << k;
            EXPECT_EQ(red.width(), 3) << "n = " << n << ", k = " << k;
        }
    }
}

// The worked example's bars: k = 5 reaches y = 50, k = 0 and 10 are one pixel high.
TEST_F(SvgCanvasTest, WorkedExampleBarTops) {
    std::vector<double> tops;
    for (const Stroke& stroke : Strokes(RenderChartSvg(10, P(0.5_ext), QSize(593, 377))))
        if (stroke.color == "#ff0000")
            tops.push_back(std::min(stroke.y1, stroke.y2));
    EXPECT_EQ(tops, (std::vector<double>{326, 316, 278, 195, 96, 50, 96, 195, 278, 316, 326}));
}

// Rendered at one pixel per unit, the document covers the bitmap's pixels: every pixel of
// the axis-parallel lines and bars is where the bitmap has it, antialiased or not, since
// their edges lie on pixel boundaries. The slanted strokes of the arrow heads get soft
// edges from a renderer, and text is rasterised by each in its own way; both are left out.
TEST_F(SvgCanvasTest, RenderedLinesCoverTheBitmapsPixels) {
    const QSize size(593, 377);
    const QImage bitmap = RenderChartBitmap(10, P(0.5_ext), size);
    const QRect valueArrow(44, 28, 13, 9), countArrow(556, 320, 9, 15);
    for (bool antialiased : {false, true}) {
        const QImage rendered = Rendered(RenderChartSvg(10, P(0.5_ext), size), size, antialiased);
        int differing = 0;
        for (int y = 0; y < 340; ++y)                  // above the count labels
            for (int x = 45; x < size.width(); ++x) {  // right of the value labels
                if (valueArrow.contains(x, y) || countArrow.contains(x, y))
                    continue;
                if (rendered.pixel(x, y) != bitmap.pixel(x, y))
                    ADD_FAILURE() << "differs at (" << x << ", " << y << "), antialiased " << antialiased
                                  << (++differing > 5 ? ", and so on" : "");
                if (differing > 5)
                    return;
            }
    }
}

TEST_F(SvgCanvasTest, OperationsAsOnTheBitmap) {
    TSvgCanvas canvas(QSize(200, 100), QStringLiteral("Probe"));
    EXPECT_EQ(canvas.Width(), 200);
    EXPECT_EQ(canvas.Height(), 100);
    EXPECT_EQ(canvas.Pen().Color, clBlack);
    EXPECT_EQ(canvas.Pen().Width, 1);
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 20);
    EXPECT_EQ(canvas.PenPos(), QPoint(30, 20));

    // Text moves the position by the text's advance, as on the bitmap.
    QImage image = CreateBitmapSurface(QSize(200, 100), 1);
    TBitmapCanvas bitmap(image);
    canvas.TextOut(5, 6, "0,25");
    bitmap.TextOut(5, 6, "0,25");
    EXPECT_EQ(canvas.PenPos(), bitmap.PenPos());
    EXPECT_GT(canvas.PenPos().x(), 5);

    const QByteArray document = canvas.Finish();
    EXPECT_TRUE(document.contains("<title>Probe</title>"));
    EXPECT_TRUE(document.contains("viewBox=\"0 0 200 100\""));
    EXPECT_TRUE(document.contains(">0,25</text>"));
    EXPECT_TRUE(document.contains("font-family=\"" + bitmap.Font().family().toUtf8() + "\""));
    // Drawing after the end changes nothing.
    canvas.LineTo(50, 50);
    EXPECT_EQ(canvas.Finish(), document);
}

// Each kind of line as a band over exactly the pixels the bitmap fills.
TEST_F(SvgCanvasTest, LineGeometryAsOnTheBitmap) {
    struct Case {
        const char* name;
        int width;
        QPoint from, to;
    };
    const Case cases[] = {
        {"horizontal", 1, {10, 10}, {40, 10}},
        {"vertical, upwards", 1, {20, 40}, {20, 5}},
        {"bar", 3, {30, 45}, {30, 12}},
        {"even width", 2, {30, 45}, {30, 12}},
        {"wide horizontal", 4, {5, 30}, {45, 30}},
        {"no length", 3, {25, 25}, {25, 25}},
        {"no length, width 1", 1, {25, 25}, {25, 25}},
    };
    for (const Case& c : cases) {
        const QSize size(50, 50);
        QImage expected = CreateBitmapSurface(size, 1);
        TBitmapCanvas bitmap(expected);
        TSvgCanvas svg(size, QString());
        for (TCanvas* canvas : {static_cast<TCanvas*>(&bitmap), static_cast<TCanvas*>(&svg)}) {
            canvas->SetPenColor(clRed);
            canvas->SetPenWidth(c.width);
            canvas->MoveTo(c.from.x(), c.from.y());
            canvas->LineTo(c.to.x(), c.to.y());
        }
        EXPECT_EQ(Rendered(svg.Finish(), size, true), expected) << c.name;
    }
}

TEST_F(SvgCanvasTest, RectangleAsOnTheBitmap) {
    const QSize size(60, 40);
    QImage expected = CreateBitmapSurface(size, 1);
    expected.fill(Qt::blue);
    TBitmapCanvas bitmap(expected);
    TSvgCanvas svg(size, QString());
    for (TCanvas* canvas : {static_cast<TCanvas*>(&bitmap), static_cast<TCanvas*>(&svg)}) {
        canvas->SetPenColor(clRed);
        canvas->Rectangle(50, 30, 5, 8);    // corners in either order
        canvas->Rectangle(20, 20, 20, 35);  // no width: nothing
    }
    QImage rendered(size, QImage::Format_RGB32);
    rendered.fill(Qt::blue);
    QPainter painter(&rendered);
    QSvgRenderer(svg.Finish()).render(&painter, QRectF(0, 0, 60, 40));
    painter.end();
    EXPECT_EQ(rendered, expected);
}
