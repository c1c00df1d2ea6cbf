// The geometry of the bars against the chart as the bitmap canvas draws it.
#include "chart/bargeometry.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <set>
#include <utility>

#include "chart/diagramm.h"
#include "platform/canvas/bitmapcanvas.h"

namespace {

// Opaque red as QImage::pixel returns it; only pixels of exactly this value count as bar pixels,
// so a bar in any other shade or alpha would be missed.
constexpr QRgb kRed = 0xFFFF0000;

class BarGeometryTest : public ::testing::Test {
protected:
    // Creates one QGuiApplication for the whole process when none exists yet; argc and argv are
    // static because Qt requires them to stay valid as long as the application object, which is
    // never deleted.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "bargeometry_tests";
        static char* argv[] = {name, nullptr};
        if (!qGuiApp)
            new QGuiApplication(argc, argv);
    }
};

using PixelSet = std::set<std::pair<int, int>>;

}  // namespace

// The red pixels of the drawn chart are exactly the bars' rectangles, over charts with
// bars of height 0, of full height, with narrow and wide steps and an odd-sized canvas.
TEST_F(BarGeometryTest, RectanglesAreTheDrawnRedPixels) {
    struct Case {
        const char* name;
        std::int32_t n;
        Extended p;
        int w, h;
    };
    const Case cases[] = {
        {"window's area, B(10, 0.5)", 10, 0.5_ext, 593, 377},
        {"window's area, B(100, 0.3), bars of height 0", 100, 0.3_ext, 593, 377},
        {"B(3, 0.9), wide steps", 3, 0.9_ext, 400, 300},
        {"B(37, 0.02), odd size", 37, 0.02_ext, 777, 421},
    };
    for (const Case& c : cases) {
        QImage bitmap = CreateBitmapSurface(QSize(c.w, c.h), 1);
        TBitmapCanvas canvas(bitmap);
        const TVerteilung table = DrawDistributionChart(canvas, c.n, ExtendedToReal6(c.p));
        PixelSet red;
        // Every pixel that is exactly kRed goes into a set of (x, y) pairs, so the final
        // comparison ignores the order of drawing.
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (bitmap.pixel(x, y) == kRed)
                    red.insert({x, y});
        PixelSet bars;
        // One rectangle per outcome, k = 0 through n inclusive, and each must exist; a rectangle
        // whose top equals its bottom adds no pixels.
        for (std::int32_t k = 0; k <= c.n; ++k) {
            const std::optional<TBarRect> rect = BarRect(c.n, table, c.w, c.h, k);
            ASSERT_TRUE(rect) << c.name << ", k = " << k;
            // Rectangles are half-open: pixels run from left to right − 1 and from top to bottom −
            // 1.
            for (int y = rect->top; y < rect->bottom; ++y)
                for (int x = rect->left; x < rect->right; ++x)
                    bars.insert({x, y});
        }
        // Set equality checks both ways: no red pixel outside a bar and no bar pixel left
        // unpainted.
        EXPECT_EQ(red, bars) << c.name;
    }
}

TEST_F(BarGeometryTest, BarAtFindsTheColumnOfEachBar) {
    const TVerteilung table = BerechneVerteilung(10, ExtendedToReal6(0.5_ext));
    for (std::int32_t k = 0; k <= 10; ++k) {
        const TBarRect rect = *BarRect(10, table, 593, 377, k);
        // The middle pixel of the half-open span from left to right.
        const int x = (rect.left + rect.right - 1) / 2;
        EXPECT_EQ(BarAt(10, 593, 377, x, rect.top), k);
        // Half a step (49 / 2 = 24 pixels) to either side still belongs to the bar.
        EXPECT_EQ(BarAt(10, 593, 377, x + 24, 327), k);
        if (k > 0) {
            EXPECT_EQ(BarAt(10, 593, 377, x - 24, 40), k);
        }
    }
    EXPECT_EQ(BarAt(10, 593, 377, 50 + 10 * 49 + 25, 300), std::nullopt) << "right of the last column";
    EXPECT_EQ(BarAt(10, 593, 377, 20, 300), std::nullopt) << "left of the value axis";
    // Row 327 still belongs to a column above it, row 328 no longer; likewise row 40 belongs and
    // row 29 does not.
    EXPECT_EQ(BarAt(10, 593, 377, 99, 328), std::nullopt) << "below the base line";
    EXPECT_EQ(BarAt(10, 593, 377, 99, 29), std::nullopt) << "above the value axis";
    EXPECT_EQ(BarAt(2, 593, 377, 99, 200), std::nullopt) << "no chart for n = 2";
    EXPECT_EQ(BarRect(10, TVerteilung{}, 593, 377, 3), std::nullopt) << "a table without values";
}
