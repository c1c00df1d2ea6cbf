#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chartdata.h"
#include "chart/evaluation.h"
#include "platform/runtime/graphics.h"

// The worksheet of one chart: an A4 page (sheet.h) with the heading "B(n; p)", the
// parameters with μ and σ, the chart, and the table of P(X = k) and P(X ≤ k) for k = 0 to n
// to four decimals, as a reader sees them (FormatProbabilityDecimals: "< 0,00005" for a
// value above 0 that would read as zero). With blank columns, the table's two columns of
// probabilities stay empty, in taller rows, to be filled in by hand. Black lines and text on
// white and the chart's bars, which keep their contrast in grey scale.

// "B(20; 0,3)", the page's heading.
std::string WorksheetHeading(const TChartData& chart, char decimalSeparator);

// The lines under the heading: n and p, μ, σ.
std::vector<std::string> WorksheetParameterLines(const TEvaluation& e, char decimalSeparator);

// Where the chart stands on the page, in its own size, which is at least MinimumChartSize
// for every n.
inline constexpr std::int32_t kWorksheetChartTop = 160;
inline constexpr std::int32_t kWorksheetChartWidth = 679;
inline constexpr std::int32_t kWorksheetChartHeight = 340;

// How the table is laid out: k = 0 to n in `groups` side-by-side groups of `rowsPerGroup`
// rows each, the last one shorter, every row rowHeight pixels.
struct TWorksheetTableLayout {
    std::int32_t groups = 1;
    std::int32_t rowsPerGroup = 0;
    std::int32_t rowHeight = 0;
};
TWorksheetTableLayout WorksheetTableLayout(std::int32_t n, bool blankColumns);

// Who draws the chart in its place: the page, as the main window's Stabdiagramm, or the
// page's writer, in another view (whose drawing needs more than this canvas offers).
enum class TWorksheetChart {
    kStabdiagramm,
    kLeftToTheWriter,
};

// The page on a canvas of kSheetWidth × kSheetHeight pixels, below the heading's band; the
// chart stands at (kSheetMargin, kWorksheetChartTop) in its size. Raises what the chart's
// drawing raises.
void DrawWorksheet(TCanvas& canvas, const TChartData& chart, bool blankColumns, char decimalSeparator,
                   TWorksheetChart chartDrawing = TWorksheetChart::kStabdiagramm);
