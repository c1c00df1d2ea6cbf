/*
 * Draws the charts of the question pages onto any TCanvas: the bars of a test's null distribution,
 * with an optional alternative beside them, an operating characteristic or power curve, and
 * threshold charts for the inverse questions. Each draw function returns without drawing when the
 * canvas is below the minimum size. It then takes its plot area from PlotOf, and TPlot maps
 * fractions from 0 to 1 into pixels inside the axes. SmallestNChart, PChart and KChart compute the
 * points of a threshold chart from the tails of Binomial, and the answer from the searches of the
 * inverse questions. DrawThresholdChart then draws that result.
 */
#include "questionchart.h"

#include <algorithm>
#include <string>

#include "platform/runtime/numtext.h"
#include "probabilitytext.h"
#include "questiontext.h"

namespace {

// The plot inside the axes: room for the labels of y on the left and of x below.
struct TPlot {
    // Pixel edges of the plot; canvas y grows downward, so bottom is the baseline and top the
    // height of fraction 1.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    std::int32_t Width() const { return right - left; }
    std::int32_t Height() const { return bottom - top; }
    // The x of a value from 0 to 1 across the plot and the y of a value from 0 to 1 up it.
    std::int32_t X(double fraction) const {
        // Rounds to the nearest pixel by adding 0.5; fraction 0.5 across left 44 and width 300
        // gives x 194.
        return left + static_cast<std::int32_t>(fraction * Width() + 0.5);
    }
    std::int32_t Y(double fraction) const {
        // Counted up from the baseline because canvas y grows downward; fraction 1 gives top.
        return bottom - static_cast<std::int32_t>(fraction * Height() + 0.5);
    }
};

constexpr std::int32_t kLabelWidth = 44;   // "0,125" in the canvas font, with room
constexpr std::int32_t kLabelHeight = 18;  // a line of the canvas font
constexpr std::int32_t kTick = 4;

bool HasRoom(const TCanvas& canvas) {
    return canvas.Width() >= kMinQuestionChartWidth && canvas.Height() >= kMinQuestionChartHeight;
}

TPlot PlotOf(const TCanvas& canvas) {
    // Leaves kLabelWidth on the left for the y labels and half a label line on top, so the top
    // label can be centred on its tick. On the right it keeps 12 pixels, and below a label line
    // plus a tick for the x labels.
    return TPlot{kLabelWidth, kLabelHeight / 2, canvas.Width() - 12, canvas.Height() - kLabelHeight - kTick};
}

void Line(TCanvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// The axes, the ticks of y at 0 and at top (written as topText) and the baseline.
void DrawAxes(TCanvas& canvas, const TPlot& plot, const std::string& topText) {
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    Line(canvas, plot.left, plot.top, plot.left, plot.bottom);
    Line(canvas, plot.left, plot.bottom, plot.right, plot.bottom);
    Line(canvas, plot.left - kTick, plot.top, plot.left, plot.top);
    canvas.TextOut(2, plot.top - kLabelHeight / 2 + 1, topText);
    canvas.TextOut(plot.left - kTick - 10, plot.bottom - kLabelHeight / 2, "0");
}

// A tick below the axis at x with its label centred under it, as far as the canvas allows.
void TickBelow(TCanvas& canvas, const TPlot& plot, std::int32_t x, const std::string& text) {
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    Line(canvas, x, plot.bottom, x, plot.bottom + kTick);
    // Estimates 7 pixels per character. The max(0, …) keeps the upper clamp bound at or above the
    // lower one when a label is wider than the canvas, which std::clamp requires.
    const auto width = static_cast<std::int32_t>(text.size()) * 7;
    canvas.TextOut(std::clamp(x - width / 2, 0, std::max(0, canvas.Width() - width)), plot.bottom + kTick,
                   text);
}

// A step for ticks of whole numbers from 0 to last: 1, 2, 5, 10, 20, 50, … so that at most
// about eight ticks fit.
std::int32_t TickStep(std::int32_t last, std::int32_t width) {
    // Allows one tick per 40 pixels, from 2 to 8 ticks. It tries 1, 2, 5, 10, 20, … and takes the
    // first step with fewer intervals than that. For last 30 at width 300, most is 7: 30/1 and
    // 30/2 are too many, and 30/5 = 6 gives the step 5.
    const std::int32_t most = std::max(2, std::min(8, width / 40));
    for (std::int32_t step = 1;; step *= 10)
        for (const std::int32_t factor : {1, 2, 5})
            if (last / (step * factor) < most)
                return step * factor;
}

// A bar from the baseline up to the fraction of the plot's height, width pixels wide,
// centred at x; with stripes, crossed every fourth pixel by a white line.
void Bar(TCanvas& canvas, const TPlot& plot, std::int32_t x, std::int32_t width, double fraction,
         TColor color, bool striped) {
    const std::int32_t top = plot.Y(fraction);
    // A bar shorter than one pixel after rounding is not drawn at all.
    if (top >= plot.bottom)
        return;
    canvas.SetPenColor(color);
    canvas.SetPenWidth(1);
    const std::int32_t first = x - width / 2;
    // Columns start one pixel above the baseline, so the axis line stays visible under every bar.
    for (std::int32_t i = 0; i < width; ++i)
        Line(canvas, first + i, plot.bottom - 1, first + i, top);
    if (striped && width >= 3) {
        canvas.SetPenColor(clWhite);
        // White lines every four pixels from just above the baseline to just below the top; bars
        // narrower than 3 pixels get none.
        for (std::int32_t y = plot.bottom - 3; y > top + 1; y -= 4)
            Line(canvas, first, y, first + width, y);
    }
}

std::string Probability(Extended value, char separator) {
    // Cut to six characters, not rounded: 0,1234567 reads 0,1234.
    return FormatSignificantPlain(value, separator).substr(0, 6);
}

}  // namespace

void DrawTestChart(TCanvas& canvas, const TBinomial& null, const THypothesisTest& test,
                   const TBinomial* alternative, char decimalSeparator) {
    if (!HasRoom(canvas))
        return;
    const TPlot plot = PlotOf(canvas);
    // The highest probability of both distributions sets the scale, so the tallest bar reaches the
    // top tick, which is labelled with it.
    Extended highest = 0;
    for (const Extended value : null.pmf)
        highest = std::max(highest, value);
    if (alternative != nullptr)
        for (const Extended value : alternative->pmf)
            highest = std::max(highest, value);
    DrawAxes(canvas, plot, Probability(highest, decimalSeparator));
    const auto top = static_cast<double>(highest);

    const std::int32_t n = null.n;
    // Each k from 0 to n gets one of n + 1 equal slots, with its bar centred at (k + 0.5)·slot.
    const double slot = static_cast<double>(plot.Width()) / (n + 1);
    // Two bars share a slot where p₁ is shown; each takes a third of it, at least 1 pixel.
    const std::int32_t width =
        std::max(1, static_cast<std::int32_t>(slot / (alternative != nullptr ? 3 : 1.6)));
    for (std::int32_t k = 0; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::int32_t centre = plot.left + static_cast<std::int32_t>((k + 0.5) * slot);
        const bool rejected = Rejects(test, k);
        // With an alternative the null bar moves left by width/2 and the other bar starts at the
        // centre, so at equal widths the two touch without overlap for even and odd widths alike.
        const std::int32_t x = alternative != nullptr ? centre - width / 2 : centre;
        // Rejected bars widen to at least 3 pixels where the slot allows, because Bar draws
        // stripes only from width 3.
        const std::int32_t barWidth = rejected && slot >= 4 ? std::max(width, 3) : width;
        Bar(canvas, plot, x, barWidth, static_cast<double>(null.pmf[i]) / top,
            rejected ? kRejectionColor : kAcceptanceColor, rejected);
        if (alternative != nullptr) {
            Bar(canvas, plot, centre + width - width / 2, width,
                static_cast<double>(alternative->pmf[i]) / top, rejected ? kAlternativeColor : kBetaColor,
                false);
        }
    }
    const std::int32_t step = TickStep(n, plot.Width());
    // Labels k at the centres of its slots, every step values from 0.
    for (std::int32_t k = 0; k <= n; k += step)
        TickBelow(canvas, plot, plot.left + static_cast<std::int32_t>((k + 0.5) * slot), IntToStr(k));
}

void DrawOperatingCharacteristic(TCanvas& canvas, const std::vector<TSecondKind>& curve, bool power,
                                 std::optional<Real6> p1, char decimalSeparator) {
    // A line needs at least two samples.
    if (!HasRoom(canvas) || curve.size() < 2)
        return;
    const TPlot plot = PlotOf(canvas);
    DrawAxes(canvas, plot, "1");
    // The x axis spans p₁ from 0 to 1, so 0, 0,5 and 1 are its ticks.
    const std::string half = std::string("0") + decimalSeparator + "5";
    for (const auto& [fraction, text] :
         {std::pair{0.0, std::string("0")}, std::pair{0.5, half}, std::pair{1.0, std::string("1")}})
        TickBelow(canvas, plot, plot.X(fraction), text);

    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(2);
    for (std::size_t i = 0; i < curve.size(); ++i) {
        const double x = static_cast<double>(Real6ToExtended(curve[i].p1));
        const double y = static_cast<double>(power ? curve[i].power : curve[i].beta);
        if (i == 0)
            canvas.MoveTo(plot.X(x), plot.Y(y));
        else
            canvas.LineTo(plot.X(x), plot.Y(y));
    }
    if (p1) {
        // The value at p₁ between the samples on either side of it, for the mark only.
        const double x = static_cast<double>(Real6ToExtended(*p1));
        // Finds the first sample with p₁ at or above the given value; when p₁ lies outside the
        // samples, the nearer end value is used instead.
        const auto after = std::find_if(curve.begin(), curve.end(), [&](const TSecondKind& sample) {
            return static_cast<double>(Real6ToExtended(sample.p1)) >= x;
        });
        double y = 0;
        if (after == curve.begin() || after == curve.end()) {
            const TSecondKind& end = after == curve.end() ? curve.back() : curve.front();
            y = static_cast<double>(power ? end.power : end.beta);
        } else {
            const TSecondKind& a = *(after - 1);
            const TSecondKind& b = *after;
            const double xa = static_cast<double>(Real6ToExtended(a.p1));
            const double xb = static_cast<double>(Real6ToExtended(b.p1));
            const double ya = static_cast<double>(power ? a.power : a.beta);
            const double yb = static_cast<double>(power ? b.power : b.beta);
            // Linear interpolation: samples at 0.2 (y 0.9) and 0.3 (y 0.5) give 0.7 at 0.25. The
            // xb > xa test avoids a division by zero where two samples share p₁.
            y = xb > xa ? ya + (yb - ya) * (x - xa) / (xb - xa) : ya;
        }
        canvas.SetPenColor(kBetaColor);
        canvas.SetPenWidth(2);
        const std::int32_t cx = plot.X(x);
        const std::int32_t cy = plot.Y(y);
        // A 9-pixel square around the point, then a thin line from below it down to the baseline
        // that marks p₁ on the x axis.
        Line(canvas, cx - 4, cy - 4, cx + 4, cy - 4);
        Line(canvas, cx + 4, cy - 4, cx + 4, cy + 4);
        Line(canvas, cx + 4, cy + 4, cx - 4, cy + 4);
        Line(canvas, cx - 4, cy + 4, cx - 4, cy - 4);
        canvas.SetPenWidth(1);
        Line(canvas, cx, cy + 5, cx, plot.bottom);
    }
}

void DrawThresholdChart(TCanvas& canvas, const std::vector<TThresholdPoint>& points, Extended q,
                        std::optional<std::int32_t> answer, char decimalSeparator,
                        std::int32_t xDenominator) {
    if (!HasRoom(canvas) || points.empty())
        return;
    const TPlot plot = PlotOf(canvas);
    DrawAxes(canvas, plot, "1");
    const std::int32_t first = points.front().x;
    // At least one unit of range, so a single point divides by one and sits at the left edge.
    const std::int32_t last = std::max(points.back().x, first + 1);
    auto xOf = [&](std::int32_t value) {
        return plot.X(static_cast<double>(value - first) / static_cast<double>(last - first));
    };
    const std::int32_t step = TickStep(last - first, plot.Width());
    for (std::int32_t value = first; value <= last; value += step) {
        // Whole numbers, or value / xDenominator for a decimal axis: 25 with denominator 100 reads
        // 0,25.
        const std::string label =
            xDenominator == 1
                ? IntToStr(value)
                : FormatSignificantPlain(Extended(value) / Extended(xDenominator), decimalSeparator);
        TickBelow(canvas, plot, xOf(value), label);
    }

    canvas.SetPenColor(kThresholdColor);
    canvas.SetPenWidth(1);
    const std::int32_t yq = plot.Y(static_cast<double>(q));
    // Dashes of 3 pixels every 6 pixels at the height of q, cut at the right edge of the plot.
    for (std::int32_t x = plot.left; x < plot.right; x += 6)  // dashed
        Line(canvas, x, yq, std::min(x + 3, plot.right), yq);
    canvas.TextOut(2, yq - kLabelHeight / 2, "q=" + FormatSignificantPlain(q, decimalSeparator).substr(0, 5));

    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(2);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::int32_t x = xOf(points[i].x);
        const std::int32_t y = plot.Y(static_cast<double>(points[i].probability));
        if (i == 0)
            canvas.MoveTo(x, y);
        else
            canvas.LineTo(x, y);
    }
    if (answer) {
        // Marks each point whose x equals the answer; an answer outside the points leaves no mark.
        for (const TThresholdPoint& point : points) {
            if (point.x != *answer)
                continue;
            const std::int32_t cx = xOf(point.x);
            const std::int32_t cy = plot.Y(static_cast<double>(point.probability));
            canvas.SetPenColor(kBetaColor);
            canvas.SetPenWidth(2);
            Line(canvas, cx - 4, cy - 4, cx + 4, cy - 4);
            Line(canvas, cx + 4, cy - 4, cx + 4, cy + 4);
            Line(canvas, cx + 4, cy + 4, cx - 4, cy + 4);
            Line(canvas, cx - 4, cy + 4, cx - 4, cy - 4);
        }
    }
}

namespace {

TThresholdChart WithCaption(TThresholdChart chart) {
    // Appends to the description the note that the threshold is dashed and the answer marked.
    chart.caption = chart.description + ", Schwelle q gestrichelt, Antwort markiert";
    return chart;
}

}  // namespace

TThresholdChart SmallestNChart(TCondition condition, std::int32_t k, Real6 p, Extended q,
                               char decimalSeparator) {
    TThresholdChart chart;
    const auto found = SmallestN(condition, k, p, q);
    const std::int32_t middle = found ? found->value : kMaxQuestionN;
    // A window of up to 31 values of n around the answer, starting 15 below it. For an answer of
    // 20 the window runs from 5 to 35; for an answer of 8 it starts at 1. The start goes no higher
    // than kMaxQuestionN − 30, so the window keeps its width at the upper end. Without an answer
    // it is the last window below kMaxQuestionN.
    const std::int32_t from = std::max(1, std::min(middle - 15, kMaxQuestionN - 30));
    for (std::int32_t n = from; n <= std::min(kMaxQuestionN, from + 30); ++n)
        chart.points.push_back({n, TailOf(Binomial(n, p), condition, k)});
    if (found)
        chart.answer = found->value;
    chart.q = q;
    chart.description = ConditionText(condition, k, q, decimalSeparator) + " über n";
    return WithCaption(std::move(chart));
}

TThresholdChart PChart(TCondition condition, std::int32_t n, std::int32_t k, Extended q,
                       char decimalSeparator) {
    TThresholdChart chart;
    // 101 points at p = i/100, with x counted in hundredths. xDenominator turns these into labels,
    // and an answer at two decimals has a numerator equal to its point's x.
    for (std::int32_t i = 0; i <= 100; ++i)
        chart.points.push_back({i, TailOf(Binomial(n, StoredDecimal(i, 2)), condition, k)});
    chart.xDenominator = 100;
    chart.q = q;
    if (const auto found = PForCondition(condition, n, k, q, 2))
        chart.answer = static_cast<std::int32_t>(found->numerator);
    chart.description =
        ConditionText(condition, k, q, decimalSeparator) + " über p, n = " + std::to_string(n);
    return WithCaption(std::move(chart));
}

TThresholdChart KChart(bool smallest, std::int32_t n, Real6 p, Extended q) {
    TThresholdChart chart;
    const TBinomial b = Binomial(n, p);
    // P(X ≤ k) for the smallest k and P(X ≥ k) for the largest, over every k from 0 to n.
    for (std::int32_t k = 0; k <= n; ++k)
        chart.points.push_back(
            {k, smallest ? b.cdf[static_cast<std::size_t>(k)] : b.sf[static_cast<std::size_t>(k)]});
    chart.q = q;
    const auto found = smallest ? SmallestKWithCdfAtLeast(n, p, q) : LargestKWithSfAtLeast(n, p, q);
    if (found)
        chart.answer = found->value;
    chart.description = smallest ? "P(X ≤ k) über k" : "P(X ≥ k) über k";
    return WithCaption(std::move(chart));
}

void DrawThresholdChart(TCanvas& canvas, const TThresholdChart& chart, char decimalSeparator) {
    DrawThresholdChart(canvas, chart.points, chart.q, chart.answer, decimalSeparator, chart.xDenominator);
}
