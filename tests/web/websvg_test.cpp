#include "web/webchart.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "output/chartexport.h"
#include "platform/canvas/svgcanvas.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"

namespace {

// Every n by default; STABPLOT_SWEEP_STRIDE = s takes every s-th, for the instrumented run,
// where each drawing costs a hundred times as much.
int Stride() {
    const char* text = std::getenv("STABPLOT_SWEEP_STRIDE");
    const int stride = text ? std::atoi(text) : 1;
    return stride > 0 ? stride : 1;
}

class WebSvgTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

// The page measures the canvas font as the desktop does, for every character the chart
// writes, alone and in the labels' shapes.
TEST_F(WebSvgTest, PageFontMeasuresAsTheDesktops) {
    const TSvgStyle desktop = CanvasSvgStyle();
    const TSvgStyle page = PageSvgStyle();
    ASSERT_EQ(desktop.fontFamily, "Liberation Sans") << "the canvas font is another here";
    EXPECT_EQ(page.fontFamily, desktop.fontFamily);
    EXPECT_EQ(page.fontPixels, desktop.fontPixels);
    EXPECT_EQ(page.ascent, desktop.ascent);
    EXPECT_EQ(page.lineHeight, desktop.lineHeight);
    EXPECT_EQ(page.windowText, desktop.windowText);
    for (const std::string text : {"0", "1",    "2",    "3",    "4",  "5",  "6",  "7",   "8",    "9",   ",",
                                   ".", "0,05", "0.17", "1,00", "10", "11", "47", "100", "0,11", "0.14"})
        EXPECT_EQ(page.advance(text), desktop.advance(text)) << text;
    // The recorded labels carry that advance, the width of their cells on the page.
    TWebChart chart;
    int labels = 0;
    for (const TCanvasOp& op : chart.Draw("37", "0,77", ',').ops) {
        if (op.kind == TCanvasOp::Kind::kTextOut) {
            EXPECT_EQ(op.c, desktop.advance(op.text)) << op.text;
            ++labels;
        }
    }
    EXPECT_EQ(labels, 14);  // ten values and four counts
}

// The page's SVG of each chart is the exporter's, byte for byte, under either separator:
// every n, with typed p that give labels of every kind.
TEST_F(WebSvgTest, PageSavesTheExportersSvg) {
    TWebChart chart;
    EXPECT_EQ(chart.Svg(','), "");
    for (const char separator : {',', '.'}) {
        for (int n = 3 + (separator == ',' ? 0 : Stride() / 2); n <= 100; n += Stride()) {
            for (const std::string p : {"0.5", "0.011", "0.37", "0.999"}) {
                std::string typed = p;
                typed[1] = separator;
                const TWebDrawing drawing = chart.Draw(std::to_string(n), typed, separator);
                ASSERT_TRUE(drawing.drawn && drawing.messages.empty()) << n << " " << typed;
                const std::string page = chart.Svg(separator);
                SetDecimalSeparator(separator);
                const QByteArray exporter =
                    RenderChartSvg(n, chart.Shown()->p, QSize(kChartWidth, kChartHeight));
                ASSERT_EQ(page, exporter.toStdString()) << "n = " << n << ", p = " << typed;
            }
        }
    }
}

}  // namespace
