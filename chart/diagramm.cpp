#include "diagramm.h"

#include "bargeometry.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/numtext.h"

#include <algorithm>

namespace {

using chart_geometry::kAxisMargin;
using chart_geometry::kAxisX;
using chart_geometry::kBarWidth;
using chart_geometry::kPlotMargin;
using chart_geometry::kValueAxisTop;

constexpr std::int32_t kCountAxisRight = 30;  // tip of the count axis, from the right edge
constexpr std::int32_t kArrow = 5;            // arrow strokes go this far back and aside
constexpr std::int32_t kTick = 5;             // ticks reach this far to either side
constexpr std::int32_t kValueTicks = 11;
constexpr std::int32_t kValueLabelX = 10;
constexpr std::int32_t kValueLabelRaise = 5;  // label cell starts this far above its tick
constexpr std::int32_t kCountLabelBack = 5;   // count label starts this far left of its bar
constexpr std::int32_t kCountLabelDrop = 25;  // count label cell starts this far above the bottom
constexpr std::int32_t kAllLabelsBelow = 30;  // from this n on only multiples of 10 are labelled

// The extended constant nearest 0.1. ydim × 0.1, rounded to 64 bits and then to an integer,
// is ydim / 10 rounded halves to even for every ydim.
constexpr Extended kOneTenth = 0.1_ext;

// MaxWert × f / 10: the product is rounded to 64 bits before the division.
Extended TickValue(Extended maxWert, std::int32_t f) {
    return Divide(Multiply(maxWert, f), 10);
}

// The step between the value ticks, formed as DrawChart forms it.
std::int32_t ValueStep(std::int32_t ydim) {
    return Round(Multiply(ydim, kOneTenth));
}

constexpr std::int32_t kLabelGap = 2;  // pixels between two count labels' texts

}  // namespace

TChartSize MinimumChartSize(std::int32_t n) {
    const std::int32_t digits = n >= 100 ? 3 : n >= 10 ? 2 : 1;  // of the widest labelled count
    const std::int32_t labelledEvery = n < kAllLabelsBelow ? 1 : 10;
    const std::int32_t labelStep =
        (digits * kChartDigitWidth + kLabelGap + labelledEvery - 1) / labelledEvery;
    const std::int32_t countStep = std::max(kBarWidth + 1, labelStep);
    std::int32_t xdim = 0;
    while (BarStep(n, xdim + kPlotMargin) < countStep)
        ++xdim;
    std::int32_t ydim = 0;
    while (ValueStep(ydim) < kChartLabelHeight)
        ++ydim;
    return {xdim + kPlotMargin, ydim + kPlotMargin};
}

void ClearChart(TCanvas& canvas) {
    const std::int32_t w = canvas.Width();
    const std::int32_t h = canvas.Height();
    // The pen width is 1 after every drawing and on a new canvas; it is not set here.
    canvas.SetPenColor(clWhite);
    canvas.Rectangle(0, 0, w, h);
}

void DrawChart(TCanvas& canvas, std::int32_t n, const TVerteilung& table) {
    const std::int32_t w = canvas.Width();
    const std::int32_t h = canvas.Height();
    const std::int32_t ydim = h - kPlotMargin;
    const std::int32_t base = h - kAxisMargin;
    const Extended maxWert = Real6ToExtended(table.MaxWert);

    canvas.SetPenColor(clBlack);

    // Value axis with its arrow head.
    canvas.MoveTo(kAxisX, base);
    canvas.LineTo(kAxisX, kValueAxisTop);
    canvas.LineTo(kAxisX - kArrow, kValueAxisTop + kArrow);
    canvas.MoveTo(kAxisX, kValueAxisTop);
    canvas.LineTo(kAxisX + kArrow, kValueAxisTop + kArrow);
    canvas.MoveTo(kAxisX, base);

    // Value ticks: tick f lies f × ystep above the base line, labelled MaxWert × f / 10;
    // those that would reach the arrow are left out.
    const std::int32_t ystep = ValueStep(ydim);
    for (std::int32_t f = 1; f <= kValueTicks; ++f) {
        const std::int32_t y = base - f * ystep;
        if (y > kValueAxisTop) {
            canvas.MoveTo(kAxisX - kTick, y);
            canvas.LineTo(kAxisX + kTick, y);
            canvas.TextOut(kValueLabelX, y - kValueLabelRaise, FormatFixed2(TickValue(maxWert, f)));
        }
    }

    // Count axis with its arrow head.
    const std::int32_t tipX = w - kCountAxisRight;
    canvas.MoveTo(kAxisX, base);
    canvas.LineTo(tipX, base);
    canvas.LineTo(tipX - kArrow, base + kArrow);
    canvas.MoveTo(tipX, base);
    canvas.LineTo(tipX - kArrow, base - kArrow);
    canvas.MoveTo(kAxisX, base);

    // One tick, label and bar per k, where bargeometry.h puts them.
    for (std::int32_t k = 0; k <= n; ++k) {
        const std::int32_t x = BarX(n, w, k);
        if (k >= 1) {  // the tick of k = 0 would lie on the value axis
            canvas.MoveTo(x, base + kTick);
            canvas.LineTo(x, base - kTick);
        }
        if (n < kAllLabelsBelow || k % 10 == 0)
            canvas.TextOut(x - kCountLabelBack, h - kCountLabelDrop, IntToStr(k));

        canvas.SetPenColor(clRed);
        canvas.SetPenWidth(kBarWidth);
        canvas.MoveTo(x, base);
        std::int32_t b;
        try {
            b = BarHeight(table, h, k);
        } catch (const EMathError&) {
            // Leave the pen as every drawing leaves it, for the next one.
            canvas.SetPenColor(clBlack);
            canvas.SetPenWidth(1);
            throw;
        }
        canvas.LineTo(x, base - b);
        canvas.SetPenColor(clBlack);
        canvas.SetPenWidth(1);
    }
}

TVerteilung DrawDistributionChart(TCanvas& canvas, std::int32_t n, Real6 p) {
    ClearChart(canvas);
    const TVerteilung table = BerechneVerteilung(n, p);
    DrawChart(canvas, n, table);
    return table;
}
