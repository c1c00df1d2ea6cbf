#include "platform/canvas/bitmapcanvas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "chart/bargeometry.h"
#include "chart/diagramm.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;

class BitmapCanvasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "bitmapcanvas_tests";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp)
            new QGuiApplication(argc, argv);
    }
};

QImage Filled(int w, int h, qreal ratio, QRgb color) {
    QImage image = CreateBitmapSurface(QSize(w, h), ratio);
    image.fill(color);
    return image;
}

// The reference stroke: QPainter's own line between the pixels' centres, lengthened by
// half a pixel at each end, flat ends, no antialiasing.
void PainterLine(QImage& image, QPoint from, QPoint to, int width, QRgb color) {
    const QPointF a(from.x() + 0.5, from.y() + 0.5), b(to.x() + 0.5, to.y() + 0.5);
    const QPointF d = b - a;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF half = length > 0 ? d / (2 * length) : QPointF(0.5, 0);
    QPainter painter(&image);
    QPen pen(QColor::fromRgb(color), width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(a - half, b + half);
}

// The first few pixels where two images differ, for a failure's message.
std::string Differences(const QImage& a, const QImage& b) {
    std::string text;
    int shown = 0;
    for (int y = 0; y < a.height() && shown < 8; ++y)
        for (int x = 0; x < a.width() && shown < 8; ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
                ++shown;
            }
    return text.empty() ? text : ": differ at" + text;
}

int CountInColumn(const QImage& image, int x, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += image.pixel(x, y) == color;
    return count;
}

}  // namespace

TEST_F(BitmapCanvasTest, SurfaceIsWhiteInLogicalPixels) {
    struct Case {
        qreal ratio;
        QSize physical;
    };
    for (const Case c : {Case{1, {593, 377}}, Case{2, {1186, 754}}, Case{1.25, {741, 471}}}) {
        QImage image = CreateBitmapSurface(QSize(593, 377), c.ratio);
        EXPECT_EQ(image.size(), c.physical) << c.ratio;
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_EQ(image.devicePixelRatio(), c.ratio);
        QImage white(image.size(), QImage::Format_RGB32);
        white.fill(kWhite);
        white.setDevicePixelRatio(c.ratio);
        EXPECT_EQ(image, white);
        const TBitmapCanvas canvas(image);
        EXPECT_EQ(canvas.Width(), 593);
        EXPECT_EQ(canvas.Height(), 377);
    }
}

// B(10, 0.5) on 593 × 377 over a green surface.
TEST_F(BitmapCanvasTest, ChartOfTenTrials) {
    QImage image = Filled(593, 377, 1, kGreen);
    TBitmapCanvas canvas(image);
    ClearChart(canvas);
    DrawChart(canvas, 10, BerechneVerteilung(10, ExtendedToReal6(0.5_ext)));

    // Only the three colours of the chart remain: no green, no antialiasing.
    for (int y = 0; y < 377; ++y)
        for (int x = 0; x < 593; ++x) {
            const QRgb c = image.pixel(x, y);
            ASSERT_TRUE(c == kWhite || c == kBlack || c == kRed) << x << "," << y << " " << std::hex << c;
        }
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(592, 376), kWhite);
    EXPECT_EQ(image.pixel(300, 10), kWhite);

    // The value axis from its tip down to the red foot of the bar of k = 0, with its arrow.
    for (int y = 30; y <= 325; ++y)
        ASSERT_EQ(image.pixel(50, y), kBlack) << y;
    EXPECT_EQ(image.pixel(50, 29), kWhite);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(image.pixel(50 - i, 30 + i), kBlack) << i;
        EXPECT_EQ(image.pixel(50 + i, 30 + i), kBlack) << i;
        EXPECT_EQ(image.pixel(563 - i, 327 + i), kBlack) << i;
        EXPECT_EQ(image.pixel(563 - i, 327 - i), kBlack) << i;
    }
    // The base line, between the bars, up to the tip of the count axis.
    for (int x = 52; x <= 563; ++x) {
        if ((x - 50) % 49 > 1 && (x - 50) % 49 < 48) {
            ASSERT_EQ(image.pixel(x, 327), kBlack) << x;
        }
    }
    EXPECT_EQ(image.pixel(564, 327), kWhite);
    // Value ticks across the axis, count ticks below the base line.
    for (const int y : {299, 271, 243, 215, 187, 159, 131, 103, 75, 47})
        for (int x = 45; x <= 55; ++x)
            ASSERT_EQ(image.pixel(x, y), kBlack) << x << "," << y;
    for (int k = 1; k <= 10; ++k)
        for (int y = 328; y <= 332; ++y)
            ASSERT_EQ(image.pixel(50 + 49 * k, y), kBlack) << k << "," << y;

    // Each bar: three columns of red from the base line up to its top, white above.
    const int heights[] = {1, 11, 49, 132, 231, 277, 231, 132, 49, 11, 1};
    for (int k = 0; k <= 10; ++k) {
        const int x = 50 + 49 * k;
        const int top = 327 - heights[k];
        for (int column = x - 1; column <= x + 1; ++column) {
            EXPECT_EQ(CountInColumn(image, column, kRed), heights[k] + 1) << k;
            EXPECT_EQ(image.pixel(column, top), kRed) << k;
            EXPECT_EQ(image.pixel(column, 327), kRed) << k;
        }
        EXPECT_NE(image.pixel(x, top - 1), kRed) << k;
        EXPECT_EQ(image.pixel(x - 2, top), top == 327 ? kBlack : kWhite) << k;
        EXPECT_EQ(image.pixel(x + 2, (top + 327) / 2), (top + 327) / 2 == 327 ? kBlack : kWhite) << k;
    }

    // Some text in each label's cell: the value labels beside the ticks, the counts below.
    const auto hasBlackIn = [&](QRect cell) {
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixel(x, y) == kBlack)
                    return true;
        return false;
    };
    for (const int y : {299, 271, 243, 215, 187, 159, 131, 103, 75, 47})
        EXPECT_TRUE(hasBlackIn(QRect(10, y - 5, 30, 12))) << y;
    for (int k = 0; k <= 10; ++k)
        EXPECT_TRUE(hasBlackIn(QRect(45 + 49 * k, 352, 14, 12))) << k;
    EXPECT_EQ(canvas.Pen().Color, clBlack);
    EXPECT_EQ(canvas.Pen().Width, 1);
}

// Horizontal and vertical lines of odd widths written into the rows, 45-degree lines of
// width 1, and rectangles give what QPainter draws, also where they leave the image. (For
// an even width the band's edges fall on pixel centres, where QPainter's choice varies
// with clipping; the canvas puts the extra pixel to the right or below.)
TEST_F(BitmapCanvasTest, FastPathsDrawWhatQPainterDraws) {
    std::mt19937 random(20240611);
    const auto coordinate = [&] { return static_cast<int>(random() % 50) - 5; };
    for (int trial = 0; trial < 2000; ++trial) {
        const int width = 1 + 2 * (trial % 3);
        const QPoint from(coordinate(), coordinate());
        QPoint to = from;
        switch (trial % 5) {
            case 0:
                to.setX(coordinate());
                break;
            case 1:
                to.setY(coordinate());
                break;
            case 2:
                break;  // no length
            default: {
                const int d = static_cast<int>(random() % 21) - 10;
                to += QPoint(d, random() % 2 ? d : -d);
                if (width != 1)
                    continue;
            }
        }
        QImage fast = Filled(40, 40, 1, kWhite), reference = fast;
        TBitmapCanvas canvas(fast);
        canvas.SetPenWidth(width);
        canvas.SetPenColor(clRed);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        QPainter painter(&reference);
        if (from == to) {  // a horizontal run of the pen's width
            painter.fillRect(QRect(from.x() - (width - 1) / 2, from.y(), width, 1), Qt::red);
            painter.end();
        } else if (width == 1) {  // QPainter's plain line
            painter.setPen(QPen(Qt::red, 1));
            painter.drawLine(from, to);
            painter.end();
        } else {
            painter.end();
            PainterLine(reference, from, to, width, kRed);
        }
        ASSERT_EQ(fast, reference) << "width " << width << " from " << from.x() << "," << from.y() << " to "
                                   << to.x() << "," << to.y() << Differences(fast, reference);
    }

    // Inside the image: QPainter loses a corner of an outline it clips.
    const auto inside = [&] { return static_cast<int>(random() % 41); };
    for (int trial = 0; trial < 300; ++trial) {
        const QPoint a(inside(), inside()), b(inside(), inside());
        if (std::abs(a.x() - b.x()) < 2 || std::abs(a.y() - b.y()) < 2)  // QPainter draws no empty QRect
            continue;
        QImage fast = Filled(40, 40, 1, kGreen), reference = fast;
        TBitmapCanvas canvas(fast);
        canvas.Rectangle(a.x(), a.y(), b.x(), b.y());
        const QRect box(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));  // includes both corners
        QPainter painter(&reference);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(box.adjusted(0, 0, -2, -2));  // outlines the pixels up to, not including, b
        painter.end();
        ASSERT_EQ(fast, reference) << a.x() << "," << a.y() << " " << b.x() << "," << b.y()
                                   << Differences(fast, reference);
    }
}

TEST_F(BitmapCanvasTest, RectangleLeavingTheImageKeepsItsVisibleOutline) {
    QImage image = Filled(20, 20, 1, kGreen);
    TBitmapCanvas canvas(image);
    canvas.Rectangle(10, 10, -5, -5);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const QRgb expected = x >= 10 || y >= 10 ? kGreen : x == 9 || y == 9 ? kBlack : kWhite;
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
}

// Lines far outside are clipped, not walked: the diagonal through the whole image, a
// bar of full height.
TEST_F(BitmapCanvasTest, FarCoordinatesAreClipped) {
    QImage image = Filled(30, 20, 1, kWhite);
    TBitmapCanvas canvas(image);
    canvas.MoveTo(-2000000000, -2000000000);
    canvas.LineTo(2000000000, 2000000000);
    canvas.SetPenWidth(3);
    canvas.MoveTo(25, 2147483647);
    canvas.LineTo(25, -2147483647 - 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const QRgb expected = x == y || (x >= 24 && x <= 26) ? kBlack : kWhite;
            ASSERT_EQ(image.pixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(BitmapCanvasTest, EvenWidthPutsTheExtraPixelRightOrBelow) {
    QImage image = Filled(12, 12, 1, kWhite);
    TBitmapCanvas canvas(image);
    canvas.SetPenWidth(2);
    canvas.MoveTo(5, 1);
    canvas.LineTo(5, 3);
    canvas.MoveTo(1, 8);
    canvas.LineTo(3, 8);
    for (int y = 1; y <= 3; ++y) {
        EXPECT_EQ(image.pixel(4, y), kWhite);
        EXPECT_EQ(image.pixel(5, y), kBlack);
        EXPECT_EQ(image.pixel(6, y), kBlack);
        EXPECT_EQ(image.pixel(7, y), kWhite);
    }
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(image.pixel(x, 7), kWhite);
        EXPECT_EQ(image.pixel(x, 8), kBlack);
        EXPECT_EQ(image.pixel(x, 9), kBlack);
        EXPECT_EQ(image.pixel(x, 10), kWhite);
    }
}

// On a ratio of 2 each logical pixel is a block of 2 × 2, as QPainter scales.
TEST_F(BitmapCanvasTest, DoubleDensityScalesLinesAsQPainterDoes) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 400; ++trial) {
        const int width = trial % 2 ? 3 : 1;
        const QPoint from(static_cast<int>(random() % 30), static_cast<int>(random() % 30));
        const QPoint to = trial % 4 < 2 ? QPoint(static_cast<int>(random() % 30), from.y())
                                        : QPoint(from.x(), static_cast<int>(random() % 30));
        if (from == to)
            continue;
        QImage fast = Filled(30, 30, 2, kWhite), reference = fast;
        TBitmapCanvas canvas(fast);
        canvas.SetPenWidth(width);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        PainterLine(reference, from, to, width, kBlack);
        ASSERT_EQ(fast, reference) << width << " " << from.x() << "," << from.y() << " " << to.x() << ","
                                   << to.y() << Differences(fast, reference);
    }
}

// A slanted line inside the image covers what QPainter's unantialiased stroke of its band
// covers, at every ratio and width where that stroke is wider than one device pixel.
TEST_F(BitmapCanvasTest, SlantedLinesAreQPainterStrokes) {
    std::mt19937 random(20261218);
    const auto coordinate = [&] { return static_cast<int>(random() % 60); };
    for (const qreal ratio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0})
        for (int trial = 0; trial < 300; ++trial) {
            const int width = 1 + trial % 3;
            if (width * ratio <= 1)
                continue;
            const QPoint from(coordinate(), coordinate()), to(coordinate(), coordinate());
            if (from.x() == to.x() || from.y() == to.y())
                continue;
            QImage line = Filled(60, 60, ratio, kWhite), reference = line;
            TBitmapCanvas canvas(line);
            canvas.SetPenWidth(width);
            canvas.MoveTo(from.x(), from.y());
            canvas.LineTo(to.x(), to.y());
            PainterLine(reference, from, to, width, kBlack);
            ASSERT_EQ(line, reference)
                << "ratio " << ratio << " width " << width << " from " << from.x() << "," << from.y()
                << " to " << to.x() << "," << to.y() << Differences(line, reference);
        }
}

// A filled area still covers the image whole on a fractional ratio, to its far edges.
TEST_F(BitmapCanvasTest, FractionalDensityFillsTheWholeImage) {
    for (const qreal ratio : {1.25, 1.5, 1.75}) {
        QImage image = Filled(37, 23, ratio, kGreen);
        TBitmapCanvas canvas(image);
        canvas.SetPenColor(clWhite);
        canvas.Rectangle(0, 0, canvas.Width(), canvas.Height());
        QImage white(image.size(), QImage::Format_RGB32);
        white.fill(kWhite);
        white.setDevicePixelRatio(ratio);
        EXPECT_EQ(image, white) << ratio;
    }
}

namespace {

// The lengths of the runs of `color` along a row (or a column) of the image, from `from`
// up to but not including `to`.
std::set<int> RunLengths(const QImage& image, bool alongRow, int at, int from, int to, QRgb color,
                         int* runs) {
    std::set<int> lengths;
    int length = 0;
    *runs = 0;
    for (int i = from; i <= to; ++i) {
        const bool inside = i < to && (alongRow ? image.pixel(i, at) : image.pixel(at, i)) == color;
        if (inside) {
            ++length;
        } else if (length > 0) {
            lengths.insert(length);
            ++*runs;
            length = 0;
        }
    }
    return lengths;
}

// The physical row or column inside logical pixel `logical`: the one under its centre.
int Inside(int logical, qreal ratio) {
    return static_cast<int>(std::floor((logical + 0.5) * ratio));
}

}  // namespace

// At every ratio the bars of the chart, all 3 logical pixels wide, are equally wide in
// physical pixels, and its ticks, all 1 wide, are equally thick: 3 and 1 times the ratio,
// rounded.
TEST_F(BitmapCanvasTest, EqualBarsAndTicksAtEveryRatio) {
    struct Case {
        qreal ratio;
        int bar, tick;
    };
    const Case cases[] = {{1, 3, 1}, {1.25, 4, 1}, {1.5, 5, 2}, {1.75, 5, 2}, {2, 6, 2}, {3, 9, 3}};
    struct Chart {
        std::int32_t n;
        Extended p;
        QSize size;
    };
    const Chart charts[] = {{10, 0.5_ext, {593, 377}}, {50, 0.3_ext, {601, 413}}, {100, 0.5_ext, {917, 611}}};
    for (const Case& c : cases)
        for (const Chart& chart : charts) {
            QImage image = CreateBitmapSurface(chart.size, c.ratio);
            TBitmapCanvas canvas(image);
            DrawDistributionChart(canvas, chart.n, ExtendedToReal6(chart.p));
            const int w = chart.size.width(), h = chart.size.height();
            const int base = h - 50;
            const std::string what = std::to_string(c.ratio) + " n=" + std::to_string(chart.n);

            // Just above the base line every bar of at least one pixel's height is red.
            int runs = 0;
            EXPECT_EQ(RunLengths(image, true, Inside(base - 1, c.ratio), 0, image.width(), kRed, &runs),
                      std::set<int>{c.bar})
                << what;
            EXPECT_GE(runs, chart.n / 3) << what;
            // Just below it only the ticks of k = 1 … n are black, left of the count axis's arrow.
            EXPECT_EQ(
                RunLengths(image, true, Inside(base + 3, c.ratio), 0, Inside(w - 37, c.ratio), kBlack, &runs),
                std::set<int>{c.tick})
                << what;
            EXPECT_EQ(runs, chart.n) << what;
            // Left of the value axis, below its arrow, the value ticks.
            EXPECT_EQ(RunLengths(image, false, Inside(47, c.ratio), Inside(37, c.ratio),
                                 Inside(base - 1, c.ratio), kBlack, &runs),
                      std::set<int>{c.tick})
                << what;
            EXPECT_GE(runs, 9) << what;

            // What is painted over a bar on the screen covers exactly its red pixels.
            const TVerteilung table = BerechneVerteilung(chart.n, ExtendedToReal6(chart.p));
            for (std::int32_t k = 0; k <= chart.n; k += 7) {
                const std::optional<TBarRect> bar = BarRect(chart.n, table, w, h, k);
                ASSERT_TRUE(bar) << what;
                const QRect over = BitmapLinePixels(
                    image, QRect(QPoint(bar->left, bar->top), QPoint(bar->right - 1, bar->bottom - 1)));
                ASSERT_FALSE(over.isEmpty()) << what << " k=" << k;
                for (int y = over.top() - 1; y <= over.bottom() + 1; ++y)
                    for (int x = over.left() - 1; x <= over.right() + 1; ++x) {
                        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                            continue;
                        const bool inside = over.contains(x, y);
                        const bool beside = x < over.left() || x > over.right();
                        if (inside || beside) {
                            ASSERT_EQ(image.pixel(x, y) == kRed, inside)
                                << what << " k=" << k << " " << x << "," << y;
                        }
                    }
            }
        }
}

// A text cell: white, as wide as the advance and as high as the line, the text in it as
// QPainter writes it; the same again from the store of rendered cells.
TEST_F(BitmapCanvasTest, TextOutWritesTheCellAsQPainterDoes) {
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image = Filled(80, 40, ratio, kGreen);
        TBitmapCanvas canvas(image);
        const QFontMetrics metrics(canvas.Font());
        const int advance = metrics.horizontalAdvance(QStringLiteral("0,25"));

        QImage reference = Filled(80, 40, ratio, kGreen);
        {
            QPainter painter(&reference);
            painter.setFont(canvas.Font());
            painter.setPen(Qt::black);
            for (const QPoint at : {QPoint(3, 4), QPoint(41, 21)}) {
                painter.fillRect(QRect(at, QSize(advance, metrics.height())), Qt::white);
                painter.drawText(QPointF(at.x(), at.y() + metrics.ascent()), QStringLiteral("0,25"));
            }
        }
        canvas.TextOut(3, 4, "0,25");
        EXPECT_EQ(canvas.PenPos(), QPoint(3 + advance, 4));
        canvas.TextOut(41, 21, "0,25");
        EXPECT_EQ(image, reference) << ratio << Differences(image, reference);
    }
}

TEST_F(BitmapCanvasTest, CanvasFontIsElevenPixelsSansSerif) {
    QImage image = Filled(10, 10, 1, kWhite);
    const TBitmapCanvas canvas(image);
    EXPECT_EQ(canvas.Font().pixelSize(), 11);
    EXPECT_EQ(canvas.Font().family(), QStringLiteral("Liberation Sans"));  // no MS Sans Serif here
    EXPECT_EQ(canvas.Font().styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

// Text takes the window-text colour of the palette at the time it is written.
TEST_F(BitmapCanvasTest, TextFollowsThePalettesWindowText) {
    const QPalette original = QGuiApplication::palette();
    QImage image = Filled(40, 20, 1, kWhite);
    TBitmapCanvas canvas(image);
    const auto colours = [&] {
        std::set<QRgb> seen;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                seen.insert(image.pixel(x, y));
        return seen;
    };

    QPalette blue = original;
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    QGuiApplication::setPalette(blue);
    canvas.TextOut(2, 2, "0,25");
    EXPECT_EQ(colours(), (std::set<QRgb>{kWhite, 0xFF0000FF}));

    QGuiApplication::setPalette(original);
    canvas.TextOut(2, 2, "0,25");
    EXPECT_EQ(colours(), (std::set<QRgb>{kWhite, kBlack}));
}

TEST_F(BitmapCanvasTest, OtherFormatsAndNoImage) {
    QImage sixteen(20, 20, QImage::Format_RGB16);
    sixteen.fill(Qt::white);
    TBitmapCanvas canvas(sixteen);
    canvas.MoveTo(2, 5);
    canvas.LineTo(12, 5);
    EXPECT_EQ(sixteen.format(), QImage::Format_RGB32);
    EXPECT_EQ(sixteen.pixel(12, 5), kBlack);

    QImage none;
    TBitmapCanvas empty(none);
    EXPECT_EQ(empty.Width(), 0);
    empty.Rectangle(0, 0, 10, 10);
    empty.LineTo(5, 5);
    empty.TextOut(0, 0, "0");
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(empty.PenPos(), QPoint(5, 5));
}

// Text keeps to the window-text colour on white at every ratio, also where its glyphs grow
// too large for QPainter's glyph cache.
TEST_F(BitmapCanvasTest, TextIsNotAntialiasedAtAnyRatio) {
    for (const qreal ratio : {1.0, 2.0, 5.0, 6.0, 8.0}) {
        QImage bitmap = CreateBitmapSurface(QSize(120, 30), ratio);
        TBitmapCanvas canvas(bitmap);
        canvas.TextOut(2, 2, "0,05 100 Wq");
        std::set<QRgb> colors;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                colors.insert(bitmap.pixel(x, y));
        EXPECT_EQ(colors, (std::set<QRgb>{kWhite, kBlack})) << "ratio " << ratio;
    }
}
