// The views of the classroom chart: their geometry against the table, the normal
// approximation against known figures, the sizes of text and lines, the themes' contrast
// and the texts for a screen reader.
#include "chart/boardview.h"

#include "chart/probabilitytext.h"
#include "chart/verteilung.h"
#include "platform/runtime/contrast.h"
#include "tests/support/typedp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Builds chart data with its table, which BerechneVerteilung computes from p after
// ExtendedToReal6, while p itself is passed on unchanged.
TChartData Chart(std::int32_t n, Extended p) {
    return ChartDataOf(n, p, BerechneVerteilung(n, ExtendedToReal6(p)));
}

// A view of the kind with what `with` sets.
template <typename Setter>
TBoardView View(TBoardKind kind, Setter with) {
    // The kind is set before the setter runs, so a setter may still change it; every other field
    // keeps TBoardView's defaults.
    TBoardView view;
    view.kind = kind;
    with(view);
    return view;
}
TBoardView View(TBoardKind kind) {
    return View(kind, [](TBoardView&) {});
}

// Writes down what is drawn: the fills, the strokes and the texts.
class RecordingFigureCanvas final : public TFigureCanvas {
public:
    // Reports the given size and records each drawing call in public vectors that the tests
    // inspect afterwards.
    RecordingFigureCanvas(double width, double height) : width_(width), height_(height) {}

    struct Fill {
        TBoardRect rect;
        TFigureFillStyle style;
    };
    struct Stroke {
        std::vector<TFigurePoint> points;
        TFigureStroke stroke;
    };
    struct Written {
        std::string text;
        TFigureTextStyle style;
    };

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void FillRect(double x, double y, double width, double height, const TFigureFillStyle& style) override {
        fills.push_back({{x, y, width, height}, style});
    }
    // Polygon fills are recorded with an empty rectangle, so only FillRect fills carry geometry.
    void FillPolygon(std::span<const TFigurePoint>, const TFigureFillStyle& style) override {
        fills.push_back({{}, style});
    }
    void Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) override {
        strokes.push_back({{points.begin(), points.end()}, stroke});
    }
    // Only the radius is kept; the tests count dots.
    void Dot(TFigurePoint, double radius, TColor) override { dots.push_back(radius); }
    void Text(TFigurePoint, const std::string& text, const TFigureTextStyle& style) override {
        texts.push_back({text, style});
    }

    // Matches whole texts only; Contains below finds parts of a text.
    bool Wrote(const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(), [&](const Written& w) { return w.text == text; });
    }

    std::vector<Fill> fills;
    std::vector<Stroke> strokes;
    std::vector<double> dots;
    std::vector<Written> texts;

private:
    double width_, height_;
};

// As an AssertionResult the failure message shows both the text and the missing part.
testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text << "\" lacks \"" << part << "\"";
}

// Pixels per unit of probability and per unit of k.
double ValueScale(const TBoardLayout& l) {
    return (l.bottom - l.top) / l.valueTop;
}
// The pixels between k = 0 and k = 1, taken as the width of one step of k.
double CountScale(const TBoardLayout& l) {
    return l.X(1) - l.X(0);
}

struct DistributionCase {
    std::int32_t n;
    Extended p;
};
// A symmetric case, a large n, a p near 1, and a small p with an odd n.
const DistributionCase kDistributions[] = {{10, 0.5_ext}, {100, 0.4_ext}, {3, 0.93_ext}, {57, 0.12_ext}};

// A column's width divided by CountScale is its width in steps of k and its height divided by
// ValueScale its height in probability, so a width of 1 makes its area the probability; the areas
// add up to 1.
TEST(BoardGeometry, HistogramColumnsAreOneWideAndTheirAreaIsTheProbability) {
    for (const auto& [n, p] : kDistributions) {
        SCOPED_TRACE(n);
        const TChartData chart = Chart(n, p);
        const TBoardView view = View(TBoardKind::Histogramm);
        const TBoardLayout l = BoardLayout(chart, view, 1920, 1080);
        const std::vector<TEvaluation> series = BoardSeries(chart, view);
        const std::vector<TBoardRect> columns = BoardColumns(l, view, series, 0);
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(n + 1));
        double total = 0;
        for (std::int32_t k = 0; k <= n; ++k) {
            const TBoardRect& r = columns[static_cast<std::size_t>(k)];
            const double width = r.width / CountScale(l);
            const double area = width * r.height / ValueScale(l);
            EXPECT_NEAR(width, 1.0, 1e-12);
            EXPECT_NEAR(r.x + r.width / 2, l.X(k), 1e-9) << "centred on k = " << k;
            EXPECT_NEAR(r.y + r.height, l.Y(0), 1e-9);
            EXPECT_NEAR(area, static_cast<double>(series[0].pmf[static_cast<std::size_t>(k)]), 1e-12);
            total += area;
        }
        EXPECT_NEAR(total, 1.0, 1e-9);
    }
}

// The default view is expected to draw bars: narrow and centred on each k.
TEST(BoardGeometry, BarsStandAtKWithTheirProbabilityAsHeight) {
    const TChartData chart = Chart(10, 0.5_ext);
    const TBoardView view;
    const TBoardLayout l = BoardLayout(chart, view, 1280, 720);
    const std::vector<TBoardRect> bars = BoardColumns(l, view, BoardSeries(chart, view), 0);
    // (10 choose 5) / 1024 and (10 choose 1) / 1024.
    EXPECT_NEAR(bars[5].height / ValueScale(l), 252.0 / 1024, 1e-12);
    EXPECT_NEAR(bars[1].height / ValueScale(l), 10.0 / 1024, 1e-12);
    for (std::int32_t k = 0; k <= 10; ++k)
        EXPECT_NEAR(bars[static_cast<std::size_t>(k)].x + bars[static_cast<std::size_t>(k)].width / 2, l.X(k),
                    1e-9);
    // Narrow bars, not columns, and the largest in the plot.
    EXPECT_LT(bars[5].width, 0.5 * CountScale(l));
    // The tallest bar stays below the top, so the value axis leaves room above it.
    EXPECT_GT(bars[5].y, l.top);
}

// F is drawn as two points before k = 0 and a horizontal pair for each k, 2 + 2(n + 1) = 2(n + 2)
// points; n = 10 gives 24.
TEST(BoardGeometry, TheStepsOfFRiseByEachProbabilityAtK) {
    for (const auto& [n, p] : kDistributions) {
        SCOPED_TRACE(n);
        const TChartData chart = Chart(n, p);
        const TBoardView view = View(TBoardKind::Verteilungsfunktion);
        const TBoardLayout l = BoardLayout(chart, view, 1024, 768);
        // Evaluate gives the pmf and cdf that the drawn steps must reproduce through the layout's
        // scales.
        const TEvaluation e = Evaluate(chart);
        const std::vector<TFigurePoint> steps = DistributionSteps(l, e);
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(2 * (n + 2)));
        EXPECT_DOUBLE_EQ(steps[0].y, l.Y(0));  // F is 0 left of 0
        for (std::int32_t k = 0; k <= n; ++k) {
            const TFigurePoint& from = steps[static_cast<std::size_t>(2 + 2 * k)];
            const TFigurePoint& to = steps[static_cast<std::size_t>(3 + 2 * k)];
            EXPECT_DOUBLE_EQ(from.x, l.X(k));
            EXPECT_DOUBLE_EQ(to.y, from.y) << "horizontal from k = " << k;
            // The last level runs on to kTo, the layout's end of the k axis, instead of to k = n +
            // 1.
            EXPECT_DOUBLE_EQ(to.x, k < n ? l.X(k + 1) : l.X(l.kTo));
            const double value = (l.Y(0) - from.y) / ValueScale(l);
            EXPECT_NEAR(value, static_cast<double>(e.cdf[static_cast<std::size_t>(k)]), 1e-12);
            // steps[2k] is where level k − 1 begins, so the difference in y between level k − 1
            // and level k, scaled, is the jump P(X = k).
            if (k > 0) {
                const double rise = (steps[static_cast<std::size_t>(2 * k)].y - from.y) / ValueScale(l);
                EXPECT_NEAR(rise, static_cast<double>(e.pmf[static_cast<std::size_t>(k)]), 1e-12);
            }
        }
        // The value axis of F runs to 1 and a bit, whatever the probabilities.
        EXPECT_DOUBLE_EQ(l.valueTop, 1.05);
    }
}

TEST(BoardGeometry, TheNormalCurvePassesThroughTheDensityAtEveryK) {
    const TChartData chart = Chart(100, 0.4_ext);
    const TBoardView view = View(TBoardKind::Histogramm, [](TBoardView& v) { v.normalCurve = true; });
    const TBoardLayout l = BoardLayout(chart, view, 1920, 1080);
    const TEvaluation e = Evaluate(chart);
    // The curve must have a point at X(k) for every k, to within 1e-9, not only points between
    // them.
    const std::vector<TFigurePoint> curve = NormalCurve(l, e);
    // φ at μ = 40 for σ = √24: 1 / (√24 · √(2π)) = 0,0814338; at 35: e^(−25/48) of it, 0,0483737.
    EXPECT_NEAR(NormalDensity(40, std::sqrt(24.0), 40), 0.0814338, 1e-7);
    EXPECT_NEAR(NormalDensity(40, std::sqrt(24.0), 35), 0.0483737, 1e-7);
    for (std::int32_t k = 0; k <= 100; ++k) {
        const auto at = std::find_if(curve.begin(), curve.end(),
                                     [&](const TFigurePoint& q) { return std::abs(q.x - l.X(k)) < 1e-9; });
        ASSERT_NE(at, curve.end()) << "no point at k = " << k;
        const double density = (l.Y(0) - at->y) / ValueScale(l);
        EXPECT_NEAR(density, NormalDensity(40, std::sqrt(24.0), k), 1e-9);
        // The Laplace condition holds: the density lies near the table's probability.
        EXPECT_NEAR(density, static_cast<double>(e.pmf[static_cast<std::size_t>(k)]), 1.5e-3);
    }
    // The value axis has room for the density's peak above the largest column.
    EXPECT_GT(l.valueTop, NormalDensity(40, std::sqrt(24.0), 40));
}

// The expected figures use σ = √24; with correction the bounds widen to 34,5 and 45,5, which
// brings the approximation within 0,0002 of the exact 0,7386, while 35 to 45 gives only 0,6926.
TEST(BoardApproximation, IntervalOfB100AndPoint4AgainstTheKnownFigures) {
    const TEvaluation e = EvaluateTyped(100, 0.4_ext);
    const TIntervalApproximation a = ApproximateInterval(e, {35, 45});
    EXPECT_EQ(FormatDecimals(a.exact, 4, ','), "0,7386");
    EXPECT_EQ(FormatDecimals(Extended(a.withCorrection), 4, ','), "0,7384");
    EXPECT_EQ(FormatDecimals(Extended(a.withoutCorrection), 4, ','), "0,6926");
    EXPECT_EQ(IntervalPanelLines(a, ','),
              (std::vector<std::string>{"P(35 ≤ X ≤ 45) = 0,7386 (exakt)",
                                        "Normalnäherung mit Stetigkeitskorrektur: 0,7384",
                                        "Normalnäherung ohne Stetigkeitskorrektur: 0,6926"}));
}

TEST(BoardApproximation, WithoutTheLaplaceConditionThePanelSaysSo) {
    const TEvaluation e = EvaluateTyped(10, 0.5_ext);  // σ = 1,58
    const std::vector<std::string> lines = IntervalPanelLines(ApproximateInterval(e, {4, 6}), '.');
    // With σ ≤ 3 a fourth line with the note on σ > 3 follows the three figures.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "P(4 ≤ X ≤ 6) = 0.6563 (exakt)");  // 672 / 1024
    EXPECT_TRUE(Contains(lines[3], "σ > 3"));
    // An interval past n = 10 throws, while ApproximateMarked further below cuts ranges at n.
    EXPECT_THROW(ApproximateInterval(e, {4, 11}), std::invalid_argument);
}

// A probability of B(n, p) and its normal approximations worked out here on their own:
// the table by its recursion in long double, Φ by erf.
struct Figures {
    long double exact = 0;
    double withCorrection = 0;
    double withoutCorrection = 0;
};
// Walks the table by pmf(0) = (1 − p)^n and pmf(k + 1) = pmf(k) · (n − k)/(k + 1) · p/(1 − p),
// adding pmf(k) for from ≤ k ≤ to; for n = 10, p = 0,5 that is 1/1024, then 10/1024. At k = n the
// factor n − k is 0, so a `to` beyond n adds nothing.
Figures Independent(int n, double p, int from, int to) {
    long double pmf = std::pow(1.0L - p, n), exact = 0;
    for (int k = 0; k <= to; ++k) {
        if (k >= from)
            exact += pmf;
        pmf *= static_cast<long double>(n - k) / (k + 1) * p / (1 - p);
    }
    const double mu = n * p, sigma = std::sqrt(n * p * (1 - p));
    // Φ(x) = ½(1 + erf((x − μ)/(σ√2))), the normal distribution function with the table's μ and σ.
    const auto phi = [&](double x) { return 0.5 * (1 + std::erf((x - mu) / sigma / std::sqrt(2.0))); };
    // With correction each end widens by a half, from from − 0,5 to to + 0,5; without it the
    // bounds are from and to themselves.
    return {exact, phi(to + 0.5) - phi(from - 0.5), phi(to) - phi(from)};
}

// Rounds by printf's "%.4f", then swaps the point for the requested separator.
std::string Four(double value, char separator) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string result(text);
    std::replace(result.begin(), result.end(), '.', separator);
    return result;
}

// The marked ranges of a view, a two-sided rejection region above all, make one panel:
// each part and the total as the sum of the parts, exact and approximated; one range keeps
// the lines of one interval.
TEST(BoardApproximation, ThePanelNamesEveryMarkedRangeAndTheirTotal) {
    const auto sum = [](Figures a, Figures b) {
        return Figures{a.exact + b.exact, a.withCorrection + b.withCorrection,
                       a.withoutCorrection + b.withoutCorrection};
    };
    // One line per range: its exact value and both approximations.
    const auto part = [](const std::string& name, Figures f, char s) {
        return name + " = " + Four(static_cast<double>(f.exact), s) + " (exakt), genähert mit " +
               "Stetigkeitskorrektur " + Four(f.withCorrection, s) + ", ohne " + Four(f.withoutCorrection, s);
    };
    // The closing three lines, in the form IntervalPanelLines writes for a single interval.
    const auto total = [](const std::string& name, Figures f, char s) {
        return std::vector<std::string>{
            name + " = " + Four(static_cast<double>(f.exact), s) + " (exakt)",
            "Normalnäherung mit Stetigkeitskorrektur: " + Four(f.withCorrection, s),
            "Normalnäherung ohne Stetigkeitskorrektur: " + Four(f.withoutCorrection, s)};
    };
    const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The note comes once, after all other lines, when σ ≤ 3, as for B(10; 0,5).
    const std::string note = "Die Laplace-Bedingung σ > 3 ist nicht erfüllt: die Näherung ist ungenau.";
    const Figures lower = Independent(100, 0.5, 0, 39), upper = Independent(100, 0.5, 61, 100);
    // For the n = 10 case: {9, 10} and {6, 20} cut at 10 join to {6, 10}, which overlaps {5, 7}
    // into {5, 10}; {30, 40} lies past n and falls away, leaving {0, 1} and {5, 10}.
    const Figures small = Independent(10, 0.5, 0, 1), large = Independent(10, 0.5, 5, 10);

    struct Case {
        const char* what;
        std::int32_t n;
        Extended p;
        std::vector<TRange> marked;
        char separator;
        std::vector<std::string> lines;
    };
    // A single range gives only the total lines; ranges are listed in ascending order whatever
    // their given order; with nothing within n there are no lines at all.
    const Case cases[] = {
        {"one interval, as ever",
         100,
         0.4_ext,
         {{35, 45}},
         ',',
         total("P(35 ≤ X ≤ 45)", Independent(100, 0.4, 35, 45), ',')},
        {"two-sided region at 0,05",
         100,
         0.5_ext,
         {{0, 39}, {61, 100}},
         ',',
         join({part("P(X ≤ 39)", lower, ','), part("P(X ≥ 61)", upper, ',')},
              total("P(X ≤ 39) + P(X ≥ 61)", sum(lower, upper), ','))},
        {"the parts in ascending order, the point in force",
         100,
         0.5_ext,
         {{61, 100}, {0, 39}},
         '.',
         join({part("P(X ≤ 39)", lower, '.'), part("P(X ≥ 61)", upper, '.')},
              total("P(X ≤ 39) + P(X ≥ 61)", sum(lower, upper), '.'))},
        {"cut at n, joined where they overlap, the note once",
         10,
         0.5_ext,
         {{9, 10}, {6, 20}, {0, 1}, {5, 7}, {30, 40}},
         ',',
         join(join({part("P(X ≤ 1)", small, ','), part("P(X ≥ 5)", large, ',')},
                   total("P(X ≤ 1) + P(X ≥ 5)", sum(small, large), ',')),
              {note})},
        {"nothing within n", 10, 0.5_ext, {{30, 40}}, ',', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TEvaluation e = EvaluateTyped(c.n, c.p);
        const TMarkedApproximation a = ApproximateMarked(e, c.marked);
        EXPECT_EQ(MarkedPanelLines(a, c.separator), c.lines);
    }

    // The region of that case is the two-sided test's, and its total the test's probability.
    const TEvaluation e = EvaluateTyped(100, 0.5_ext);
    // The test's region and probability at α = 0,05 come from the same evaluation, so the panel's
    // exact total must match them to 1e-15.
    const TTwoSidedTest test = TwoSidedTest(e, 0.05_ext);
    ASSERT_TRUE(test.left.range && test.right.range);
    EXPECT_EQ(std::pair(test.left.range->from, test.left.range->to), std::pair(0, 39));
    EXPECT_EQ(std::pair(test.right.range->from, test.right.range->to), std::pair(61, 100));
    const TMarkedApproximation region = ApproximateMarked(e, {*test.left.range, *test.right.range});
    EXPECT_NEAR(static_cast<double>(region.exact), static_cast<double>(test.probability), 1e-15);
    EXPECT_NEAR(static_cast<double>(region.exact), static_cast<double>(lower.exact + upper.exact), 1e-12);
}

TEST(BoardDrawing, TextsAndLinesGrowWithTheSizeAndKeepTheirLeast) {
    const TChartData chart = Chart(100, 0.4_ext);
    const TChartData other = Chart(100, 0.5_ext);
    struct SizeCase {
        double width, height, leastText;
    };
    // The least text sizes equal height / 45 for 1080, 2160 and 720 pixels (24, 48, 16); at 377
    // pixels, where that would give about 8,4, the least is 12.
    for (const auto& [width, height, leastText] : {SizeCase{1920, 1080, 24}, SizeCase{593, 377, 12},
                                                   SizeCase{3840, 2160, 48}, SizeCase{1280, 720, 16}}) {
        SCOPED_TRACE(width);
        // Each kind draws with the normal curve, a mark and a further distribution, so axes,
        // legend and overlays all contribute texts and lines.
        for (const TBoardKind kind :
             {TBoardKind::Stabdiagramm, TBoardKind::Histogramm, TBoardKind::Verteilungsfunktion}) {
            RecordingFigureCanvas canvas(width, height);
            const TBoardView view = View(kind, [&](TBoardView& v) {
                v.normalCurve = true;
                v.marked = {{35, 45}};
                v.further = {other};
            });
            DrawBoardView(canvas, chart, view, ',');
            ASSERT_FALSE(canvas.texts.empty());
            for (const auto& written : canvas.texts)
                EXPECT_GE(written.style.pixels, leastText) << written.text;
            for (const auto& stroke : canvas.strokes)
                EXPECT_GE(stroke.stroke.width, 2.0);
            // Only fills other than solid ones are held to a line width of at least 2 pixels.
            for (const auto& fill : canvas.fills) {
                if (fill.style.fill != TFigureFill::Solid) {
                    EXPECT_GE(fill.style.lineWidth, 2.0);
                }
            }
            EXPECT_TRUE(canvas.Wrote("B(100; 0,4)"));
            EXPECT_TRUE(canvas.Wrote("k"));
            EXPECT_TRUE(canvas.Wrote(kind == TBoardKind::Verteilungsfunktion ? "F(k)" : "P(X = k)"));
            EXPECT_TRUE(canvas.Wrote("B(100; 0,5)")) << "the legend";
        }
    }
}

TEST(BoardDrawing, ValueTicksAreNiceNumbersAndCountsDoNotCrowd) {
    const TChartData chart = Chart(100, 0.4_ext);
    RecordingFigureCanvas canvas(1920, 1080);
    DrawBoardView(canvas, chart, {}, ',');
    // The largest probability is 0,0812: ticks every 0,01.
    EXPECT_TRUE(canvas.Wrote("0,08"));
    EXPECT_FALSE(canvas.Wrote("0,09"));
    EXPECT_TRUE(canvas.Wrote("100"));
    EXPECT_FALSE(canvas.Wrote("1")) << "not every count at 101 bars";
}

TEST(BoardDrawing, AFixedValueAxisKeepsItsTopAndCutsTallerBars) {
    const TChartData chart = Chart(10, 0.5_ext);
    const TBoardView view = View(TBoardKind::Stabdiagramm, [](TBoardView& v) { v.valueAxisTop = 0.2; });
    const TBoardLayout l = BoardLayout(chart, view, 1280, 720);
    EXPECT_DOUBLE_EQ(l.valueTop, 0.2);
    const std::vector<TBoardRect> bars = BoardColumns(l, view, BoardSeries(chart, view), 0);
    EXPECT_DOUBLE_EQ(bars[5].y, l.top);  // 0,246 is above the axis
    // (10 choose 3)/1024 = 120/1024 ≈ 0,117 lies below 0,2 and keeps its full height.
    EXPECT_NEAR(bars[3].height / ValueScale(l), 120.0 / 1024, 1e-12);
    // The same axis for another n, so that the shapes compare.
    EXPECT_DOUBLE_EQ(BoardLayout(Chart(40, 0.5_ext), view, 1280, 720).valueTop, 0.2);
}

TEST(BoardDrawing, MarkedColumnsAndFurtherDistributionsAreToldApart) {
    const TChartData chart = Chart(20, 0.5_ext);
    for (const TBoardTheme theme : {TBoardTheme::Programm, TBoardTheme::Kontrast, TBoardTheme::Graustufen}) {
        SCOPED_TRACE(BoardThemeName(theme));
        const TBoardColors c = BoardColors(theme);
        RecordingFigureCanvas canvas(1280, 720);
        const TBoardView view = View(TBoardKind::Histogramm, [&](TBoardView& v) {
            v.theme = theme;
            v.marked = {{0, 5}, {15, 20}};
            v.further = {Chart(20, 0.3_ext), Chart(30, 0.5_ext), Chart(40, 0.5_ext)};
        });
        DrawBoardView(canvas, chart, view, ',');
        std::size_t marks = 0;
        // Counts columns drawn in the mark's colour and fill and wider than 1 pixel; k = 0 to 5
        // and 15 to 20 are 6 + 6 = 12.
        for (const auto& fill : canvas.fills)
            if (fill.style.color == c.mark && fill.style.fill == c.markFill && fill.rect.width > 1)
                ++marks;
        EXPECT_EQ(marks, 12u);
        EXPECT_TRUE(canvas.Wrote("B(30; 0,5)"));
        EXPECT_FALSE(canvas.Wrote("B(40; 0,5)")) << "at most two further distributions";
        // Each series its own colour or its own pattern and line.
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b) {
                // Two series may share a colour only when their fills differ; dashes and fills
                // must differ for every pair regardless.
                EXPECT_TRUE(c.series[a] != c.series[b] || c.seriesFill[a] != c.seriesFill[b]);
                EXPECT_NE(c.seriesDash[a], c.seriesDash[b]);
                EXPECT_NE(c.seriesFill[a], c.seriesFill[b]);
            }
    }
}

TEST(BoardThemes, ContrastAgainstTheBackground) {
    struct ThemeCase {
        TBoardTheme theme;
        double text, graphics;
    };
    // Text and axes need a ratio of at least 7 against the background in every theme; series, mark
    // and curve need 4,5 in the contrast and grey themes and 3 in Programm.
    for (const auto& [theme, text, graphics] :
         {ThemeCase{TBoardTheme::Kontrast, 7.0, 4.5}, ThemeCase{TBoardTheme::Graustufen, 7.0, 4.5},
          ThemeCase{TBoardTheme::Programm, 7.0, 3.0}}) {
        SCOPED_TRACE(BoardThemeName(theme));
        const TBoardColors c = BoardColors(theme);
        EXPECT_GE(ContrastRatio(c.text, c.background), text);
        EXPECT_GE(ContrastRatio(c.axis, c.background), text);
        for (const TColor series : c.series)
            EXPECT_GE(ContrastRatio(series, c.background), graphics);
        EXPECT_GE(ContrastRatio(c.mark, c.background), graphics);
        EXPECT_GE(ContrastRatio(c.curve, c.background), graphics);
    }
    // The mark stands out from the bars it marks, where it is a colour of its own.
    EXPECT_GE(
        ContrastRatio(BoardColors(TBoardTheme::Kontrast).mark, BoardColors(TBoardTheme::Kontrast).series[0]),
        1.5);
    EXPECT_NE(BoardColors(TBoardTheme::Kontrast).series[0], clRed);
}

TEST(BoardDescription, NamesTheViewAndDescribesTheOverlaysAndValues) {
    const TChartData chart = Chart(100, 0.4_ext);
    const TBoardView view = View(TBoardKind::Histogramm, [](TBoardView& v) {
        v.normalCurve = true;
        v.marked = {{35, 45}};
        v.further = {Chart(100, 0.5_ext)};
        v.valueAxisTop = 0.1;
    });
    // With ',' every number in the description uses the comma: σ = √24 appears as 4,899.
    const TChartDescription d = DescribeBoardView(chart, view, ',');
    EXPECT_EQ(d.name, "Histogramm der Binomialverteilung B(100; 0,4)");
    EXPECT_TRUE(Contains(d.description, "Fläche jeder Säule ist P(X = k)"));
    EXPECT_TRUE(Contains(d.description, "μ = 40, Standardabweichung σ = 4,899"));
    EXPECT_TRUE(Contains(d.description, "Zum Vergleich B(100; 0,5), μ = 50, σ = 5."));
    EXPECT_TRUE(Contains(d.description, "Dichte der Normalverteilung mit gleichem μ und σ."));
    EXPECT_TRUE(Contains(d.description,
                         "Markiert P(35 ≤ X ≤ 45) = 0,7386, genähert mit "
                         "Stetigkeitskorrektur 0,7384, ohne 0,6926."));
    EXPECT_TRUE(Contains(d.description, "fest bis 0,1."));

    const TChartDescription f =
        DescribeBoardView(Chart(10, 0.5_ext), View(TBoardKind::Verteilungsfunktion), '.');
    EXPECT_EQ(f.name, "Verteilungsfunktion der Binomialverteilung B(10; 0.5)");
    // rfind at position 0 succeeds only when the description starts with the text.
    EXPECT_EQ(f.description.rfind("Treppe von F(k) = P(X ≤ k) für k = 0 bis 10", 0), 0u) << f.description;
    const TChartDescription small = DescribeBoardView(
        Chart(10, 0.5_ext), View(TBoardKind::Stabdiagramm, [](TBoardView& v) { v.normalCurve = true; }), ',');
    // For B(10; 0,5) σ ≤ 3, so the normal curve is described as only an approximation.
    EXPECT_TRUE(Contains(small.description, "nur eine Näherung, da σ ≤ 3"));

    const TChartDescription region = DescribeBoardView(Chart(100, 0.5_ext),
                                                       View(TBoardKind::Stabdiagramm,
                                                            [](TBoardView& v) {
                                                                v.marked = {{0, 39}, {61, 100}};
                                                            }),
                                                       ',');
    // Each part has its own sentence and both together one more; with p = 0,5 the two parts are
    // equal, 0,0176 each, and sum to 0,0352.
    EXPECT_TRUE(Contains(region.description, "Markiert P(61 ≤ X ≤ 100) = 0,0176"));
    EXPECT_TRUE(Contains(region.description,
                         "Zusammen P(X ≤ 39) + P(X ≥ 61) = 0,0352, genähert mit Stetigkeitskorrektur 0,0357, "
                         "ohne 0,0278."));
}

}  // namespace

// Simulated frequencies over each view: a cap with a dot for each counted k over the bars,
// a dashed outline over the columns, a dashed step line of their sums over F; an entry in
// the legend and a sentence for a screen reader; a frequency above every bar raises the
// value axis.
TEST(BoardView, DrawsSimulatedFrequenciesOverEveryView) {
    const TChartData chart = Chart(10, 0.5_ext);
    TBoardView plain;
    TBoardView view;
    // One frequency per k = 0 to 10; only k = 5 and 6 are counted.
    view.simulated.assign(11, 0.0);
    view.simulated[5] = 0.6;  // far above P(X = 5) ≈ 0,246
    view.simulated[6] = 0.4;
    view.simulatedLegend = "h(k): 5 Wiederholungen, Startwert 1";
    for (const TBoardKind kind :
         {TBoardKind::Stabdiagramm, TBoardKind::Histogramm, TBoardKind::Verteilungsfunktion}) {
        // plain and view share the kind, so each pair of drawings differs only in the simulated
        // frequencies.
        plain.kind = view.kind = kind;
        RecordingFigureCanvas without(1280, 720);
        DrawBoardView(without, chart, plain, ',');
        RecordingFigureCanvas with(1280, 720);
        DrawBoardView(with, chart, view, ',');
        EXPECT_TRUE(with.Wrote(view.simulatedLegend)) << BoardKindName(kind);
        EXPECT_TRUE(with.Wrote("B(10; 0,5)")) << "the distribution's entry beside it";
        EXPECT_FALSE(without.Wrote(view.simulatedLegend));
        // Counts strokes in the frequencies' colour 0xC85000 with the given dash; `line` selects
        // polylines of more than two points, otherwise strokes of at most two.
        const auto inColour = [&](TFigureDash dash, bool line) {
            return std::count_if(with.strokes.begin(), with.strokes.end(), [&](const auto& s) {
                return s.stroke.color == 0xC85000 && s.stroke.dash == dash && (s.points.size() > 2) == line;
            });
        };
        if (kind == TBoardKind::Stabdiagramm) {
            EXPECT_EQ(with.dots.size(), without.dots.size() + 2) << "a dot for each counted k";
            EXPECT_EQ(inColour(TFigureDash::Solid, false), 3) << "two caps and the legend's stroke";
        } else {
            EXPECT_EQ(inColour(TFigureDash::Dashed, true), 1) << BoardKindName(kind);
            EXPECT_EQ(inColour(TFigureDash::Dashed, false), 1) << "the legend's stroke";
        }
        const TBoardLayout l = BoardLayout(chart, view, 1280, 720);
        // F keeps the axis it has without frequencies, 1,05 as tested above; the other views raise
        // theirs to at least the highest frequency, 0,6.
        if (kind == TBoardKind::Verteilungsfunktion)
            EXPECT_EQ(l.valueTop, BoardLayout(chart, plain, 1280, 720).valueTop);
        else
            EXPECT_GE(l.valueTop, 0.6);
        EXPECT_TRUE(Contains(DescribeBoardView(chart, view, ',').description,
                             "Darüber die beobachteten relativen Häufigkeiten, " + view.simulatedLegend));
    }
}
