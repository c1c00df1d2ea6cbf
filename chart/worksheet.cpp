/*
 * Draws the printed worksheet of one chart. It writes the parameter lines, optionally the bar
 * chart through an offset canvas, and the table of P(X = k) and P(X ≤ k) split into side-by-side
 * groups. WorksheetTableLayout picks the fewest groups whose rows fit between kTableTop and
 * kTableBottom. DrawWorksheet then writes each group's header row, its value rows and its grid
 * lines. The values are rounded through a TTailJudge built for the p as typed.
 */
#include "chart/worksheet.h"

#include <algorithm>

#include "chart/diagramm.h"
#include "chart/evaluationtext.h"
#include "chart/offsetcanvas.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "platform/runtime/numtext.h"

namespace {

constexpr std::int32_t kLine = 14;
constexpr std::int32_t kParametersTop = kSheetMargin + kSheetHeadingHeight;
// The table begins 20 pixels below the chart's band.
constexpr std::int32_t kTableTop = kWorksheetChartTop + kWorksheetChartHeight + 20;
constexpr std::int32_t kTableBottom = kSheetHeight - kSheetMargin;
constexpr std::int32_t kMaxGroups = 4;
constexpr std::int32_t kKWidth = 35;
constexpr std::int32_t kValueWidth = 65;
// Each group is 35 + 2 × 65 = 165 pixels wide: the k column and two value columns.
constexpr std::int32_t kGroupWidth = kKWidth + 2 * kValueWidth;
constexpr std::int32_t kGroupGap = 5;
constexpr std::int32_t kTextInset = 5;
constexpr std::int32_t kFilledRow = 14;  // a row of printed values
constexpr std::int32_t kBlankRow = 20;   // a row to write a value into by hand

void Line(TCanvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

std::string WorksheetHeading(const TChartData& chart, char decimalSeparator) {
    return DistributionText(chart.n, chart.p, decimalSeparator);
}

std::vector<std::string> WorksheetParameterLines(const TEvaluation& e, char decimalSeparator) {
    const char s = decimalSeparator;
    return {"Binomialverteilung mit n = " + IntToStr(e.n) +
                " und p = " + FormatSignificant(Real6ToExtended(e.p), s),
            "Erwartungswert μ = n · p = " + FormatSignificant(e.mu, s),
            "Standardabweichung σ = √(n · p · (1 − p)) = " + FormatSignificant(e.sigma, s)};
}

// Each group needs one header row besides its value rows, hence perGroup + 1. When not even four
// groups fit, rows are squeezed to height / (perGroup + 1), but never below kFilledRow.
TWorksheetTableLayout WorksheetTableLayout(std::int32_t n, bool blankColumns) {
    const std::int32_t rows = n + 1;
    const std::int32_t height = kTableBottom - kTableTop;
    const std::int32_t rowHeight = blankColumns ? kBlankRow : kFilledRow;
    for (std::int32_t groups = 1; groups <= kMaxGroups; ++groups) {
        // This is ceiling division: 21 rows (n = 20) in 2 groups gives 11 per group.
        const std::int32_t perGroup = (rows + groups - 1) / groups;
        if ((perGroup + 1) * rowHeight <= height)
            return {groups, perGroup, rowHeight};
    }
    const std::int32_t perGroup = (rows + kMaxGroups - 1) / kMaxGroups;
    return {kMaxGroups, perGroup, std::max(kFilledRow, height / (perGroup + 1))};
}

void DrawWorksheet(TCanvas& canvas, const TChartData& chart, bool blankColumns, char decimalSeparator,
                   TWorksheetChart chartDrawing) {
    const TEvaluation e = Evaluate(chart);
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    std::int32_t y = kParametersTop;
    for (const std::string& line : WorksheetParameterLines(e, decimalSeparator)) {
        canvas.TextOut(kSheetMargin, y, line);
        y += kLine;
    }

    if (chartDrawing == TWorksheetChart::kStabdiagramm) {
        TOffsetCanvas chartCanvas(canvas, kSheetMargin, kWorksheetChartTop, kWorksheetChartWidth,
                                  kWorksheetChartHeight);
        ClearChart(chartCanvas);
        DrawChart(chartCanvas, chart.n, chart.table);
        // The pen is reset for the table's text and lines, whatever state DrawChart left it in.
        canvas.SetPenColor(clBlack);
        canvas.SetPenWidth(1);
    }

    // The cells rounded as the exact values for p as typed round, a dropped 5 upwards.
    const TTailJudge judge(e.n, e.typedP);
    const TWorksheetTableLayout layout = WorksheetTableLayout(chart.n, blankColumns);
    // The text is dropped by half the spare height of a row, rounded up, which centres it
    // vertically.
    const std::int32_t textDrop = (layout.rowHeight - kChartLabelHeight + 1) / 2;
    for (std::int32_t group = 0; group < layout.groups; ++group) {
        // With 11 rows per group and n = 20, group 0 holds k = 0 to 10, and group 1 holds k = 11
        // to 20, with lastK clamped to n.
        const std::int32_t firstK = group * layout.rowsPerGroup;
        const std::int32_t lastK = std::min(chart.n, firstK + layout.rowsPerGroup - 1);
        // The ceiling can leave too few k for the last groups. A group that would start past n
        // ends the drawing.
        if (firstK > lastK)
            break;
        const std::int32_t x = kSheetMargin + group * (kGroupWidth + kGroupGap);
        // The bottom edge counts the header row plus lastK − firstK + 1 value rows.
        const std::int32_t bottom = kTableTop + (lastK - firstK + 2) * layout.rowHeight;
        canvas.TextOut(x + kTextInset, kTableTop + textDrop, "k");
        canvas.TextOut(x + kKWidth + kTextInset, kTableTop + textDrop, "P(X = k)");
        canvas.TextOut(x + kKWidth + kValueWidth + kTextInset, kTableTop + textDrop, "P(X ≤ k)");
        for (std::int32_t k = firstK; k <= lastK; ++k) {
            const std::int32_t rowTop = kTableTop + (k - firstK + 1) * layout.rowHeight;
            const auto i = static_cast<std::size_t>(k);
            canvas.TextOut(x + kTextInset, rowTop + textDrop, IntToStr(k));
            // With blank columns only k is printed, so the two probability columns are left to be
            // filled by hand.
            if (!blankColumns) {
                // The pmf cell judges the range k to k and the cdf cell the range 0 to k. Each is
                // rounded to the same four decimals it is printed with.
                canvas.TextOut(
                    x + kKWidth + kTextInset, rowTop + textDrop,
                    FormatProbabilityDecimals(RoundingSafe(judge, k, k, e.pmf[i], 4), 4, decimalSeparator));
                canvas.TextOut(
                    x + kKWidth + kValueWidth + kTextInset, rowTop + textDrop,
                    FormatProbabilityDecimals(RoundingSafe(judge, 0, k, e.cdf[i], 4), 4, decimalSeparator));
            }
        }
        // The rows run from 0 through the row count plus one, inclusive. This draws one line more
        // than there are rows, closing the grid at the top of the header and the bottom of the
        // last row.
        for (std::int32_t row = 0; row <= lastK - firstK + 2; ++row) {
            const std::int32_t lineY = kTableTop + row * layout.rowHeight;
            Line(canvas, x, lineY, x + kGroupWidth, lineY);
        }
        // There are four vertical lines: the group's two edges and the borders between its three
        // columns.
        for (const std::int32_t lineX : {x, x + kKWidth, x + kKWidth + kValueWidth, x + kGroupWidth})
            Line(canvas, lineX, kTableTop, lineX, bottom);
    }
}
