/*
 * These tests check that the page's chart steps, once turned into device pixels, match what the
 * desktop's bitmap canvas draws everywhere outside the texts' cells. Fill paints the steps onto a
 * white image and collects the cells. ExpectSamePixels draws the same picture into a recording
 * canvas and into a bitmap surface at several device ratios, then compares the two images pixel by
 * pixel. The tests feed it the distribution chart for several n and p, and the replayed curve of a
 * hypothesis test.
 */
#include "web/webchart.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/diagramm.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/canvas/canvasstyle.h"
#include "tests/support/guiapplication.h"

namespace {

class WebPixelsTest : public ::testing::Test {
protected:
    // Runs once per suite, so every drawing here happens with the GUI application in place.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
};

// The page's steps filled in on a white image as the page fills them, the texts' cells
// white; and those cells, for leaving them out.
struct TFilled {
    QImage image;
    std::vector<TPixelRect> cells;
};
TFilled Fill(const std::vector<double>& steps, const TDeviceGrid& grid) {
    TFilled filled{
        QImage(static_cast<int>(grid.deviceWidth), static_cast<int>(grid.deviceHeight), QImage::Format_RGB32),
        {}};
    filled.image.fill(Qt::white);
    // Each step is six numbers: kind, color, left, top, right, bottom. A trailing group shorter
    // than six is ignored. Kind 0 fills with its color; any other kind fills white, and kind 1 is
    // also kept as a text cell. For example, {0, c, 2, 3, 5, 4} paints x 2, 3 and 4 on row 3.
    for (std::size_t i = 0; i + 6 <= steps.size(); i += 6) {
        const TPixelRect area{
            static_cast<std::int64_t>(steps[i + 2]), static_cast<std::int64_t>(steps[i + 3]),
            static_cast<std::int64_t>(steps[i + 4]), static_cast<std::int64_t>(steps[i + 5])};
        const QRgb color =
            steps[i] == 0 ? CanvasColor(static_cast<TColor>(steps[i + 1])) : CanvasColor(clWhite);
        if (steps[i] == 1)
            filled.cells.push_back(area);
        // The bounds are clamped to the device grid, so an area reaching past the image is cut
        // rather than written out of range.
        for (std::int64_t y = std::max<std::int64_t>(area.top, 0);
             y < std::min(area.bottom, grid.deviceHeight); ++y)
            for (std::int64_t x = std::max<std::int64_t>(area.left, 0);
                 x < std::min(area.right, grid.deviceWidth); ++x)
                filled.image.setPixel(static_cast<int>(x), static_cast<int>(y), color);
    }
    return filled;
}

// The drawing recorded for the page and drawn by the desktop's bitmap canvas: equal in
// every device pixel outside the texts' cells, which are where the desktop writes its texts.
template <typename Draw>
void ExpectSamePixels(std::int32_t width, std::int32_t height, Draw draw, const std::string& what) {
    // Fractional ratios are included, among them a value just above 1.1 next to 1.1 itself,
    // because pixel rounding differs between them.
    for (const double ratio : {1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.625, 3.0, 1.100000023841858}) {
        TRecordingCanvas recording(width, height);
        // The draw callable runs twice, once per canvas, so it must give the same picture on each
        // call.
        draw(recording);
        QImage desktop = CreateBitmapSurface(QSize(width, height), ratio);
        TBitmapCanvas canvas(desktop);
        draw(canvas);
        const TDeviceGrid grid = TDeviceGrid::Of(width, height, ratio);
        const TFilled page = Fill(DevicePixelSteps(recording.Ops(), width, height, ratio), grid);
        ASSERT_EQ(page.image.size(), desktop.size()) << what << " at " << ratio;
        // Requiring at least three cells keeps a drawing without texts from passing, which it
        // otherwise would by having nothing excluded.
        ASSERT_GE(page.cells.size(), 3u) << what;
        int differing = 0;
        std::string first;
        for (int y = 0; y < desktop.height(); ++y)
            for (int x = 0; x < desktop.width(); ++x) {
                bool inCell = false;
                for (const TPixelRect& cell : page.cells)
                    inCell = inCell || (x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom);
                // Every differing pixel is counted, but the post-increment test records only the
                // coordinates of the first one for the failure message.
                if (!inCell && page.image.pixel(x, y) != desktop.pixel(x, y) && differing++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(differing, 0) << what << " at " << ratio << ", first at " << first;
    }
}

}  // namespace

TEST_F(WebPixelsTest, ChartStepsAreTheDesktopsPixels) {
    struct Case {
        std::int32_t n;
        Extended p;
    };
    for (const Case c : {Case{12, 0.35_ext}, Case{10, 0.5_ext}, Case{100, 0.5_ext}, Case{3, 0.02_ext}})
        ExpectSamePixels(
            kChartWidth, kChartHeight,
            [&](TCanvas& canvas) { DrawDistributionChart(canvas, c.n, ExtendedToReal6(c.p)); },
            "B(" + std::to_string(c.n) + ")");
}

// The power function: slanted lines two pixels wide.
TEST_F(WebPixelsTest, QuestionChartStepsAreTheDesktopsPixels) {
    TWebHypothesisTest test;
    TWebTestFields fields{"100", "0.5", "0.05", "0.4", "", TTestSide::kLeft, false, true};
    const TWebTestView view = test.Read(fields, '.');
    // Without curve ops, the replayed drawing would have no texts and fail the cell check instead.
    ASSERT_FALSE(view.curveOps.empty());
    // The inner lambda holds ops by reference; this is valid because it is used only within the
    // call below, while view is alive.
    const auto replay = [](const std::vector<TCanvasOp>& ops) {
        return [&ops](TCanvas& canvas) {
            for (const TCanvasOp& op : ops) {
                // The recorded fields are 64-bit, but the canvas takes 32-bit ints, so each value
                // is narrowed here.
                const auto i = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
                switch (op.kind) {
                    case TCanvasOp::Kind::kPenColor:
                        canvas.SetPenColor(static_cast<TColor>(op.a));
                        break;
                    case TCanvasOp::Kind::kPenWidth:
                        canvas.SetPenWidth(i(op.a));
                        break;
                    case TCanvasOp::Kind::kMoveTo:
                        canvas.MoveTo(i(op.a), i(op.b));
                        break;
                    case TCanvasOp::Kind::kLineTo:
                        canvas.LineTo(i(op.a), i(op.b));
                        break;
                    case TCanvasOp::Kind::kRectangle:
                        canvas.Rectangle(i(op.a), i(op.b), i(op.c), i(op.d));
                        break;
                    case TCanvasOp::Kind::kTextOut:
                        canvas.TextOut(i(op.a), i(op.b), op.text);
                        break;
                }
            }
        };
    };
    ExpectSamePixels(kQuestionChartWidth, kQuestionChartHeight, replay(view.curveOps), "curve");
}
