#include "web/webchart.h"

#include "chart/questionchart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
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

// The pixels each red bar of the recording covers: its 3-pixel pen band from (x, y0) to
// (x, y1), both end points included, as the bitmap canvas draws it.
std::vector<TBarRect> RecordedBars(const std::vector<TCanvasOp>& ops) {
    std::vector<TBarRect> bars;
    std::int64_t color = 0, width = 1, x = 0, y = 0;
    for (const TCanvasOp& op : ops) {
        if (op.kind == Kind::kPenColor)
            color = op.a;
        else if (op.kind == Kind::kPenWidth)
            width = op.a;
        else if (op.kind == Kind::kMoveTo)
            std::tie(x, y) = std::tie(op.a, op.b);
        if (op.kind != Kind::kLineTo)
            continue;
        if (color == clRed) {
            EXPECT_EQ(op.a, x);
            const auto before = (width - 1) / 2;
            bars.push_back({static_cast<std::int32_t>(x - before),
                            static_cast<std::int32_t>(std::min(y, op.b)),
                            static_cast<std::int32_t>(x - before + width),
                            static_cast<std::int32_t>(std::max(y, op.b) + 1)});
        }
        std::tie(x, y) = std::tie(op.a, op.b);
    }
    return bars;
}

// The marks of the interval cover exactly the pixels the drawing gave its bars, for a chart
// whose bars are all drawn as lines and for one whose smallest bars have no height.
TEST(WebChart, TheIntervalMarksExactlyTheDrawnBars) {
    for (const auto& [n, p] : {std::pair{"10", "0,2"}, std::pair{"100", "0,5"}, std::pair{"3", "0,02"}}) {
        SCOPED_TRACE(std::string(n) + " / " + p);
        TWebChart chart;
        const std::vector<TBarRect> drawn = RecordedBars(chart.Draw(n, p, ',').ops);
        const std::string last = std::to_string(drawn.size() - 1);
        EXPECT_TRUE(chart.MarkedBars().empty()) << "no interval yet";
        ASSERT_EQ(chart.ReadInterval("0", last), "");
        const std::vector<TBarRect> marked = chart.MarkedBars();
        ASSERT_EQ(marked.size(), drawn.size());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(std::tie(marked[k].left, marked[k].top, marked[k].right, marked[k].bottom),
                      std::tie(drawn[k].left, drawn[k].top, drawn[k].right, drawn[k].bottom))
                << "k = " << k;
        }
    }
}

// The fields keep their last good values from one chart to the next, as the desktop
// window's do: an interval beyond a new chart's n goes, α stays.
TEST(WebChart, TheAuswertungsFieldsLiveAcrossCharts) {
    TWebChart chart;
    EXPECT_FALSE(chart.Texts(4, ',').has_value());
    chart.Draw("10", "0,2", ',');
    EXPECT_EQ(chart.ReadInterval("1", "3"), "");
    EXPECT_TRUE(chart.ReadAlpha("0,1", ',').accepted);
    EXPECT_EQ(
        chart.ReadAlpha("0.1", ',').message,
        "Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt weiter α = 0,1.");
    EXPECT_EQ(chart.Texts(4, ',')->interval, "P(1 ≤ X ≤ 3) = 0,7718");
    EXPECT_EQ(chart.MarkedBars().size(), 3u);
    chart.Draw("20", "0,2", ',');
    EXPECT_EQ(chart.ReadInterval("1", "3"), "");
    EXPECT_EQ(chart.Texts(6, ',')->interval, "P(1 ≤ X ≤ 3) = 0,399920") << "read against the new chart";
    chart.Draw("3", "0,5", ',');
    EXPECT_EQ(chart.ReadInterval("1", "30"),
              "b muss eine ganze Zahl von 0 bis 3 sein. Es gilt weiter das Intervall {1; …; 3}.");
    EXPECT_EQ(chart.Alpha(), 0.1_ext);

    // The tooltip of the bar under a point and of the bar of k are the same text.
    const std::optional<TBarRect> bar = chart.Bar(2);
    ASSERT_TRUE(bar);
    const std::int32_t x = bar->left + 1, y = bar->bottom - 1;
    EXPECT_EQ(chart.BarAtPoint(x, y), 2);
    EXPECT_EQ(chart.ToolTipAt(x, y, ','), chart.BarToolTip(2, ','));
    EXPECT_EQ(chart.BarToolTip(2, ','), "k = 2: P(X = 2) = 0,3750 · P(X ≤ 2) = 0,8750");
    EXPECT_EQ(chart.BarToolTip(4, ','), "");
    EXPECT_EQ(chart.ToolTipAt(x, 5, ','), "");
}

// The Tafelansicht's recorded drawing is the desktop's: the distribution's columns where
// the geometry puts them, the heading at the top centre, and the overlays' operations.
TEST(WebBoard, RecordsTheDrawingWhereTheGeometryPutsIt) {
    const struct {
        TBoardKind kind;
        const char *n, *p;
        double width, height;
    } kCases[] = {
        {TBoardKind::Stabdiagramm, "10", "0,5", 800, 450},
        {TBoardKind::Histogramm, "100", "0,4", 1920, 1080},
        {TBoardKind::Histogramm, "3", "0,99", 320, 240},
    };
    for (const auto& c : kCases) {
        TWebChart chart;
        chart.Draw(c.n, c.p, ',');
        TWebBoard board;
        board.Follow(*chart.Shown(), ',');
        board.SetKind(c.kind);
        const std::vector<TFigureOp> ops = board.Draw(c.width, c.height, ',');
        const TBoardView view = board.View();
        const TBoardLayout layout = BoardLayout(*board.Shown(), view, c.width, c.height);
        const std::vector<TEvaluation> series = BoardSeries(*board.Shown(), view);
        const std::vector<TBoardRect> columns = BoardColumns(layout, view, series, 0);
        const TColor bars = BoardColors(view.theme).series[0];
        std::vector<TBoardRect> drawn;
        for (const TFigureOp& op : ops)
            if (op.kind == TFigureOp::Kind::kFillRect && op.fill.color == bars)
                drawn.push_back({op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y});
        ASSERT_EQ(drawn.size(), columns.size()) << c.n;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            EXPECT_DOUBLE_EQ(drawn[k].x, columns[k].x) << k;
            EXPECT_DOUBLE_EQ(drawn[k].height, columns[k].height) << k;
        }
        ASSERT_EQ(ops.front().kind, TFigureOp::Kind::kFillRect);
        EXPECT_EQ(ops.front().points[1], (TFigurePoint{c.width, c.height})) << "the background first";
        const auto heading = std::find_if(
            ops.begin(), ops.end(), [](const TFigureOp& op) { return op.kind == TFigureOp::Kind::kText; });
        ASSERT_NE(heading, ops.end());
        EXPECT_EQ(heading->text, std::string("B(") + c.n + "; " + c.p + ")");
        EXPECT_EQ(heading->points[0], (TFigurePoint{c.width / 2, 0.5 * layout.labelPixels}));
        EXPECT_EQ(heading->textStyle.anchor, TFigureAnchor::TopCenter);
        EXPECT_TRUE(heading->textStyle.bold);
    }
}

// The sliders move the view's own chart, and the texts follow it; the main view's chart
// stays. The coarse step puts p on its multiples; a fixed value axis stays where it was.
TEST(WebBoard, SlidersStepsAndTheFixedAxisChangeOnlyTheView) {
    TWebChart chart;
    chart.Draw("10", "0,5", ',');
    TWebBoard board;
    EXPECT_EQ(board.Title(','), "Tafelansicht");
    EXPECT_TRUE(board.Draw(800, 450, ',').empty());
    board.Follow(*chart.Shown(), ',');
    EXPECT_EQ(board.Title(','), "Tafelansicht: B(10; 0,5)");
    EXPECT_EQ(board.Description(',').name, "Stabdiagramm der Binomialverteilung B(10; 0,5)");
    board.SetSliders(40, 23, ',');
    EXPECT_EQ(board.Title(','), "Tafelansicht: B(40; 0,23)");
    EXPECT_EQ(board.NText(), "n = 40");
    EXPECT_EQ(board.PText('.'), "p = 0.23");
    EXPECT_EQ(chart.Shown()->n, 10);
    board.SetStep(kBoardCoarseStep, ',');
    EXPECT_EQ(board.Hundredths(), 25);
    EXPECT_EQ(board.Title(','), "Tafelansicht: B(40; 0,25)");
    board.SetSliders(200, 0, ',');
    EXPECT_EQ(board.N(), kBoardMaxN);
    EXPECT_EQ(board.Hundredths(), kBoardMinHundredths);

    board.SetKind(TBoardKind::Histogramm);
    board.SetSliders(20, 50, ',');
    board.SetFixedAxis(true);
    const double top = BoardLayout(*board.Shown(), board.View(), 800, 450).valueTop;
    board.SetSliders(80, 50, ',');
    EXPECT_EQ(BoardLayout(*board.Shown(), board.View(), 800, 450).valueTop, top);
    EXPECT_NE(board.Description(',').description.find("Die Wertachse reicht fest bis"), std::string::npos);
    board.SetFixedAxis(false);
    EXPECT_LT(BoardLayout(*board.Shown(), board.View(), 800, 450).valueTop, top);
}

// The Auswertung's interval becomes the mark with the panel of the normal approximations;
// the fields' messages are the desktop window's.
TEST(WebBoard, TheMarkGivesThePanelAndTheFieldsSayWhyNot) {
    TWebChart chart;
    chart.Draw("100", "0,4", ',');
    chart.ReadInterval("35", "45");
    TWebBoard board;
    board.Follow(*chart.Shown(), ',');
    EXPECT_TRUE(board.Panel(',').empty());
    board.SetMarked(chart.Interval(), ',');
    EXPECT_EQ(board.Fields().from, "35");
    EXPECT_EQ(board.Fields().to, "45");
    EXPECT_EQ(board.Panel(','),
              (std::vector<std::string>{"P(35 ≤ X ≤ 45) = 0,7386 (exakt)",
                                        "Normalnäherung mit Stetigkeitskorrektur: 0,7384",
                                        "Normalnäherung ohne Stetigkeitskorrektur: 0,6926"}));
    board.SetSliders(10, 40, ',');
    EXPECT_EQ(board.Messages(),
              (std::vector<std::string>{"Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = 10."}));
    EXPECT_TRUE(board.Panel(',').empty());
    board.SetFields({"2", "4", "20", "0.3", "", ""}, ',');
    EXPECT_EQ(board.Messages(),
              (std::vector<std::string>{"Vergleich: '0.3' ist kein gültiger Gleitkommawert."}));
    EXPECT_EQ(board.Panel(',').size(), 4u) << "with the note that σ ≤ 3";
    board.SetFields({"2", "4", "20", "0.3", "", ""}, '.');
    EXPECT_TRUE(board.Messages().empty());
    EXPECT_EQ(board.View().further.size(), 1u);
    board.SetMarked(std::nullopt, ',');
    EXPECT_TRUE(board.View().marked.empty());
}

// A two-sided rejection region is marked whole, with its parts and their total in the panel
// and the fields empty, until the range's fields are edited; the other fields keep it.
TEST(WebBoard, ARejectionRegionIsMarkedUntilTheRangeIsEdited) {
    TWebChart chart;
    chart.Draw("100", "0,5", ',');
    TWebBoard board;
    board.Follow(*chart.Shown(), ',');
    board.SetMarkedRegion({{0, 39}, {61, 100}}, ',');
    EXPECT_EQ(board.Fields().from, "");
    EXPECT_EQ(board.View().marked.size(), 2u);
    const std::vector<std::string> panel = board.Panel(',');
    ASSERT_EQ(panel.size(), 5u);
    EXPECT_EQ(panel[2], "P(X ≤ 39) + P(X ≥ 61) = 0,0352 (exakt)");
    board.SetFields({"", "", "50", "0,5", "", ""}, ',');
    EXPECT_EQ(board.View().marked.size(), 2u) << "a further distribution keeps the region";
    board.SetFields({"45", "", "50", "0,5", "", ""}, ',');
    EXPECT_TRUE(board.View().marked.empty()) << "an edited range replaces it";
    board.SetMarkedRegion({{59, 100}}, ',');
    EXPECT_EQ(board.Fields().from, "59");
    EXPECT_EQ(board.Fields().to, "100");
}

}  // namespace

namespace {

bool HasPen(const std::vector<TCanvasOp>& ops, TColor color) {
    return std::any_of(ops.begin(), ops.end(), [color](const TCanvasOp& op) {
        return op.kind == Kind::kPenColor && op.a == static_cast<std::int64_t>(color);
    });
}

TWebTestFields TestFields(std::string n, std::string p0, std::string alpha, std::string p1, std::string k) {
    TWebTestFields fields;
    fields.n = std::move(n);
    fields.p0 = std::move(p0);
    fields.alpha = std::move(alpha);
    fields.p1 = std::move(p1);
    fields.k = std::move(k);
    return fields;
}

}  // namespace

// The test of B(20; 0,5) at 5 %, left-sided, against p₁ = 0,3 (the exporter's --p1 gives
// β = 0,5836): the rule in words, α and β, the decision for k, the rejection region's bars
// in their own colour and those of B(n; p₁) only when asked for.
TEST(WebHypothesisTest, ShowsTheTestOfTheFieldsWithItsCharts) {
    TWebHypothesisTest test;
    TWebTestFields fields = TestFields("20", "0,5", "0,05", "0,3", "4");
    const TWebTestView view = test.Read(fields, ',');
    EXPECT_EQ(view.nMessage + view.p0Message + view.alphaMessage + view.p1Message + view.kMessage, "");
    EXPECT_EQ(view.hypotheses, "H0: p = 0,5 gegen H1: p < 0,5");
    EXPECT_EQ(view.rule,
              "Ablehnungsbereich {0; …; 5}: Wenn höchstens 5 Treffer eintreten, wird H0 abgelehnt.");
    EXPECT_EQ(view.acceptance, "Annahmebereich {6; …; 20}");
    EXPECT_EQ(view.firstKind, "Fehler 1. Art: α = P(X ≤ 5) = 0,0207 (Signifikanzniveau 0,05)");
    EXPECT_EQ(view.secondKind, "Fehler 2. Art für p₁ = 0,3: β = P(X ≥ 6) = 0,5836; Güte 1 − β = 0,4164");
    EXPECT_EQ(view.decision, "k = 4 liegt im Ablehnungsbereich: H0 wird abgelehnt.");
    EXPECT_EQ(view.distributionCaption, "B(20; 0,5), Ablehnungsbereich blau gestreift");
    EXPECT_EQ(view.curveName, "Operationscharakteristik");
    EXPECT_TRUE(HasPen(view.distributionOps, kRejectionColor));
    EXPECT_FALSE(HasPen(view.distributionOps, kBetaColor));
    EXPECT_TRUE(HasPen(view.curveOps, kBetaColor));  // the point of p₁

    fields.showAlternative = true;
    fields.power = true;
    fields.side = TTestSide::kTwoSided;
    fields.k = "";
    const TWebTestView both = test.Read(fields, ',');
    EXPECT_TRUE(HasPen(both.distributionOps, kBetaColor));
    EXPECT_EQ(both.curveName, "Gütefunktion");
    EXPECT_EQ(both.decision, "Für die Entscheidung die beobachtete Trefferzahl k eingeben.");
    EXPECT_EQ(both.hypotheses, "H0: p = 0,5 gegen H1: p ≠ 0,5");
}

// Refused texts keep the values left in the fields, not a keystroke's prefix, and the results
// stay those of them and say so; a k beyond a smaller n is dropped. The fields' texts follow
// a new separator.
TEST(WebHypothesisTest, ARefusedFieldKeepsItsLastGoodValue) {
    TWebHypothesisTest test;
    test.Read(TestFields("30", "0,4", "0,1", "0,2", "25"), ',');
    test.Leave();
    test.Read(TestFields("100", "0,4", "0,1", "0,2", "25"), ',');
    const TWebTestView view = test.Read(TestFields("1001", "0.4", "1", "x", "25"), ',');
    EXPECT_EQ(view.kept,
              "Die Ergebnisse gelten für die zuletzt gültigen Werte n = 30, p₀ = 0,4, α = 0,1 und p₁ = 0,2.");
    EXPECT_EQ(view.nMessage, "n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 30.");
    EXPECT_EQ(
        view.p0Message,
        "Falsches Dezimaltrennzeichen: p₀ wird mit „,“ geschrieben (etwa 0,5). Es gilt weiter p₀ = 0,4.");
    EXPECT_EQ(view.alphaMessage,
              "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,1.");
    EXPECT_EQ(view.p1Message,
              "p₁ muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,4). Es gilt weiter p₁ = 0,2.");
    EXPECT_EQ(view.kMessage, "");
    EXPECT_EQ(view.hypotheses, "H0: p = 0,4 gegen H1: p < 0,4");
    EXPECT_EQ(test.N(), 30);
    const TWebTestView smaller = test.Read(TestFields("20", "0,4", "0,1", "0,2", "25"), ',');
    EXPECT_EQ(smaller.kept, "");
    EXPECT_EQ(smaller.kMessage, "k muss eine ganze Zahl von 0 bis 20 sein. Es ist kein k gewählt.");
    EXPECT_EQ(smaller.decision, "Für die Entscheidung die beobachtete Trefferzahl k eingeben.");
    EXPECT_EQ(test.P0Text('.'), "0.4");
    EXPECT_EQ(test.AlphaText('.'), "0.1");
    EXPECT_EQ(test.P1Text(','), "0,2");
    EXPECT_EQ(test.NText(), "20");
}

namespace {

TWebQuestionFields Question(TWebQuestion question, std::string first, std::string second, std::string third,
                            std::int32_t choice = 0) {
    TWebQuestionFields fields;
    fields.question = question;
    fields.first = std::move(first);
    fields.second = std::move(second);
    fields.third = std::move(third);
    fields.choice = choice;
    return fields;
}

}  // namespace

// The three questions with the answers the exporter gives (Dreimal-mindestens: n = 22 for
// p = 0,1 and q = 0,9; the smallest k with P(X ≤ k) ≥ 0,9 for B(20; 0,5) is 13), each chart
// with its caption and the threshold's label.
TEST(WebInverse, AnswersEachQuestionWithItsChart) {
    TWebInverse inverse;
    const TWebQuestionView n = inverse.Read(Question(TWebQuestion::kN, "0,1", "1", "0,9"), ',');
    EXPECT_EQ(n.answer.rfind("Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 22; ", 0), 0u) << n.answer;
    const TWebThresholdChart chart = inverse.Chart(TWebQuestion::kN, ',');
    EXPECT_EQ(chart.caption, "P(X ≥ 1) ≥ 0,9 über n, Schwelle q gestrichelt, Antwort markiert");
    EXPECT_EQ(chart.description, "P(X ≥ 1) ≥ 0,9 über n");
    EXPECT_TRUE(std::any_of(chart.ops.begin(), chart.ops.end(), [](const TCanvasOp& op) {
        return op.kind == Kind::kTextOut && op.text == "q=0,9";
    }));
    EXPECT_TRUE(HasPen(chart.ops, kThresholdColor));

    const TWebQuestionView k = inverse.Read(Question(TWebQuestion::kK, "20", "0,5", "0,9"), ',');
    EXPECT_EQ(k.answer.rfind("Kleinstes k mit P(X ≤ k) ≥ 0,9: k = 13; ", 0), 0u) << k.answer;
    EXPECT_EQ(inverse.Chart(TWebQuestion::kK, ',').description, "P(X ≤ k) über k");
    const TWebQuestionView largest = inverse.Read(Question(TWebQuestion::kK, "20", "0,5", "0,9", 1), ',');
    EXPECT_EQ(largest.answer.rfind("Größtes k mit P(X ≥ k) ≥ 0,9: k = 7; ", 0), 0u) << largest.answer;

    const TWebQuestionView p = inverse.Read(Question(TWebQuestion::kP, "10", "1", "0,9"), ',');
    EXPECT_EQ(p.answer.rfind("P(X ≥ 1) ≥ 0,9 ab p = 0,2057 (auf 4 Dezimalen aufgerundet", 0), 0u) << p.answer;
    EXPECT_EQ(inverse.Chart(TWebQuestion::kP, ',').description, "P(X ≥ 1) ≥ 0,9 über p, n = 10");
}

// Each question keeps its own last good values; a k kept beyond a smaller n is brought
// into the range, and the fields' texts follow the separator.
TEST(WebInverse, EachQuestionKeepsItsLastGoodValues) {
    TWebInverse inverse;
    inverse.Read(Question(TWebQuestion::kP, "10", "8", "0,5"), ',');
    inverse.Leave(TWebQuestion::kP);
    const TWebQuestionView view = inverse.Read(Question(TWebQuestion::kP, "5", "x", "1,5"), ',');
    EXPECT_EQ(view.messages[0], "");
    EXPECT_EQ(view.messages[1], "k muss eine ganze Zahl von 0 bis 5 sein. Es gilt weiter k = 5.");
    EXPECT_EQ(view.messages[2],
              "q muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,9). Es gilt weiter q = 0,5.");
    EXPECT_EQ(view.kept, "Die Ergebnisse gelten für die zuletzt gültigen Werte k = 5 und q = 0,5.");
    EXPECT_EQ(inverse.FieldTexts(TWebQuestion::kP, '.'), (std::vector<std::string>{"5", "5", "0.5"}));
    // The other questions are untouched.
    EXPECT_EQ(inverse.FieldTexts(TWebQuestion::kN, ','), (std::vector<std::string>{"0,1", "1", "0,9"}));
    EXPECT_EQ(inverse.FieldTexts(TWebQuestion::kK, '.'), (std::vector<std::string>{"20", "0.5", "0.9"}));
    const TWebQuestionView p = inverse.Read(Question(TWebQuestion::kK, "20", "0.5", "0,9"), ',');
    EXPECT_EQ(p.messages[1],
              "Falsches Dezimaltrennzeichen: p wird mit „,“ geschrieben (etwa 0,1). Es gilt weiter p = 0,5.");
}

// The hits against the trials: a point after each of the first 100 runs, then every
// fiftieth part more, whatever parts the runs come in, the Galton board's runs among them;
// the runs so far are the last point.
TEST(WebSimulation, HitPointsDoNotDependOnTheParts) {
    TWebChart chart;
    chart.Draw("20", "0,3", ',');
    TWebSimulation once, parts;
    ASSERT_EQ(once.Start(*chart.Shown(), "42"), "");
    ASSERT_EQ(parts.Start(*chart.Shown(), " 42 "), "");
    EXPECT_FALSE(parts.SeedPicked());
    once.Run(1234);
    std::vector<bool> trials;
    parts.Run(99);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(parts.RunTrials(trials));
    parts.Run(98);
    parts.Run(1034);
    const std::vector<TWebHitPoint> a = once.HitPoints(), b = parts.HitPoints();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].trials, b[i].trials) << i;
        EXPECT_EQ(a[i].hits, b[i].hits) << i;
    }
    // 100 points, then at 102, 104, 106, 108, 110, 112, … each 1/50 more, and 1234 last.
    EXPECT_EQ(a[99].trials, 100u * 20);
    EXPECT_EQ(a[100].trials, 102u * 20);
    EXPECT_EQ(a[104].trials, 110u * 20);
    EXPECT_EQ(a.back().trials, 1234u * 20);
    EXPECT_EQ(a.back().hits, once.Runs().hits());
}

// No run beyond the largest number; a seed that does not read leaves the runs as they are.
TEST(WebSimulation, RunsStopAtTheLargestNumberAndABadSeedKeepsThem) {
    TWebChart chart;
    chart.Draw("3", "0,5", ',');
    TWebSimulation simulation;
    ASSERT_EQ(simulation.Start(*chart.Shown(), ""), "");
    EXPECT_TRUE(simulation.SeedPicked());
    EXPECT_EQ(simulation.Run(kMaxSimulationRuns - 1), kMaxSimulationRuns - 1);
    std::vector<bool> trials;
    EXPECT_EQ(simulation.RunTrials(trials).has_value(), true);
    EXPECT_EQ(simulation.Run(1), 0);
    EXPECT_FALSE(simulation.RunTrials(trials).has_value());
    EXPECT_LT(simulation.HitPoints().size(), 700u);
    for (const char* seed : {"-1", "18446744073709551616", "1.5", "x"}) {
        EXPECT_EQ(simulation.Start(*chart.Shown(), seed), kSeedMessage) << seed;
        EXPECT_EQ(simulation.Runs().runs(), kMaxSimulationRuns) << seed;
    }
}
