/*
 * Draws the Tafelansicht of B(n; p) on a TFigureCanvas as bars, columns or the step function F,
 * and writes the matching panel lines and text description. Further distributions, simulated
 * frequencies, the normal curve, marked ranges and a legend are drawn with it. BoardSeries
 * evaluates the main and further charts, and BoardLayout turns the canvas size and these series
 * into label size, margins, k and value ranges and tick steps. BoardColumns, HistogramOutline,
 * DistributionSteps and NormalCurve place their shapes through the layout's X and Y, and
 * DrawBoardView paints them in a fixed back-to-front order. ApproximateMarked gives the panel and
 * the description the exact and normal probabilities of the marks.
 */
#include "boardview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "probabilitytext.h"

namespace {

// From the RGB notation of a colour to TColor's 0x00BBGGRR.
constexpr TColor Rgb(std::uint32_t rgb) {
    // Swaps the red and blue bytes: 0x1f4e9c becomes 0x9c4e1f.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// Decimals of every probability and approximation in the panel and description, and of the μ and σ
// that Short trims.
constexpr int kPanelDecimals = 4;

// Text and lines grow with the smaller of the two directions, so that a wide window does
// not write labels that the height has no room for: above 24 pixels at 1920 × 1080, also
// with a line of text under the picture.
constexpr double kLabelsPerWidth = 78;
constexpr double kLabelsPerHeight = 42;
// Example: 800 × 600 gives min(10.3, 14.3) = 10.3, raised to 12 pixels.
constexpr double kMinLabelPixels = 12;
constexpr double kMinLineWidth = 2;
constexpr double kCurvePixels = 4;  // between two points of the normal curve, at most about

// A text's width, estimated from its characters: the layout is decided before any font is
// at hand, the same on every surface. Sans-serif digits are about 0.56 of the height.
double EstimatedWidth(const std::string& text, double pixels) {
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes, so ≤ and σ count
    // once; B(10; 0,5) at 20 pixels estimates 10 × 0.56 × 20 = 112 pixels.
    std::size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return static_cast<double>(characters) * 0.56 * pixels;
}

double Probability(const TEvaluation& e, std::int32_t k) {
    return static_cast<double>(e.pmf[static_cast<std::size_t>(k)]);
}

double Cumulative(const TEvaluation& e, std::int32_t k) {
    return static_cast<double>(e.cdf[static_cast<std::size_t>(k)]);
}

// The nice step 1, 2 or 5 times a power of ten that is at least `least`.
double NiceStep(double least) {
    // Example: least 0.037 gives power 0.01; 0.01 and 0.02 fall short, so 0.05 is taken. The slack
    // of 10^−9 lets a least that already is a nice step return itself despite rounding.
    const double power = std::pow(10.0, std::floor(std::log10(least)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= least * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

// The decimals a tick label of a nice step needs.
int StepDecimals(double step) {
    // Example: step 0.05 gives ceil(1.30) = 2 decimals; the slack keeps step 0.1 at 1 when −log10
    // lands a hair above 1.
    const int decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return std::clamp(decimals, kMinDecimals, kMaxDecimals);
}

// The colour a quarter of the way from white: a band behind lines that stay readable on it.
TColor Tint(TColor color) {
    TColor result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel = (color >> shift) & 0xFF;
        // Each channel moves three quarters of the way toward 255: 0 becomes 192, and 255 stays
        // 255.
        result |= (255 - (255 - channel) / 4) << shift;
    }
    return result;
}

std::string Short(Extended value, char separator) {
    // Trailing zeros, then a bare separator, are dropped, so a whole μ is written without
    // decimals.
    std::string text = FormatDecimals(value, kPanelDecimals, separator);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == separator)
        text.pop_back();
    return text;
}

std::string Fixed4(double value, char separator) {
    return FormatDecimals(Extended(value), kPanelDecimals, separator);
}

bool IsMarked(const TBoardView& view, std::int32_t k) {
    // The ranges are used as typed, unclipped; a k in any of them counts as marked.
    return std::any_of(view.marked.begin(), view.marked.end(),
                       [k](const TRange& r) { return r.from <= k && k <= r.to; });
}

std::size_t SeriesCount(const TBoardView& view) {
    // The main series plus further distributions up to kMaxFurtherDistributions; further ones
    // beyond that are ignored wherever this count is used.
    return 1 + std::min(view.further.size(), kMaxFurtherDistributions);
}

std::string IntervalText(TRange r) {
    return "P(" + std::to_string(r.from) + " ≤ X ≤ " + std::to_string(r.to) + ")";
}

// A part of several marked ranges, a tail written as a tail: "P(X ≤ 39)", "P(X ≥ 61)".
std::string PartText(TRange r, std::int32_t n) {
    // Example with n = 100: {0, 39} gives P(X ≤ 39), {61, 100} gives P(X ≥ 61), and the whole {0,
    // 100} stays an interval.
    if (r.from == 0 && r.to < n)
        return "P(X ≤ " + std::to_string(r.to) + ")";
    if (r.to == n && r.from > 0)
        return "P(X ≥ " + std::to_string(r.from) + ")";
    return IntervalText(r);
}

// The sum of several parts: "P(X ≤ 39) + P(X ≥ 61)".
std::string SumText(const TMarkedApproximation& a) {
    std::string sum;
    for (const TIntervalApproximation& part : a.parts)
        sum += (sum.empty() ? "" : " + ") + PartText(part.range, a.n);
    return sum;
}

// ", genähert mit Stetigkeitskorrektur 0,7384, ohne 0,6926": both approximations in a sentence.
std::string Approximated(const TIntervalApproximation& a, char decimalSeparator) {
    return ", genähert mit Stetigkeitskorrektur " + Fixed4(a.withCorrection, decimalSeparator) + ", ohne " +
           Fixed4(a.withoutCorrection, decimalSeparator);
}

// The exact probability of what `name` names, its two approximations and the note where
// σ ≤ 3.
std::vector<std::string> ApproximationLines(const std::string& name, const TIntervalApproximation& a,
                                            char decimalSeparator) {
    std::vector<std::string> lines{
        name + " " + ProbabilityRelationText(a.exact, kPanelDecimals, decimalSeparator) + " (exakt)",
        "Normalnäherung mit Stetigkeitskorrektur: " + Fixed4(a.withCorrection, decimalSeparator),
        "Normalnäherung ohne Stetigkeitskorrektur: " + Fixed4(a.withoutCorrection, decimalSeparator)};
    // laplace comes from the evaluation; where it is false a fourth line warns.
    if (!a.laplace)
        lines.push_back("Die Laplace-Bedingung σ > 3 ist nicht erfüllt: die Näherung ist ungenau.");
    return lines;
}

void Line(TFigureCanvas& canvas, TFigurePoint a, TFigurePoint b, const TFigureStroke& stroke) {
    const std::array<TFigurePoint, 2> points{a, b};
    canvas.Polyline(points, stroke);
}

void Outline(TFigureCanvas& canvas, const TBoardRect& r, const TFigureStroke& stroke) {
    // Five points close the rectangle back at its lower left corner.
    const std::array<TFigurePoint, 5> points{
        TFigurePoint{r.x, r.y + r.height}, TFigurePoint{r.x, r.y}, TFigurePoint{r.x + r.width, r.y},
        TFigurePoint{r.x + r.width, r.y + r.height}, TFigurePoint{r.x, r.y + r.height}};
    canvas.Polyline(points, stroke);
}

TFigureFillStyle Pattern(const TBoardLayout& layout, TColor color, TFigureFill fill) {
    // Both sizes of the pattern grow with the labels, with floors of 6 and kMinLineWidth, so the
    // pattern stays visible on a small canvas.
    return {color, fill, std::max(6.0, layout.labelPixels * 0.45),
            std::max(kMinLineWidth, layout.lineWidth * 0.6)};
}

// The colour of simulated frequencies: apart from every series and mark of the theme.
TColor SimulationColor(TBoardTheme theme) {
    switch (theme) {
        case TBoardTheme::Programm:
            return Rgb(0x0050c8);
        case TBoardTheme::Kontrast:
            return clBlack;
        // Graustufen leaves the switch and ends with black.
        case TBoardTheme::Graustufen:
            break;
    }
    return clBlack;
}

bool HasSimulation(const TChartData& chart, const TBoardView& view) {
    // A simulation counts only with exactly n + 1 frequencies, so frequencies of another n are
    // neither drawn nor described.
    return view.simulated.size() == static_cast<std::size_t>(chart.n) + 1;
}

// One entry of the legend: a swatch and its text.
struct TLegendEntry {
    // An entry with neither swatch is drawn as text alone, as the σ ≤ 3 note is.
    std::string text;
    std::optional<TFigureFillStyle> fill;  // an area's swatch
    std::optional<TFigureStroke> stroke;   // a line's swatch (and the area's outline)
};

}  // namespace

// Each theme gives three series colours, fills and dashes, indexed by series. The mark's fill
// decides whether a marked bar is recoloured (Solid) or patterned over the main colour, as in
// Graustufen.
TBoardColors BoardColors(TBoardTheme theme) {
    switch (theme) {
        case TBoardTheme::Programm:
            return {clWhite,
                    clBlack,
                    clBlack,
                    {clRed, Rgb(0x007a00), Rgb(0xb35800)},
                    {TFigureFill::Solid, TFigureFill::Hatched, TFigureFill::BackHatched},
                    {TFigureDash::Solid, TFigureDash::Dashed, TFigureDash::Dotted},
                    Rgb(0x1f4e9c),  // the mark of the main window's chart
                    TFigureFill::Solid,
                    Rgb(0x6a1b9a)};
        case TBoardTheme::Kontrast:
            // No pure red, which a projector washes out and which many do not tell from green.
            return {clWhite,
                    clBlack,
                    clBlack,
                    {Rgb(0x003c8f), Rgb(0x8f3800), Rgb(0x00602a)},
                    {TFigureFill::Solid, TFigureFill::Hatched, TFigureFill::BackHatched},
                    {TFigureDash::Solid, TFigureDash::Dashed, TFigureDash::Dotted},
                    Rgb(0xb8008a),
                    TFigureFill::Solid,
                    clBlack};
        case TBoardTheme::Graustufen:
            return {clWhite,
                    clBlack,
                    clBlack,
                    {Rgb(0x767676), clBlack, Rgb(0x404040)},
                    {TFigureFill::Solid, TFigureFill::Hatched, TFigureFill::BackHatched},
                    {TFigureDash::Solid, TFigureDash::Dashed, TFigureDash::Dotted},
                    clBlack,
                    TFigureFill::CrossHatched,
                    clBlack};
    }
    // Reached only for a value outside the three enumerators; BoardKindName and BoardThemeName end
    // the same way.
    throw std::invalid_argument("BoardColors: unknown theme");
}

double NormalDensity(double mu, double sigma, double x) {
    const double z = (x - mu) / sigma;
    // At x = μ this is the peak 1 / (σ√(2π)): σ = 5 gives about 0.0798.
    return std::exp(-0.5 * z * z) / (sigma * std::sqrt(2 * std::numbers::pi));
}

double StandardNormalCdf(double z) {
    // Φ(z) is written through erfc, which keeps its precision far out in the lower tail.
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

TIntervalApproximation ApproximateInterval(const TEvaluation& e, TRange range) {
    TIntervalApproximation result;
    result.range = range;
    result.exact = ProbabilityBetween(e, range.from, range.to);
    result.laplace = e.laplace;
    const double mu = static_cast<double>(e.mu);
    const double sigma = static_cast<double>(e.sigma);
    // σ = 0 (p of 0 or 1) would divide by zero, so both approximations keep their defaults and
    // only the exact value is set.
    if (sigma > 0) {
        const auto phi = [&](double x) { return StandardNormalCdf((x - mu) / sigma); };
        // Example: for B(100; 0,5), μ = 50 and σ = 5, the range 45 to 55 gives Φ(1.1) − Φ(−1.1) ≈
        // 0.7287 with correction and Φ(1) − Φ(−1) ≈ 0.6827 without.
        result.withCorrection = phi(range.to + 0.5) - phi(range.from - 0.5);
        result.withoutCorrection = phi(range.to) - phi(range.from);
    }
    return result;
}

std::vector<std::string> IntervalPanelLines(const TIntervalApproximation& a, char decimalSeparator) {
    return ApproximationLines(IntervalText(a.range), a, decimalSeparator);
}

TMarkedApproximation ApproximateMarked(const TEvaluation& e, const std::vector<TRange>& marked) {
    std::vector<TRange> ranges;
    for (const TRange& r : marked) {
        // The k drawn as marked: those of the range up to n.
        const TRange cut{r.from, std::min(r.to, e.n)};
        // A range starting past n, or reversed, fails the range check and is dropped.
        if (IsBetweenInRange(e.n, cut.from, cut.to))
            ranges.push_back(cut);
    }
    // Sorting by start lets one pass merge. A range that begins no later than the last joined end
    // extends it, so {0, 39} and {30, 45} join to {0, 45}, while {0, 39} and {40, 60} stay two
    // parts.
    std::sort(ranges.begin(), ranges.end(), [](TRange a, TRange b) { return a.from < b.from; });
    std::vector<TRange> joined;
    for (const TRange& r : ranges) {
        if (!joined.empty() && r.from <= joined.back().to)
            joined.back().to = std::max(joined.back().to, r.to);
        else
            joined.push_back(r);
    }

    TMarkedApproximation result;
    result.n = e.n;
    result.laplace = e.laplace;
    // The joined parts are disjoint, so their exact probabilities add up to that of the union; the
    // approximations are likewise summed part by part.
    for (const TRange& r : joined) {
        const TIntervalApproximation part = ApproximateInterval(e, r);
        result.exact += part.exact;
        result.withCorrection += part.withCorrection;
        result.withoutCorrection += part.withoutCorrection;
        result.parts.push_back(part);
    }
    return result;
}

std::vector<std::string> MarkedPanelLines(const TMarkedApproximation& a, char decimalSeparator) {
    // No part gives no lines and one part gives its full block; several parts give one line each,
    // then the block of their sum.
    if (a.parts.size() <= 1)
        return a.parts.empty() ? std::vector<std::string>{}
                               : IntervalPanelLines(a.parts.front(), decimalSeparator);
    std::vector<std::string> lines;
    for (const TIntervalApproximation& part : a.parts)
        lines.push_back(PartText(part.range, a.n) + " " +
                        ProbabilityRelationText(part.exact, kPanelDecimals, decimalSeparator) + " (exakt)" +
                        Approximated(part, decimalSeparator));
    // The total's range stays empty: ApproximationLines never reads it and takes SumText as the
    // name.
    const TIntervalApproximation total{{}, a.exact, a.withCorrection, a.withoutCorrection, a.laplace};
    const std::vector<std::string> totalLines = ApproximationLines(SumText(a), total, decimalSeparator);
    lines.insert(lines.end(), totalLines.begin(), totalLines.end());
    return lines;
}

std::vector<TEvaluation> BoardSeries(const TChartData& chart, const TBoardView& view) {
    // The main chart is always series 0, to which marks, columns and the simulation refer.
    std::vector<TEvaluation> series{Evaluate(chart)};
    for (std::size_t i = 0; i < SeriesCount(view) - 1; ++i)
        series.push_back(Evaluate(view.further[i]));
    return series;
}

TBoardLayout BoardLayout(const TChartData& chart, const TBoardView& view, double width, double height) {
    TBoardLayout l;
    l.width = width;
    l.height = height;
    // The label size sets every other measure: headings at 1.4 times it, lines at a tenth of it
    // with a floor of 2 pixels, and margins in multiples of it.
    l.labelPixels = std::max(kMinLabelPixels, std::min(width / kLabelsPerWidth, height / kLabelsPerHeight));
    l.headingPixels = 1.4 * l.labelPixels;
    l.lineWidth = std::max(kMinLineWidth, l.labelPixels / 10);
    const double L = l.labelPixels;

    std::int32_t kMax = chart.n;
    for (std::size_t i = 0; i < SeriesCount(view) - 1; ++i)
        kMax = std::max(kMax, view.further[i].n);
    const bool cumulative = view.kind == TBoardKind::Verteilungsfunktion;
    // Bars and columns reach 0.5 to either side of k, so 0.75 keeps them inside; F gets a whole
    // step before 0 and after kMax for its flat ends.
    l.kFrom = cumulative ? -1.0 : -0.75;
    l.kTo = kMax + (cumulative ? 1.0 : 0.75);

    l.left = 4.2 * L;
    l.right = width - 1.6 * L;
    l.top = 0.5 * L + 1.3 * l.headingPixels + 2.2 * L;
    l.bottom = height - 2.2 * L;

    // F's values lie from 0 to 1, so its axis stops just above 1, and a fixed top counts only when
    // positive. Otherwise the top is the tallest of the bars, frequencies and curve peak with 8 %
    // room, or 0.1 when all of them are 0.
    if (cumulative) {
        l.valueTop = 1.05;
    } else if (view.valueAxisTop && *view.valueAxisTop > 0) {
        l.valueTop = *view.valueAxisTop;
    } else {
        double largest = static_cast<double>(Real6ToExtended(chart.table.MaxWert));
        for (std::size_t i = 0; i < SeriesCount(view) - 1; ++i)
            largest = std::max(largest, static_cast<double>(Real6ToExtended(view.further[i].table.MaxWert)));
        if (HasSimulation(chart, view))
            for (const double h : view.simulated)
                largest = std::max(largest, h);
        if (view.normalCurve) {
            const double p = static_cast<double>(Real6ToExtended(chart.p));
            const double sigma = std::sqrt(chart.n * p * (1 - p));
            if (sigma > 0)
                largest = std::max(largest, NormalDensity(0, sigma, 0));
        }
        l.valueTop = largest > 0 ? largest * 1.08 : 0.1;
    }

    // Value ticks at least three lines apart, counts labelled with room between their texts.
    const double plotHeight = std::max(l.bottom - l.top, 1.0);
    // The argument is the value that three label heights span. Example: top 0.086, L = 24 and a
    // plot of 900 pixels give 0.0069, so a tick every 0.01.
    l.valueStep = NiceStep(l.valueTop * 3.0 * L / plotHeight);
    const double unit = (l.right - l.left) / (l.kTo - l.kFrom);
    const double labelWidth = EstimatedWidth(std::to_string(kMax), L) + 0.8 * L;
    l.countStep = 50;
    // The first step whose spacing fits the widest count label, 50 when none does. Example at 1920
    // × 1080 with kMax = 100: L ≈ 24.6, about 17.5 pixels per k and a label 100 of about 61
    // pixels, so every 5.
    for (const std::int32_t step : {1, 2, 5, 10, 20, 25, 50})
        if (step * unit >= labelWidth) {
            l.countStep = step;
            break;
        }
    return l;
}

std::vector<TBoardRect> BoardColumns(const TBoardLayout& layout, const TBoardView& view,
                                     const std::vector<TEvaluation>& series, std::size_t s) {
    const TEvaluation& e = series.at(s);
    std::vector<TBoardRect> columns;
    const double unit = layout.X(1) - layout.X(0);
    const double count = static_cast<double>(series.size());
    // Bars stand side by side around k, together at most 0.8 of a step.
    const double barWidth = std::min(unit * 0.8 / count, std::max(layout.lineWidth * 2.5, unit * 0.3));
    const double offset = (static_cast<double>(s) - (count - 1) / 2) * barWidth;
    for (std::int32_t k = 0; k <= e.n; ++k) {
        // A bar above a fixed value top is cut at that top, and Y(0) − top is the height it keeps.
        const double top = std::max(layout.Y(Probability(e, k)), layout.Y(layout.valueTop));
        const double base = layout.Y(0);
        if (view.kind == TBoardKind::Histogramm) {
            // Histogram columns span k ± 0.5 for every series, so further series overlap the main
            // one instead of standing beside it.
            const double x = layout.X(k - 0.5);
            columns.push_back({x, top, layout.X(k + 0.5) - x, base - top});
        } else {
            columns.push_back({layout.X(k) + offset - barWidth / 2, top, barWidth, base - top});
        }
    }
    return columns;
}

std::vector<TFigurePoint> HistogramOutline(const TBoardLayout& layout,
                                           const std::vector<TBoardRect>& columns) {
    std::vector<TFigurePoint> points;
    // Empty for no columns. Otherwise the path starts on the base at the left and passes both top
    // corners of each column, so neighbours of different height join by a vertical edge, then it
    // returns to its start.
    if (columns.empty())
        return points;
    const double base = layout.Y(0);
    points.push_back({columns.front().x, base});
    for (const TBoardRect& r : columns) {
        points.push_back({r.x, r.y});
        points.push_back({r.x + r.width, r.y});
    }
    points.push_back({columns.back().x + columns.back().width, base});
    points.push_back(points.front());
    return points;
}

std::vector<TFigurePoint> DistributionSteps(const TBoardLayout& layout, const TEvaluation& e) {
    // After the first two points they come in pairs: k's pair sits at indices 2 + 2k and 3 + 2k,
    // which DrawBoardView relies on for the simulated steps. Consecutive pairs form the riser at
    // each k.
    std::vector<TFigurePoint> points{{layout.X(layout.kFrom), layout.Y(0)}, {layout.X(0), layout.Y(0)}};
    for (std::int32_t k = 0; k <= e.n; ++k) {
        const double y = layout.Y(Cumulative(e, k));
        points.push_back({layout.X(k), y});
        points.push_back({layout.X(k < e.n ? k + 1 : layout.kTo), y});
    }
    return points;
}

std::vector<TFigurePoint> NormalCurve(const TBoardLayout& layout, const TEvaluation& e) {
    std::vector<TFigurePoint> points;
    const double mu = static_cast<double>(e.mu);
    const double sigma = static_cast<double>(e.sigma);
    if (!(sigma > 0))
        return points;
    const double cut = layout.Y(layout.valueTop);
    // A point every few pixels; a whole number of them to each k, so that every k is one.
    const double parts = std::clamp(std::floor((layout.X(1) - layout.X(0)) / kCurvePixels), 1.0, 8.0);
    // Counting parts in whole numbers keeps each integer k exactly on the curve, with no drift
    // from adding fractions.
    for (double part = std::ceil(layout.kFrom * parts); part <= layout.kTo * parts; ++part) {
        const double k = part / parts;
        // Densities above the value axis are cut at its top, as the bars are.
        points.push_back({layout.X(k), std::max(cut, layout.Y(NormalDensity(mu, sigma, k)))});
    }
    return points;
}

std::string DistributionHeading(std::int32_t n, Real6 p, char decimalSeparator) {
    return "B(" + std::to_string(n) + "; " + FormatSignificant(Real6ToExtended(p), decimalSeparator) + ")";
}

void DrawBoardView(TFigureCanvas& canvas, const TChartData& chart, const TBoardView& view,
                   char decimalSeparator) {
    // Painting order is the background and heading, F's mark bands, value ticks, the series from
    // last to first, the simulation, the normal curve, the axes with count ticks, and last the
    // legend; each layer lies over the earlier ones.
    const TBoardLayout l = BoardLayout(chart, view, canvas.Width(), canvas.Height());
    const TBoardColors c = BoardColors(view.theme);
    const std::vector<TEvaluation> series = BoardSeries(chart, view);
    const double L = l.labelPixels;
    const TFigureStroke axis{c.axis, l.lineWidth, TFigureDash::Solid};
    const TFigureTextStyle label{L, false, c.text, TFigureAnchor::MiddleRight};
    const bool cumulative = view.kind == TBoardKind::Verteilungsfunktion;

    canvas.FillRect(0, 0, l.width, l.height, {c.background, TFigureFill::Solid});
    canvas.Text({l.width / 2, 0.5 * L}, DistributionHeading(chart.n, chart.p, decimalSeparator),
                {l.headingPixels, true, c.text, TFigureAnchor::TopCenter});

    // The marked ranges behind the steps of F, as a light band that leaves them readable.
    if (cumulative)
        for (const TRange& r : view.marked) {
            // A range starting past n, or reversed, is skipped; otherwise its end is clipped to n,
            // and the band spans from − 0.5 to to + 0.5 over the plot's full height.
            if (r.from > chart.n || r.from > r.to)
                continue;
            const double from = l.X(r.from - 0.5);
            canvas.FillRect(from, l.top, l.X(std::min(r.to, chart.n) + 0.5) - from, l.bottom - l.top,
                            {Tint(c.mark)});
        }

    // Value ticks and their labels.
    const int decimals = StepDecimals(l.valueStep);
    for (int i = 0;; ++i) {
        const double v = i * l.valueStep;
        // The slack keeps the last tick when i × step lands a hair above a top it equals.
        if (v > l.valueTop * (1 + 1e-9))
            break;
        const double y = l.Y(v);
        Line(canvas, {l.left - 0.35 * L, y}, {l.left, y}, axis);
        canvas.Text({l.left - 0.5 * L, y}, FormatDecimals(Extended(v), decimals, decimalSeparator), label);
    }

    // The series: the distribution last among equals, so that it stays in front.
    for (std::size_t s = series.size(); s-- > 0;) {
        // Series 0 gets the widest line and, drawn last, lies in front.
        const TFigureStroke line{c.series[s], l.lineWidth * (s == 0 ? 1.5 : 1.2), c.seriesDash[s]};
        if (cumulative) {
            canvas.Polyline(DistributionSteps(l, series[s]), line);
            continue;
        }
        const std::vector<TBoardRect> columns = BoardColumns(l, view, series, s);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const TBoardRect& r = columns[k];
            // Only the main series is marked; columns are indexed by k from 0.
            const bool marked = s == 0 && IsMarked(view, static_cast<std::int32_t>(k));
            if (s == 0) {
                // A solid mark replaces the main colour; a patterned mark is laid over it, so the
                // bar keeps its colour beneath the pattern.
                const bool solidMark = marked && c.markFill == TFigureFill::Solid;
                canvas.FillRect(r.x, r.y, r.width, r.height, {solidMark ? c.mark : c.series[0]});
                if (marked && !solidMark)
                    canvas.FillRect(r.x, r.y, r.width, r.height, Pattern(l, c.mark, c.markFill));
                if (view.kind == TBoardKind::Histogramm && r.height > 0)
                    Outline(canvas, r,
                            {c.text, std::max(kMinLineWidth, l.lineWidth * 0.6), TFigureDash::Solid});
            } else if (view.kind == TBoardKind::Stabdiagramm) {
                // Further bars are solid in their own colour; further histogram columns get their
                // pattern only where they have height.
                canvas.FillRect(r.x, r.y, r.width, r.height, {c.series[s]});
            } else if (r.height > 0) {
                canvas.FillRect(r.x, r.y, r.width, r.height, Pattern(l, c.series[s], c.seriesFill[s]));
            }
        }
        // A further histogram's columns patterned, and their outline in one solid line: a
        // dashed line of hundreds of corners costs a frame's time; the patterns tell them apart.
        if (s > 0 && view.kind == TBoardKind::Histogramm)
            canvas.Polyline(HistogramOutline(l, columns), {line.color, line.width, TFigureDash::Solid});
    }
    const TFigureStroke simulation{SimulationColor(view.theme), l.lineWidth * 1.5, TFigureDash::Dashed};
    if (HasSimulation(chart, view)) {
        const double cut = l.Y(l.valueTop);
        if (cumulative) {
            // The sums of the frequencies as F's steps: the same corners at the summed heights.
            std::vector<TFigurePoint> steps = DistributionSteps(l, series[0]);
            double sum = 0;
            // The running sum is capped at 1 and written into k's pair, 2 + 2k and 3 + 2k. The
            // steps come from series 0, whose n matches the n + 1 frequencies.
            for (std::int32_t k = 0; k <= chart.n; ++k) {
                sum += view.simulated[static_cast<std::size_t>(k)];
                const double y = l.Y(std::min(sum, 1.0));
                steps[2 + 2 * static_cast<std::size_t>(k)].y = y;
                steps[3 + 2 * static_cast<std::size_t>(k)].y = y;
            }
            canvas.Polyline(steps, simulation);
        } else if (view.kind == TBoardKind::Histogramm) {
            // The main columns give the widths; each top moves to its frequency, cut at the value
            // top, and the outline is drawn dashed.
            std::vector<TBoardRect> columns = BoardColumns(l, view, series, 0);
            for (std::size_t k = 0; k < columns.size(); ++k) {
                const double top = std::max(l.Y(view.simulated[k]), cut);
                columns[k].height = l.Y(0) - top;
                columns[k].y = top;
            }
            canvas.Polyline(HistogramOutline(l, columns), simulation);
        } else {
            // A cap across each bar, as wide as a step allows, and a dot at its middle.
            const double unit = l.X(1) - l.X(0);
            // The lower bound, max(3, 0.15 L), stays below the upper 1.2 L because L is at least
            // 12, as std::clamp requires.
            const double half = std::clamp(unit * 0.35, l.lineWidth * 1.5, 1.2 * L);
            const TFigureStroke cap{simulation.color, simulation.width, TFigureDash::Solid};
            for (std::int32_t k = 0; k <= chart.n; ++k) {
                if (view.simulated[static_cast<std::size_t>(k)] == 0)
                    continue;  // the count axis stays clear where k was never counted
                const double x = l.X(k);
                const double y = std::max(l.Y(view.simulated[static_cast<std::size_t>(k)]), cut);
                Line(canvas, {x - half, y}, {x + half, y}, cap);
                canvas.Dot({x, y}, simulation.width, simulation.color);
            }
        }
    }
    // The curve is drawn only over bars and columns: on F's cumulative scale a density has no
    // place.
    if (view.normalCurve && !cumulative)
        canvas.Polyline(NormalCurve(l, series[0]), {c.curve, l.lineWidth * 1.3, TFigureDash::Solid});

    // The axes over everything, with arrow heads and titles.
    const double arrow = 0.45 * L;
    const double valueTip = l.top - 1.0 * L;
    const double countTip = l.right + 0.9 * L;
    Line(canvas, {l.left, l.bottom}, {l.left, valueTip}, axis);
    const std::array<TFigurePoint, 3> valueArrow{TFigurePoint{l.left - arrow, valueTip + arrow},
                                                 TFigurePoint{l.left, valueTip},
                                                 TFigurePoint{l.left + arrow, valueTip + arrow}};
    canvas.Polyline(valueArrow, axis);
    Line(canvas, {l.left, l.bottom}, {countTip, l.bottom}, axis);
    const std::array<TFigurePoint, 3> countArrow{TFigurePoint{countTip - arrow, l.bottom - arrow},
                                                 TFigurePoint{countTip, l.bottom},
                                                 TFigurePoint{countTip - arrow, l.bottom + arrow}};
    canvas.Polyline(countArrow, axis);
    canvas.Text({l.left + 0.6 * L, valueTip}, cumulative ? "F(k)" : "P(X = k)",
                {L, true, c.text, TFigureAnchor::TopLeft});
    canvas.Text({countTip, l.bottom + 0.5 * L}, "k", {L, true, c.text, TFigureAnchor::TopCenter});

    // kMax is formed again from the series, as in the layout. Ticks run from 0 in countStep steps,
    // so kMax gets a label only as a multiple: kMax 48 with step 5 ends at 45.
    std::int32_t kMax = 0;
    for (const TEvaluation& e : series)
        kMax = std::max(kMax, e.n);
    for (std::int32_t k = 0; k <= kMax; k += l.countStep) {
        const double x = l.X(k);
        Line(canvas, {x, l.bottom}, {x, l.bottom + 0.35 * L}, axis);
        canvas.Text({x, l.bottom + 0.5 * L}, std::to_string(k), {L, false, c.text, TFigureAnchor::TopCenter});
    }

    // The legend, at the top right of the plot.
    std::vector<TLegendEntry> legend;
    // A single distribution without a simulation needs no legend, since the heading names it.
    // Otherwise each series gets its heading with its line and, outside F, its solid or patterned
    // swatch.
    if (series.size() > 1 || HasSimulation(chart, view))
        for (std::size_t s = 0; s < series.size(); ++s) {
            const TChartData& d = s == 0 ? chart : view.further[s - 1];
            TLegendEntry entry{DistributionHeading(d.n, d.p, decimalSeparator), std::nullopt,
                               TFigureStroke{c.series[s], l.lineWidth * 1.2, c.seriesDash[s]}};
            if (!cumulative)
                entry.fill =
                    s == 0 ? TFigureFillStyle{c.series[0]} : Pattern(l, c.series[s], c.seriesFill[s]);
            legend.push_back(entry);
        }
    // In the bar chart the simulation is drawn as solid caps, so its swatch is solid; elsewhere it
    // is dashed.
    if (HasSimulation(chart, view))
        legend.push_back({view.simulatedLegend, std::nullopt,
                          view.kind == TBoardKind::Stabdiagramm
                              ? TFigureStroke{simulation.color, simulation.width, TFigureDash::Solid}
                              : simulation});
    if (view.normalCurve && !cumulative && series[0].sigma > 0) {
        // Example for B(100; 0,5): N(50; 5²), with Short dropping the zeros.
        legend.push_back({"N(" + Short(series[0].mu, decimalSeparator) + "; " +
                              Short(series[0].sigma, decimalSeparator) + "²)",
                          std::nullopt, TFigureStroke{c.curve, l.lineWidth * 1.3, TFigureDash::Solid}});
        if (!series[0].laplace)
            legend.push_back({"Näherung: σ ≤ 3", std::nullopt, std::nullopt});
    }
    double widest = 0;
    for (const TLegendEntry& entry : legend)
        widest = std::max(widest, EstimatedWidth(entry.text, L));
    const double swatch = 1.6 * L;
    // The block is as wide as its widest estimated text plus the swatch and ends 0.6 L inside the
    // plot's right edge.
    const double x = l.right - widest - swatch - 0.6 * L;
    // F runs along the top at the right: its legend stands at the bottom there.
    double y = cumulative ? l.bottom - (static_cast<double>(legend.size()) + 0.5) * 1.4 * L : l.top;
    for (const TLegendEntry& entry : legend) {
        // A fill gets an outlined box and a stroke alone a line; a text-only entry gets just its
        // text at the same indent.
        if (entry.fill) {
            canvas.FillRect(x, y + 0.15 * L, swatch, 0.9 * L, *entry.fill);
            if (entry.stroke)
                Outline(canvas, {x, y + 0.15 * L, swatch, 0.9 * L}, *entry.stroke);
        } else if (entry.stroke) {
            Line(canvas, {x, y + 0.6 * L}, {x + swatch, y + 0.6 * L}, *entry.stroke);
        }
        canvas.Text({x + swatch + 0.4 * L, y + 0.6 * L}, entry.text,
                    {L, false, c.text, TFigureAnchor::MiddleLeft});
        // Rows are 1.4 L apart, the same spacing the bottom-aligned F legend reserves with size +
        // 0.5 rows.
        y += 1.4 * L;
    }
}

std::string BoardKindName(TBoardKind kind) {
    switch (kind) {
        case TBoardKind::Stabdiagramm:
            return "Stabdiagramm";
        case TBoardKind::Histogramm:
            return "Histogramm";
        case TBoardKind::Verteilungsfunktion:
            return "Verteilungsfunktion";
    }
    throw std::invalid_argument("BoardKindName: unknown view");
}

std::string BoardThemeName(TBoardTheme theme) {
    switch (theme) {
        case TBoardTheme::Programm:
            return "Farben des Programms";
        case TBoardTheme::Kontrast:
            return "Hoher Kontrast";
        case TBoardTheme::Graustufen:
            return "Graustufen mit Mustern";
    }
    throw std::invalid_argument("BoardThemeName: unknown theme");
}

TChartDescription DescribeBoardView(const TChartData& chart, const TBoardView& view, char decimalSeparator) {
    // The text starts with the view's own sentence and then the main chart's description without
    // its first sentence. After that comes one sentence each for the further series, the curve,
    // each marked part, their total when there are several, the simulation and a fixed axis.
    const std::vector<TEvaluation> series = BoardSeries(chart, view);
    const TEvaluation& e = series[0];
    const std::string heading = DistributionHeading(chart.n, chart.p, decimalSeparator);
    const std::string n = std::to_string(chart.n);

    TChartDescription result;
    std::string text;
    switch (view.kind) {
        case TBoardKind::Stabdiagramm:
            result.name = "Stabdiagramm der Binomialverteilung " + heading;
            text = "Stäbe für k = 0 bis " + n + ".";
            break;
        case TBoardKind::Histogramm:
            result.name = "Histogramm der Binomialverteilung " + heading;
            text = "Säulen der Breite 1 um k = 0 bis " + n + ", die Fläche jeder Säule ist P(X = k).";
            break;
        case TBoardKind::Verteilungsfunktion:
            result.name = "Verteilungsfunktion der Binomialverteilung " + heading;
            text = "Treppe von F(k) = P(X ≤ k) für k = 0 bis " + n + ", von 0 bis 1 steigend.";
            break;
    }
    // The main chart's own description, less its first sentence about the bars.
    const std::string values = DescribeChart(chart, decimalSeparator).description;
    const std::size_t first = values.find(". ");
    // substr(first + 1) keeps the space after the period, which separates the two texts; with no
    // ". " the whole description follows after a space.
    text += first == std::string::npos ? " " + values : values.substr(first + 1);

    for (std::size_t s = 1; s < series.size(); ++s) {
        const TChartData& d = view.further[s - 1];
        text += " Zum Vergleich " + DistributionHeading(d.n, d.p, decimalSeparator) +
                ", μ = " + Short(series[s].mu, decimalSeparator) +
                ", σ = " + Short(series[s].sigma, decimalSeparator) + ".";
    }
    if (view.normalCurve && view.kind != TBoardKind::Verteilungsfunktion)
        text += std::string(" Darüber die Dichte der Normalverteilung mit gleichem μ und σ") +
                (e.laplace ? "." : ", nur eine Näherung, da σ ≤ 3.");
    const TMarkedApproximation marked = ApproximateMarked(e, view.marked);
    for (const TIntervalApproximation& a : marked.parts)
        text += " Markiert " + IntervalText(a.range) + " " +
                ProbabilityRelationText(a.exact, kPanelDecimals, decimalSeparator) +
                Approximated(a, decimalSeparator) + ".";
    // The total is added only for several parts; its empty range is not read by Approximated.
    if (marked.parts.size() > 1)
        text +=
            " Zusammen " + SumText(marked) + " " +
            ProbabilityRelationText(marked.exact, kPanelDecimals, decimalSeparator) +
            Approximated({{}, marked.exact, marked.withCorrection, marked.withoutCorrection, marked.laplace},
                         decimalSeparator) +
            ".";
    if (HasSimulation(chart, view))
        text += " Darüber die beobachteten relativen Häufigkeiten, " + view.simulatedLegend + ".";
    if (view.valueAxisTop && view.kind != TBoardKind::Verteilungsfunktion)
        text += " Die Wertachse reicht fest bis " +
                FormatSignificant(Extended(*view.valueAxisTop), decimalSeparator) + ".";
    result.description = text;
    return result;
}
