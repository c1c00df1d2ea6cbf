#include "simulationchart.h"

#include <algorithm>
#include <stdexcept>

#include "bargeometry.h"
#include "diagramm.h"

namespace {

using namespace chart_geometry;

constexpr std::int32_t kCapHalf = 3;      // a cap reaches this far to either side of the bar
constexpr std::int32_t kCapWidth = 2;     // pixels of the cap's line
constexpr std::int32_t kStemOffset = 3;   // the thin line stands this far right of the bar
constexpr std::int32_t kArrow = 3;        // the arrow of a cut cap
constexpr std::int32_t kLegendX = 62;     // right of the value axis's arrow head
constexpr std::int32_t kLegendLine = 12;  // between the legend's two lines
constexpr std::int32_t kSwatch = 14;      // the legend's strokes
constexpr std::int32_t kSwatchTextGap = 4;

void Stroke(TCanvas& canvas, TColor color, std::int32_t width, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2) {
    canvas.SetPenColor(color);
    canvas.SetPenWidth(width);
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

TSimulatedBars SimulatedBars(const TSimulation& simulation, const TSimulationSummary& summary) {
    return {summary.relative, "h(k): " + std::to_string(simulation.runs()) +
                                  (simulation.runs() == 1 ? " Wiederholung" : " Wiederholungen") +
                                  ", Startwert " + std::to_string(simulation.seed())};
}

void DrawSimulatedBars(TCanvas& canvas, std::int32_t n, const TVerteilung& table,
                       const TSimulatedBars& bars) {
    if (bars.relative.size() != static_cast<std::size_t>(n) + 1)
        throw std::invalid_argument("DrawSimulatedBars: not n + 1 frequencies");
    const std::int32_t w = canvas.Width();
    const std::int32_t h = canvas.Height();
    const std::int32_t base = h - kAxisMargin;
    const Extended maxWert = Real6ToExtended(table.MaxWert);
    // The cap and the stem keep within the column, clear of the neighbours' bars.
    const std::int32_t half = std::clamp((BarStep(n, w) - 1) / 2, 1, kCapHalf);
    const std::int32_t stem = std::min(kStemOffset, std::max(BarStep(n, w) - 2, 2));

    if (maxWert > 0) {
        for (std::int32_t k = 0; k <= n; ++k) {
            if (bars.relative[static_cast<std::size_t>(k)] == 0)
                continue;  // no cap on the count axis: a bar without one was never counted
            const std::int32_t x = BarX(n, w, k);
            const Extended scaled = RoundToIntegral(bars.relative[static_cast<std::size_t>(k)] *
                                                    Extended(h - kPlotMargin) / maxWert);
            const std::int32_t top =
                std::max(base - static_cast<std::int32_t>(std::min(scaled, Extended(h))), kValueAxisTop);
            if (top < base)
                Stroke(canvas, clSimulation, 1, x + stem, base, x + stem, top);
            Stroke(canvas, clSimulation, kCapWidth, x - half, top, x + half, top);
            if (top == kValueAxisTop && base - kValueAxisTop < scaled) {  // cut at the tip
                Stroke(canvas, clSimulation, 1, x - kArrow, top + kArrow, x, top);
                canvas.LineTo(x + kArrow, top + kArrow);
            }
        }
    }

    // The legend: a red stroke for the exact bars, a blue cap for the frequencies.
    Stroke(canvas, clRed, kBarWidth, kLegendX, 7, kLegendX + kSwatch, 7);
    Stroke(canvas, clSimulation, kCapWidth, kLegendX, 7 + kLegendLine, kLegendX + kSwatch, 7 + kLegendLine);
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    canvas.TextOut(kLegendX + kSwatch + kSwatchTextGap, 1, "P(X = k)");
    canvas.TextOut(kLegendX + kSwatch + kSwatchTextGap, 1 + kLegendLine, bars.legend);
}

TVerteilung DrawChartWithSimulation(TCanvas& canvas, std::int32_t n, Real6 p, const TSimulatedBars* bars) {
    const TVerteilung table = DrawDistributionChart(canvas, n, p);
    if (bars)
        DrawSimulatedBars(canvas, n, table, *bars);
    return table;
}
