// The worksheet of a chart on an A4 page: its parameters, where the chart and the table go,
// and the table's values against the chain.
#include "chart/worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "chart/diagramm.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "platform/runtime/convert.h"
#include "tests/chart/recordingcanvas.h"

namespace {

TChartData Chart(std::int32_t n, const char* p) {
    const TDecimal typed = *ReadDecimal(p, '.');
    const Real6 stored = ExtendedToReal6(ValueOfFloatText(ReadFloatText(p, '.')).value);
    return {n, stored, typed, BerechneVerteilung(n, stored)};
}

// The texts drawn, each with its position: text → (x, y) of its first drawing.
std::multimap<std::string, std::pair<int, int>> Texts(const RecordingCanvas& canvas) {
    std::multimap<std::string, std::pair<int, int>> texts;
    for (const std::string& op : canvas.ops) {
        int x = 0, y = 0, length = 0;
        if (std::sscanf(op.c_str(), "TextOut %d %d %n", &x, &y, &length) == 2)
            texts.emplace(op.substr(static_cast<std::size_t>(length)), std::pair{x, y});
    }
    return texts;
}

// A recorded operation moved by (dx, dy).
std::string Moved(const std::string& op, int dx, int dy) {
    char name[16] = "";
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, length = 0;
    std::sscanf(op.c_str(), "%15s", name);
    const std::string kind = name;
    if (kind == "Rectangle" && std::sscanf(op.c_str(), "%*s %d %d %d %d", &x1, &y1, &x2, &y2) == 4)
        return kind + " " + std::to_string(x1 + dx) + " " + std::to_string(y1 + dy) + " " +
               std::to_string(x2 + dx) + " " + std::to_string(y2 + dy);
    if ((kind == "MoveTo" || kind == "LineTo") && std::sscanf(op.c_str(), "%*s %d %d", &x1, &y1) == 2)
        return kind + " " + std::to_string(x1 + dx) + " " + std::to_string(y1 + dy);
    if (kind == "TextOut" && std::sscanf(op.c_str(), "%*s %d %d %n", &x1, &y1, &length) == 2)
        return kind + " " + std::to_string(x1 + dx) + " " + std::to_string(y1 + dy) + " " +
               op.substr(static_cast<std::size_t>(length));
    return op;
}

}  // namespace

TEST(Worksheet, HeadingAndParameters) {
    const TChartData chart = Chart(20, "0.3");
    EXPECT_EQ(WorksheetHeading(chart, ','), "B(20; 0,3)");
    EXPECT_EQ(
        WorksheetParameterLines(Evaluate(chart), ','),
        (std::vector<std::string>{"Binomialverteilung mit n = 20 und p = 0,3", "Erwartungswert μ = n · p = 6",
                                  "Standardabweichung σ = √(n · p · (1 − p)) = 2,049390153"}));
}

// For every n, with and without blank columns, the chart is readable at its size and the
// table's k = 0 to n fit side by side between the chart and the page's lower margin.
TEST(Worksheet, ChartAndTableFitThePageForEveryN) {
    for (std::int32_t n = 3; n <= 100; ++n) {
        const TChartSize smallest = MinimumChartSize(n);
        EXPECT_LE(smallest.width, kWorksheetChartWidth) << n;
        EXPECT_LE(smallest.height, kWorksheetChartHeight) << n;
        for (const bool blank : {false, true}) {
            const TWorksheetTableLayout layout = WorksheetTableLayout(n, blank);
            EXPECT_GE(layout.groups * layout.rowsPerGroup, n + 1) << n;
            EXPECT_LT((layout.groups - 1) * layout.rowsPerGroup, n + 1) << n << ": no empty group";
            EXPECT_GE(layout.rowHeight, blank ? 20 : 14) << n;
            RecordingCanvas canvas(kSheetWidth, kSheetHeight);
            DrawWorksheet(canvas, Chart(n, "0.5"), blank, ',');
            for (const std::string& op : canvas.ops) {
                int x = 0, y = 0;
                if (std::sscanf(op.c_str(), "%*s %d %d", &x, &y) == 2) {
                    EXPECT_GE(y, kSheetMargin + kSheetHeadingHeight) << n << " " << op;
                    EXPECT_LE(y, kSheetHeight - kSheetMargin) << n << " " << op;
                    EXPECT_GE(x, kSheetMargin) << n << " " << op;
                    EXPECT_LE(x, kSheetWidth - kSheetMargin) << n << " " << op;
                }
            }
        }
    }
}

// The table holds each k with P(X = k) and P(X ≤ k) as a reader sees them, in one row; the
// blank columns keep the k and leave out every value. The chart is the program's own,
// moved to its place.
TEST(Worksheet, TableRowsAreTheChainsValues) {
    const TChartData chart = Chart(40, "0.15");
    const TEvaluation e = Evaluate(chart);
    RecordingCanvas canvas(kSheetWidth, kSheetHeight);
    DrawWorksheet(canvas, chart, false, ',');
    const auto texts = Texts(canvas);
    RecordingCanvas blankCanvas(kSheetWidth, kSheetHeight);
    DrawWorksheet(blankCanvas, chart, true, ',');
    const auto blankTexts = Texts(blankCanvas);
    for (std::int32_t k = 0; k <= chart.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const std::string pmf = FormatProbabilityDecimals(e.pmf[i], 4, ',');
        const std::string cdf = FormatProbabilityDecimals(e.cdf[i], 4, ',');
        // The k of the table is the last drawing of its text (the chart's labels come first).
        std::pair<int, int> kAt{-1, -1};
        for (auto [it, end] = texts.equal_range(std::to_string(k)); it != end; ++it)
            if (it->second.second > kWorksheetChartTop + kWorksheetChartHeight)
                kAt = it->second;
        ASSERT_NE(kAt.first, -1) << k;
        bool pmfInRow = false, cdfInRow = false;
        for (auto [it, end] = texts.equal_range(pmf); it != end; ++it)
            pmfInRow |= it->second.second == kAt.second && it->second.first > kAt.first;
        for (auto [it, end] = texts.equal_range(cdf); it != end; ++it)
            cdfInRow |= it->second.second == kAt.second && it->second.first > kAt.first;
        EXPECT_TRUE(pmfInRow && cdfInRow) << k << " " << pmf << " " << cdf;
    }
    // Below the chart the blank page has the heads and the k, no value.
    for (const auto& [text, at] : blankTexts) {
        if (at.second > kWorksheetChartTop + kWorksheetChartHeight) {
            EXPECT_TRUE(text == "k" || text == "P(X = k)" || text == "P(X ≤ k)" ||
                        text.find_first_not_of("0123456789") == std::string::npos)
                << text;
        }
    }

    RecordingCanvas alone(kWorksheetChartWidth, kWorksheetChartHeight);
    ClearChart(alone);
    DrawChart(alone, chart.n, chart.table);
    std::vector<std::string> moved;
    for (const std::string& op : alone.ops)
        moved.push_back(Moved(op, kSheetMargin, kWorksheetChartTop));
    EXPECT_NE(std::search(canvas.ops.begin(), canvas.ops.end(), moved.begin(), moved.end()),
              canvas.ops.end());
}
