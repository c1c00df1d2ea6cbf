#include "web/webchart.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Kind = TCanvasOp::Kind;

// A message as (dialog?, heading, text).
using Message = std::tuple<bool, std::string, std::string>;

std::vector<Message> Messages(const TWebDrawing& drawing) {
    std::vector<Message> messages;
    for (const TWebMessage& message : drawing.messages)
        messages.emplace_back(message.dialog, message.heading, message.text);
    return messages;
}

const Message kN{true, "FEHLER: Falscher n-Bereich",
                 "Der Datenbereich von n muss zwischen 3 und 100 liegen!"};
const Message kP{true, "FEHLER: Falscher p-Bereich",
                 "Der Datenbereich von p muss zwischen 0,01 und 1 liegen!"};
Message Box(std::string text) {
    return {false, "", std::move(text)};
}

// The dialogs of the refused values in the draw command's order, then the error box of a
// text that does not convert; a chart only for an accepted pair.
TEST(WebChart, DrawsOnlyAcceptedPairsAndReportsInTheWindowsOrder) {
    const struct {
        const char *n, *p;
        char separator;
        bool drawn;
        std::vector<Message> messages;
    } cases[] = {
        {"10", "0,5", ',', true, {}},
        {"10", "0.5", '.', true, {}},
        {"2", "0,5", ',', false, {kN}},
        {"101", "1", ',', false, {kN, kP}},
        {"x", "1", ',', false, {Box("'x' ist kein gültiger Integerwert.")}},
        {"200", "y", ',', false, {kN, Box("'y' ist kein gültiger Gleitkommawert.")}},
        {"10", "0.5", ',', false, {Box("'0.5' ist kein gültiger Gleitkommawert.")}},
        {"2", "1e39", ',', false, {kN, Box("Überlauf bei Gleitkomma-Operation.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.n) + " / " + c.p);
        TWebChart chart;
        const TWebDrawing drawing = chart.Draw(c.n, c.p, c.separator);
        EXPECT_EQ(Messages(drawing), c.messages);
        EXPECT_EQ(drawing.drawn, c.drawn);
        EXPECT_EQ(!drawing.ops.empty(), c.drawn);
        EXPECT_EQ(chart.Shown().has_value(), c.drawn);
    }
}

TEST(WebChart, ARefusedValueKeepsTheChartAndItsTexts) {
    TWebChart chart;
    const TWebDrawing first = chart.Draw("10", "0,5", ',');
    const TWebDrawing refused = chart.Draw("10", "1", ',');
    EXPECT_FALSE(refused.drawn);
    EXPECT_TRUE(refused.ops.empty());
    EXPECT_EQ(refused.description.name, "Stabdiagramm der Binomialverteilung B(10; 0,5)");
    EXPECT_EQ(refused.description.description, first.description.description);
    ASSERT_TRUE(chart.Shown());
    EXPECT_EQ(chart.Shown()->n, 10);
}

// The recording holds the whole drawing on the chart area's size: the white canvas first,
// the labels with the separator in force, and the pen left black and 1 wide.
TEST(WebChart, RecordsTheWholeDrawing) {
    TWebChart chart;
    const std::vector<TCanvasOp> ops = chart.Draw("10", "0.5", '.').ops;
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0].kind, Kind::kPenColor);
    EXPECT_EQ(ops[0].a, clWhite);
    EXPECT_EQ(ops[1].kind, Kind::kRectangle);
    EXPECT_EQ(std::tie(ops[1].a, ops[1].b, ops[1].c, ops[1].d),
              std::make_tuple(std::int64_t{0}, std::int64_t{0}, std::int64_t{kChartWidth},
                              std::int64_t{kChartHeight}));
    std::vector<std::string> texts;
    int bars = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == Kind::kTextOut)
            texts.push_back(ops[i].text);
        if (ops[i].kind == Kind::kPenColor && ops[i].a == clRed)
            ++bars;
    }
    EXPECT_EQ(bars, 11);
    ASSERT_EQ(texts.size(), 21u);  // ten value labels, eleven counts
    EXPECT_EQ(texts.front(), "0.02");
    EXPECT_EQ(texts.back(), "10");
    EXPECT_EQ(ops[ops.size() - 2].kind, Kind::kPenColor);
    EXPECT_EQ(ops[ops.size() - 2].a, clBlack);
    EXPECT_EQ(ops.back().kind, Kind::kPenWidth);
    EXPECT_EQ(ops.back().a, 1);
}

TEST(WebChart, EvaluationTextsFollowTheSeparator) {
    TWebChart chart;
    EXPECT_EQ(chart.Summary(4, ','), "");
    EXPECT_EQ(chart.Description(',').name, "Stabdiagramm");
    chart.Draw("10", "0,5", ',');
    EXPECT_EQ(chart.Description('.').name, "Stabdiagramm der Binomialverteilung B(10; 0.5)");
    EXPECT_EQ(chart.Summary(4, ',').substr(0, 30), "Binomialverteilung B(10; 0,5)\n");
    const std::string table = chart.Table(4, ',');
    EXPECT_EQ(table.substr(0, table.find('\n', table.find('\n') + 1) + 1),
              "k\tP(X = k)\tP(X ≤ k)\tP(X ≥ k)\n0\t0,0010\t0,0010\t1,0000\n");
    EXPECT_EQ(chart.Values(',').substr(0, 18), "k\tP(X = k)\n0\t0,000");
}

}  // namespace
