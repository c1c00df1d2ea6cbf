#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chartdata.h"
#include "chartdescription.h"
#include "evaluation.h"
#include "platform/runtime/figurecanvas.h"

// The chart for the classroom ("Tafelansicht"): B(n; p) in one of the views that lessons
// use, at any size, with overlays, drawn on a TFigureCanvas. One description of the view
// (TBoardView) is drawn by DrawBoardView on the window, in the exporter and on worksheets
// alike; the geometry functions below are the rule the drawing follows.

enum class TBoardKind {
    Stabdiagramm,         // the main window's red bars, enlarged
    Histogramm,           // columns of width 1 centred on k: the area is the probability
    Verteilungsfunktion,  // the step chart of F(k) = P(X ≤ k)
};

enum class TBoardTheme {
    Programm,    // the main window's colours: red bars, black axes on white
    Kontrast,    // for projectors: text at least 7:1, bars at least 4.5:1 against white
    Graustufen,  // for print: greys told apart by patterns
};

inline constexpr std::size_t kMaxFurtherDistributions = 2;

// What is drawn besides the distribution itself.
struct TBoardView {
    TBoardKind kind = TBoardKind::Stabdiagramm;
    TBoardTheme theme = TBoardTheme::Programm;
    // The density of N(μ, σ²) over the columns or bars (not in the view of F).
    bool normalCurve = false;
    // Ranges of k marked in the distribution: an interval, or the one or two parts of a
    // rejection region. Ranges beyond n are cut at n.
    std::vector<TRange> marked;
    // Up to kMaxFurtherDistributions more distributions on the same axes (H1 beside H0,
    // other n or p); more are not drawn.
    std::vector<TChartData> further;
    // A fixed top of the value axis in the views of P(X = k), so that shapes can be
    // compared; nothing: the largest value shown. The view of F always runs to 1.
    std::optional<double> valueAxisTop;
    // Simulated relative frequencies of the distribution's k = 0 … n, drawn over it (caps
    // over the bars where k was counted, an outline over the columns, a step line of their sums over F) in
    // the theme's simulation colour, dashed, with simulatedLegend in the legend; empty: none.
    std::vector<double> simulated;
    std::string simulatedLegend;
};

// The colours of a theme. series[0] is the distribution, series[1] and [2] the further ones.
struct TBoardColors {
    TColor background;
    TColor text;
    TColor axis;
    TColor series[3];
    TFigureFill seriesFill[3];  // the column fill of each series in the histogram
    TFigureDash seriesDash[3];  // the line of each series in the view of F and in outlines
    TColor mark;
    TFigureFill markFill;
    TColor curve;
};
TBoardColors BoardColors(TBoardTheme theme);

// The frame of a drawing of width × height pixels: sizes of text and lines, the plot area
// and the scales. Text is at least 12 pixels, above 24 at 1920 × 1080; lines at least 2 pixels.
struct TBoardLayout {
    double width = 0, height = 0;
    double labelPixels = 0, headingPixels = 0, lineWidth = 0;
    double left = 0, right = 0, top = 0, bottom = 0;  // the plot area: k and values
    double kFrom = 0, kTo = 0;                        // the count axis runs over these k
    double valueTop = 1;                              // the value at the top of the plot area
    double valueStep = 0.1;                           // between two value ticks
    std::int32_t countStep = 1;                       // between two labelled counts

    // The x of a (fractional) k and the y of a value.
    double X(double k) const { return left + (k - kFrom) / (kTo - kFrom) * (right - left); }
    double Y(double value) const { return bottom - value / valueTop * (bottom - top); }
};
TBoardLayout BoardLayout(const TChartData& chart, const TBoardView& view, double width, double height);

// The density of N(μ, σ²) at x, σ > 0.
double NormalDensity(double mu, double sigma, double x);
// Φ(z), the distribution function of the standard normal distribution.
double StandardNormalCdf(double z);

// P(a ≤ X ≤ b) exactly from the table, and as the normal distribution of the same μ and σ
// gives it: with the continuity correction Φ((b + ½ − μ)/σ) − Φ((a − ½ − μ)/σ), and
// without it Φ((b − μ)/σ) − Φ((a − μ)/σ). `laplace` is the condition σ > 3 under which the
// approximation is taught.
struct TIntervalApproximation {
    TRange range;
    Extended exact = 0;
    double withCorrection = 0;
    double withoutCorrection = 0;
    bool laplace = false;
};
// Requires IsBetweenInRange(e.n, range.from, range.to) (std::invalid_argument otherwise).
TIntervalApproximation ApproximateInterval(const TEvaluation& e, TRange range);

// The panel under the interval: "P(35 ≤ X ≤ 45) = 0,7386 (exakt)", then the two
// approximations, and a note where σ ≤ 3; four decimals.
std::vector<std::string> IntervalPanelLines(const TIntervalApproximation& a, char decimalSeparator);

// The probability of all marked k, part by part and in total. The parts are the marked
// ranges cut at n as they are drawn, those that begin beyond n left out, overlapping ones
// joined and in ascending order, so that the total is the sum of its parts: exactly from
// the table, and as the sums of the parts' approximations with and without correction.
struct TMarkedApproximation {
    std::int32_t n = 0;
    std::vector<TIntervalApproximation> parts;
    Extended exact = 0;
    double withCorrection = 0;
    double withoutCorrection = 0;
    bool laplace = false;
};
TMarkedApproximation ApproximateMarked(const TEvaluation& e, const std::vector<TRange>& marked);

// The panel under the marked ranges: for one part the lines of IntervalPanelLines; for
// several, a line for each part, "P(X ≤ 39) = 0,0176 (exakt), genähert mit
// Stetigkeitskorrektur 0,0179, ohne 0,0139", then the lines of the total as for one
// interval, "P(X ≤ 39) + P(X ≥ 61) = 0,0352 (exakt)", and the note where σ ≤ 3 once. A
// part from 0 or to n is written as the tail it is. Nothing without a part.
std::vector<std::string> MarkedPanelLines(const TMarkedApproximation& a, char decimalSeparator);

// A filled area of the drawing.
struct TBoardRect {
    double x = 0, y = 0, width = 0, height = 0;
};

// The columns (histogram) or bars (Stabdiagramm) of series s (0 the distribution, 1 and 2
// the further ones), entry k for k = 0 to that series' n.
std::vector<TBoardRect> BoardColumns(const TBoardLayout& layout, const TBoardView& view,
                                     const std::vector<TEvaluation>& series, std::size_t s);

// The step line of F of one distribution: from the left end of the count axis at 0, a
// horizontal step at F(k) from k to k + 1 for each k, and on at 1 to the right end.
std::vector<TFigurePoint> DistributionSteps(const TBoardLayout& layout, const TEvaluation& e);

// The outline of a histogram's columns (BoardColumns): from the base line up and along
// the top of each column and down again, closed.
std::vector<TFigurePoint> HistogramOutline(const TBoardLayout& layout,
                                           const std::vector<TBoardRect>& columns);

// The normal density of μ and σ of the distribution over the count axis, sampled at up to
// eight points to each k, about every 4 pixels, so that every whole k is a point of it.
std::vector<TFigurePoint> NormalCurve(const TBoardLayout& layout, const TEvaluation& e);

// The distribution and the further ones of the view, evaluated.
std::vector<TEvaluation> BoardSeries(const TChartData& chart, const TBoardView& view);

// "B(10; 0,5)", p as the chart's texts write it.
std::string DistributionHeading(std::int32_t n, Real6 p, char decimalSeparator);

// The whole drawing: background, heading, axes with ticks, labels and titles, the series,
// the marks, the curve, the legend.
void DrawBoardView(TFigureCanvas& canvas, const TChartData& chart, const TBoardView& view,
                   char decimalSeparator);

// What a screen reader says about the drawing: the view and its distribution as the name,
// the overlays and the values as the description.
TChartDescription DescribeBoardView(const TChartData& chart, const TBoardView& view, char decimalSeparator);

// The German names of the views and themes, as the window lists them.
std::string BoardKindName(TBoardKind kind);
std::string BoardThemeName(TBoardTheme theme);
