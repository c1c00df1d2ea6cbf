/*
 * Tests the chart drawing against recorded canvas operations. Draw computes a distribution and
 * records a cleared canvas plus the chart. Read parses those operation strings back into value
 * ticks, labels, count ticks and bars, and the tests compare either the exact list or that
 * geometry. Read relies on the layout these tests show: base line at h − 50, bars at pen width 3,
 * value ticks from x 45 to 55, count ticks from h − 45 up to h − 55.
 */
#include "chart/diagramm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/decimalseparator.h"
#include "tests/chart/recordingcanvas.h"

namespace {

using Ops = std::vector<std::string>;

// The separator of German settings, and the full stop again afterwards.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

// A whole drawing as the draw command makes it: clear, table, chart.
Ops Draw(std::int32_t n, Extended typedP, std::int32_t w = 593, std::int32_t h = 377) {
    RecordingCanvas canvas(w, h);
    ClearChart(canvas);
    DrawChart(canvas, n, BerechneVerteilung(n, ExtendedToReal6(typedP)));
    return canvas.ops;
}

std::string Op(const std::string& name, int a, int b) {
    return name + " " + std::to_string(a) + " " + std::to_string(b);
}
std::string Text(int x, int y, const std::string& text) {
    return Op("TextOut", x, y) + " " + text;
}

// What a recording shows of the chart, read back from its operations.
struct Chart {
    struct Bar {
        int x, height;
    };
    std::vector<int> valueTickYs;
    std::vector<std::string> valueLabels;  // in drawing order, each at (10, tick y − 5)
    std::vector<int> countTickXs;
    std::vector<std::pair<int, std::string>> countLabels;  // cell x and text
    std::vector<Bar> bars;
};

Chart Read(const Ops& ops, int h = 377) {
    Chart chart;
    // Only the pen width and the last MoveTo are tracked; each LineTo is judged against the move
    // just before it.
    int penWidth = 1;
    bool hasMoved = false;
    int movedX = 0, movedY = 0;
    for (const std::string& op : ops) {
        std::istringstream in(op);
        std::string name;
        int a = 0, b = 0;
        in >> name >> a >> b;
        if (name == "PenWidth") {
            penWidth = a;
        } else if (name == "MoveTo") {
            hasMoved = true;
            movedX = a;
            movedY = b;
        } else if (name == "LineTo" && hasMoved) {
            // Because hasMoved is cleared below, only the first LineTo after a move is classified,
            // so the arrowhead's second stroke (LineTo 45 35 after LineTo 50 30) lands in no list.
            // A vertical stroke at width 3 is a bar of height base y minus top y; MoveTo 540 327
            // then LineTo 540 327 still counts, with height 0.
            if (penWidth == 3 && movedX == a)
                chart.bars.push_back({a, movedY - b});
            else if (movedX == 45 && a == 55 && movedY == b)
                chart.valueTickYs.push_back(b);
            else if (movedY == h - 45 && b == h - 55 && movedX == a)
                chart.countTickXs.push_back(a);
            hasMoved = false;
        } else if (name == "TextOut") {
            std::string text;
            in >> text;
            // Text at x 10 is a value label and must sit 5 above the latest value tick, so it must
            // follow its tick. Any other text is a count label on the line h − 25, which is 352 at
            // the default height.
            if (a == 10) {
                EXPECT_EQ(b + 5, chart.valueTickYs.back()) << op;
                chart.valueLabels.push_back(text);
            } else {
                EXPECT_EQ(b, h - 25) << op;
                chart.countLabels.emplace_back(a, text);
            }
        }
    }
    return chart;
}

// Needs at least two bars, since at throws otherwise; for B(10, 0.5) at width 593 it is 99 − 50 =
// 49.
int XStep(const Chart& chart) {
    return chart.bars.at(1).x - chart.bars.at(0).x;
}

}  // namespace

// B(10, 0.5) on 593 × 377, operation by operation.
TEST_F(ChartTest, WorkedExampleTenTrials) {
    struct Tick {
        int y;
        const char* label;
    };
    // The value axis spans 277 pixels, from 327 up to 50, and 277 / 10 = 27.7 gives a step of 28,
    // so tick i sits at 327 − 28i, from 299 down to 47.
    const Tick ticks[] = {{299, "0,02"}, {271, "0,05"}, {243, "0,07"}, {215, "0,10"}, {187, "0,12"},
                          {159, "0,15"}, {131, "0,17"}, {103, "0,20"}, {75, "0,22"},  {47, "0,25"}};
    struct Bar {
        int x, top;
    };
    // Bars stand 49 apart from x 50 and rise from 327. The mode k = 5 reaches 50, and the others
    // scale by their share of it: P(4)/P(5) = 210/252, and 277 × 0.833 = 230.8 rounds to 231,
    // giving a top of 96.
    const Bar bars[] = {{50, 326}, {99, 316},  {148, 278}, {197, 195}, {246, 96}, {295, 50},
                        {344, 96}, {393, 195}, {442, 278}, {491, 316}, {540, 326}};

    // Clearing paints the canvas white; the value axis then runs up to its arrow tip at y 30, and
    // the pen returns to the origin (50, 327) before the ticks.
    Ops expected = {"PenColor FFFFFF", "Rectangle 0 0 593 377", "PenColor 000000",
                    "MoveTo 50 327",   "LineTo 50 30",          "LineTo 45 35",
                    "MoveTo 50 30",    "LineTo 55 35",          "MoveTo 50 327"};
    for (const Tick& t : ticks) {
        expected.push_back(Op("MoveTo", 45, t.y));
        expected.push_back(Op("LineTo", 55, t.y));
        expected.push_back(Text(10, t.y - 5, t.label));
    }
    // The count axis ends in an arrow at x 563, 30 left of the right edge, and the pen returns to
    // the origin again.
    for (const char* op : {"MoveTo 50 327", "LineTo 563 327", "LineTo 558 332", "MoveTo 563 327",
                           "LineTo 558 322", "MoveTo 50 327"})
        expected.push_back(op);
    for (int k = 0; k <= 10; ++k) {
        const Bar& b = bars[k];
        // k = 0 stands on the value axis at x 50 and gets no count tick. Each bar is drawn blue at
        // width 3, and the pen goes back to black at width 1 after it.
        if (k >= 1) {
            expected.push_back(Op("MoveTo", b.x, 332));
            expected.push_back(Op("LineTo", b.x, 322));
        }
        expected.push_back(Text(b.x - 5, 352, std::to_string(k)));
        for (const char* op : {"PenColor 0000FF", "PenWidth 3"})
            expected.push_back(op);
        expected.push_back(Op("MoveTo", b.x, 327));
        expected.push_back(Op("LineTo", b.x, b.top));
        for (const char* op : {"PenColor 000000", "PenWidth 1"})
            expected.push_back(op);
    }

    EXPECT_EQ(Draw(10, 0.5_ext), expected);
}

TEST_F(ChartTest, ValueLabelsUseTheCurrentSeparator) {
    // Replaces the fixture's comma for this test alone; TearDown sets the full stop again either
    // way.
    SetDecimalSeparator('.');
    const Chart chart = Read(Draw(10, 0.5_ext));
    EXPECT_EQ(chart.valueLabels.front(), "0.02");
    EXPECT_EQ(chart.valueLabels.back(), "0.25");
}

namespace {

struct BarAt {
    int k, x, height;
};

struct ChartCase {
    const char* name;
    int n;
    Extended p;
    int h;
    int xstep;
    std::vector<std::string> valueLabels;                  // empty: not checked
    std::vector<BarAt> bars;                               // those checked
    std::vector<std::pair<int, std::string>> countLabels;  // empty: not checked
};

// A label sits 5 left of its bar, at 50 + k × xstep − 5. CountLabels takes the given k, for n ≥ 30
// where only multiples of ten appear; AllCountLabels takes every k from 0 to n.
std::vector<std::pair<int, std::string>> CountLabels(std::initializer_list<int> ks, int xstep) {
    std::vector<std::pair<int, std::string>> labels;
    for (int k : ks)
        labels.emplace_back(50 + k * xstep - 5, std::to_string(k));
    return labels;
}

std::vector<std::pair<int, std::string>> AllCountLabels(int n, int xstep) {
    std::vector<std::pair<int, std::string>> labels;
    for (int k = 0; k <= n; ++k)
        labels.emplace_back(50 + k * xstep - 5, std::to_string(k));
    return labels;
}

}  // namespace

TEST_F(ChartTest, FurtherCases) {
    const std::vector<BarAt> zeroBarsFrom33 = [] {
        std::vector<BarAt> bars;
        for (int k = 33; k <= 100; ++k)
            bars.push_back({k, 50 + 5 * k, 0});
        return bars;
    }();
    // Every xstep here equals (593 − 100) / n rounded half to even: 493 / 3 = 164.3 gives 164, and
    // 493 / 89 = 5.54 gives 6, which puts bar 89 at 584, past the axis tip.
    const ChartCase cases[] = {
        // The exact halves 0.075, 0.225 and 0.375 round up; the tie of k = 1 and 2 keeps 0.375.
        {"n3",
         3,
         0.5_ext,
         377,
         164,
         {"0,04", "0,08", "0,11", "0,15", "0,19", "0,23", "0,26", "0,30", "0,34", "0,38"},
         {{0, 50, 92}, {1, 214, 277}, {2, 378, 277}, {3, 542, 92}},
         AllCountLabels(3, 164)},
        // 138.5 goes to the even 138, 27.7 to 28.
        {"n5", 5, 0.5_ext, 377, 99, {}, {{0, 50, 28}, {1, 149, 138}, {4, 446, 138}, {5, 545, 28}}, {}},
        {"n34", 34, 0.5_ext, 377, 14, {}, {{34, 526, 0}}, {}},  // 14.5 to the even 14
        {"n58", 58, 0.5_ext, 377, 8, {}, {{58, 514, 0}}, {}},   // 8.5 to the even 8
        {"n29", 29, 0.5_ext, 377, 17, {}, {}, AllCountLabels(29, 17)},
        {"n30", 30, 0.5_ext, 377, 16, {}, {}, CountLabels({0, 10, 20, 30}, 16)},
        {"n100",
         100,
         0.5_ext,
         377,
         5,
         {"0,01", "0,02", "0,02", "0,03", "0,04", "0,05", "0,06", "0,06", "0,07", "0,08"},
         {{0, 50, 0}, {50, 300, 277}, {100, 550, 0}},
         CountLabels({0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 5)},
        // Bars beyond the count axis's tip at 563 are neither moved nor shortened.
        {"n89", 89, 0.5_ext, 377, 6, {}, {{86, 566, 0}, {87, 572, 0}, {88, 578, 0}, {89, 584, 0}}, {}},
        // Entries 33 to 100 are zero: a move and a line to the same point.
        {"n100p001", 100, 0.01_ext, 377, 5, {}, zeroBarsFrom33, {}},
        // ydim 183 and ystep 18: the eleventh tick at y = 35 is drawn, labelled MaxWert × 11 / 10.
        {"h283",
         10,
         0.5_ext,
         283,
         49,
         {"0,02", "0,05", "0,07", "0,10", "0,12", "0,15", "0,17", "0,20", "0,22", "0,25", "0,27"},
         {{5, 295, 183}},
         {}},
    };

    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Ops ops = Draw(c.n, c.p, 593, c.h);
        // Read must get the same height as Draw, because it finds count ticks and labels relative
        // to h.
        const Chart chart = Read(ops, c.h);
        // ASSERT ends the whole test on a wrong count, since the loops below index bars[k] up to
        // n.
        ASSERT_EQ(chart.bars.size(), static_cast<std::size_t>(c.n + 1));
        EXPECT_EQ(XStep(chart), c.xstep);
        for (int k = 0; k <= c.n; ++k)
            EXPECT_EQ(chart.bars[k].x, 50 + k * c.xstep) << k;
        EXPECT_EQ(chart.countTickXs.size(), static_cast<std::size_t>(c.n));  // none for k = 0
        if (!c.valueLabels.empty()) {
            EXPECT_EQ(chart.valueLabels, c.valueLabels);
        }
        for (const BarAt& bar : c.bars) {
            EXPECT_EQ(chart.bars[bar.k].x, bar.x) << bar.k;
            EXPECT_EQ(chart.bars[bar.k].height, bar.height) << bar.k;
        }
        if (!c.countLabels.empty()) {
            EXPECT_EQ(chart.countLabels, c.countLabels);
        }
    }
}

TEST_F(ChartTest, ValueTicksStopBelowTheArrow) {
    const Chart standard = Read(Draw(10, 0.5_ext));
    // The eleventh tick would be at 327 − 308 = 19, above the arrow tip, so only ten appear. At
    // height 283 the base is 233 and the step 18, so the eleventh lands at 233 − 198 = 35 and is
    // drawn.
    EXPECT_EQ(standard.valueTickYs, (std::vector<int>{299, 271, 243, 215, 187, 159, 131, 103, 75, 47}));
    const Chart low = Read(Draw(10, 0.5_ext, 593, 283), 283);
    ASSERT_EQ(low.valueTickYs.size(), 11u);
    EXPECT_EQ(low.valueTickYs.back(), 35);
}

TEST_F(ChartTest, TheTallestBarReachesYFifty) {
    for (const int n : {3, 10, 57, 100}) {
        for (const Extended p : {0.02_ext, 0.3_ext, 0.5_ext, 0.97_ext}) {
            const Chart chart = Read(Draw(n, p));
            int tallest = 0;
            for (const Chart::Bar& bar : chart.bars) {
                EXPECT_GE(bar.height, 0);
                tallest = std::max(tallest, bar.height);
            }
            // Whatever n and p, the tallest bar spans the full axis, 327 − 50 = 277, and none goes
            // below the base.
            EXPECT_EQ(tallest, 277) << n << " " << static_cast<double>(p);
        }
    }
}

// Only a table handed in from outside can be all zero. Its first bar is 0/0, an invalid
// operation; what came before is drawn, and the pen is left as after any drawing.
TEST_F(ChartTest, ZeroMaxWertRaisesInvalidOpAtTheFirstBar) {
    RecordingCanvas canvas(593, 377);
    // A value-initialized table holds only zeros, so its maximum is 0.
    const TVerteilung zeros{};
    EXPECT_THROW(DrawChart(canvas, 10, zeros), EInvalidOp);

    const Chart chart = Read(canvas.ops);
    // Each label scales a zero maximum, so all ten read 0,00.
    EXPECT_EQ(chart.valueLabels, std::vector<std::string>(10, "0,00"));
    EXPECT_TRUE(chart.bars.empty());
    // The last seven operations are the pen back at the origin, the label for k = 0, the bar pen
    // and the move to the bar's foot, then the pen restored although its LineTo never came.
    const Ops tail(canvas.ops.end() - 7, canvas.ops.end());
    EXPECT_EQ(tail, (Ops{"MoveTo 50 327", "TextOut 45 352 0", "PenColor 0000FF", "PenWidth 3",
                         "MoveTo 50 327", "PenColor 000000", "PenWidth 1"}));
}

// The smallest readable canvas: at it the value ticks are a label's line apart, the bars
// stand apart and the labelled counts leave room for their digits; one pixel narrower or
// lower breaks one of these.
TEST_F(ChartTest, MinimumChartSizeIsTheBoundaryOfAReadableChart) {
    struct Case {
        std::int32_t n;
        TChartSize size;
    };
    const Case cases[] = {
        {3, {126, 226}},  {9, {177, 226}},  {10, {255, 226}},
        {29, {550, 226}}, {30, {205, 226}}, {100, {450, 226}},
    };
    // valueStep is the tick step, as the first tick sits one step above the base. countLabelStep
    // is xstep below n = 30 and 10 × xstep from 30 on.
    const auto valueStep = [](const Chart& chart) {
        return chart.valueTickYs.at(0) - chart.valueTickYs.at(1);
    };
    const auto countLabelStep = [](const Chart& chart) {
        return chart.countLabels.at(1).first - chart.countLabels.at(0).first;
    };
    const auto labelWidth = [](std::int32_t n) {
        // The widest label is n itself below 30, otherwise the largest multiple of ten up to n: 90
        // for n = 99.
        const std::int32_t widest = n < 30 ? n : n / 10 * 10;
        return static_cast<std::int32_t>(std::to_string(widest).size()) * kChartDigitWidth + 2;
    };
    for (const Case& c : cases) {
        // Every height here is 226. Its 126-pixel axis gives a step of 12.6, rounded to 13, while
        // at 225 the step is 12.5, rounded to the even 12, and must fall below the label height.
        EXPECT_EQ(MinimumChartSize(c.n), c.size) << c.n;
        const Chart fits = Read(Draw(c.n, 0.5_ext, c.size.width, c.size.height), c.size.height);
        EXPECT_GE(valueStep(fits), kChartLabelHeight) << c.n;
        EXPECT_GE(fits.valueLabels.size(), 10u) << c.n;  // up to the maximum
        EXPECT_GE(XStep(fits), 4) << c.n;
        EXPECT_GE(countLabelStep(fits), labelWidth(c.n)) << c.n;

        const Chart lower = Read(Draw(c.n, 0.5_ext, c.size.width, c.size.height - 1), c.size.height - 1);
        EXPECT_LT(valueStep(lower), kChartLabelHeight) << c.n;
        const Chart narrower = Read(Draw(c.n, 0.5_ext, c.size.width - 1, c.size.height), c.size.height);
        // Narrowing breaks either condition. For n = 30, 105 / 30 = 3.5 rounds to 4 at width 205,
        // but 104 / 30 gives 3 at width 204.
        EXPECT_TRUE(XStep(narrower) < 4 || countLabelStep(narrower) < labelWidth(c.n)) << c.n;
    }
    // The size that has no room at all: every value tick on the base line.
    const Chart none = Read(Draw(10, 0.5_ext, 100, 100), 100);
    // At height 100 the axis has no length, so the step is 0 and all eleven ticks sit on the base
    // at 100 − 50.
    EXPECT_EQ(none.valueTickYs, std::vector<int>(11, 50));
}
