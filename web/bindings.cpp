// The chart library for the page: one object of the main view's state, whose results come
// as plain JavaScript objects and arrays. Strings cross as UTF-8.
#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "web/webchart.h"

#include "platform/runtime/devicepixels.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "chart/cumulativetables.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "chart/simulationtext.h"
#include "chart/worksheet.h"

using emscripten::val;

namespace {

// The separator the page passes, as text ("," or "."); anything else is read as ".".
char Separator(const std::string& text) {
    return text.size() == 1 ? text[0] : '.';
}

val DescriptionValue(const TChartDescription& description) {
    val result = val::object();
    result.set("name", description.name);
    result.set("description", description.description);
    return result;
}

// The operations as the page's arrays: each its name, then its numbers, and for a text its
// text and its advance in the page's font. Made in JavaScript in one call from the numbers
// and the texts laid out in memory, as a call into JavaScript per element would cost the
// redrawing several times over.
// clang-format off
EM_JS(emscripten::EM_VAL, StabplotOps, (const double* numbers, int count, const char* texts), {
    const names = [ 'penColor', 'penWidth', 'moveTo', 'lineTo', 'rectangle', 'textOut' ];
    const arity = [ 1, 1, 2, 2, 4, 2 ];
    const strings = UTF8ToString(texts).split('\n');
    const ops = [];
    let at = numbers >> 3, text = 0;
    for (let i = 0; i < count; ++i) {
        const kind = HEAPF64[at++];
        const op = [names[kind]];
        for (let k = 0; k < arity[kind]; ++k)
            op.push(HEAPF64[at++]);
        if (kind == 5)
            op.push(strings[text++], HEAPF64[at++]);
        ops.push(op);
    }
    return Emval.toHandle(ops);
});
// clang-format on

val OpsValue(const std::vector<TCanvasOp>& ops) {
    std::vector<double> numbers;
    numbers.reserve(ops.size() * 3);
    std::string texts;
    int textCount = 0;
    for (const TCanvasOp& op : ops) {
        numbers.push_back(static_cast<double>(op.kind));
        const auto push = [&numbers](std::int64_t value) { numbers.push_back(static_cast<double>(value)); };
        switch (op.kind) {
            case TCanvasOp::Kind::kPenColor:
            case TCanvasOp::Kind::kPenWidth:
                push(op.a);
                break;
            case TCanvasOp::Kind::kMoveTo:
            case TCanvasOp::Kind::kLineTo:
                push(op.a);
                push(op.b);
                break;
            case TCanvasOp::Kind::kRectangle:
                push(op.a);
                push(op.b);
                push(op.c);
                push(op.d);
                break;
            case TCanvasOp::Kind::kTextOut:
                // A text of the chart is one line, so a line break divides them.
                push(op.a);
                push(op.b);
                push(op.c);
                if (textCount++ > 0)
                    texts += '\n';
                texts += op.text;
                break;
        }
    }
    return val::take_ownership(StabplotOps(numbers.data(), static_cast<int>(ops.size()), texts.c_str()));
}

// The figure's operations as the page's arrays, made in one call as the chart's are:
//   ['rect', x, y, width, height, colour, fill, spacing, lineWidth]
//   ['polygon', points, colour, fill, spacing, lineWidth]
//   ['polyline', points, colour, width, dash]
//   ['dot', x, y, radius, colour]
//   ['text', x, y, text, pixels, bold, colour, anchor]
// points a Float64Array of x and y in turn; fill, dash and anchor the numbers of
// TFigureFill, TFigureDash and TFigureAnchor; colours 0x00BBGGRR.
// clang-format off
EM_JS(emscripten::EM_VAL, StabplotFigureOps, (const double* numbers, int count, const char* texts), {
    const strings = UTF8ToString(texts).split('\n');
    const ops = [];
    let at = numbers >> 3, text = 0;
    const next = () => HEAPF64[at++];
    const points = () => {
        const length = 2 * next();
        const result = HEAPF64.slice(at, at + length);
        at += length;
        return result;
    };
    for (let i = 0; i < count; ++i) {
        switch (next()) {
            case 0: ops.push(['rect', next(), next(), next(), next(), next(), next(), next(), next()]); break;
            case 1: ops.push(['polygon', points(), next(), next(), next(), next()]); break;
            case 2: ops.push(['polyline', points(), next(), next(), next()]); break;
            case 3: ops.push(['dot', next(), next(), next(), next()]); break;
            default: ops.push(['text', next(), next(), strings[text++], next(), next() !== 0, next(), next()]); break;
        }
    }
    return Emval.toHandle(ops);
});
// clang-format on

val FigureOpsValue(const std::vector<TFigureOp>& ops) {
    std::vector<double> numbers;
    std::string texts;
    int textCount = 0;
    for (const TFigureOp& op : ops) {
        numbers.push_back(static_cast<double>(op.kind));
        const auto fill = [&numbers](const TFigureFillStyle& style) {
            numbers.insert(numbers.end(), {static_cast<double>(style.color), static_cast<double>(style.fill),
                                           style.spacing, style.lineWidth});
        };
        const auto points = [&numbers](const std::vector<TFigurePoint>& list) {
            numbers.push_back(static_cast<double>(list.size()));
            for (const TFigurePoint& point : list)
                numbers.insert(numbers.end(), {point.x, point.y});
        };
        switch (op.kind) {
            case TFigureOp::Kind::kFillRect:
                numbers.insert(numbers.end(),
                               {op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y});
                fill(op.fill);
                break;
            case TFigureOp::Kind::kFillPolygon:
                points(op.points);
                fill(op.fill);
                break;
            case TFigureOp::Kind::kPolyline:
                points(op.points);
                numbers.insert(numbers.end(), {static_cast<double>(op.stroke.color), op.stroke.width,
                                               static_cast<double>(op.stroke.dash)});
                break;
            case TFigureOp::Kind::kDot:
                numbers.insert(numbers.end(), {op.points[0].x, op.points[0].y, op.points[1].x,
                                               static_cast<double>(op.fill.color)});
                break;
            case TFigureOp::Kind::kText:
                // A text of the drawing is one line, so a line break divides them.
                numbers.insert(
                    numbers.end(),
                    {op.points[0].x, op.points[0].y, op.textStyle.pixels, op.textStyle.bold ? 1.0 : 0.0,
                     static_cast<double>(op.textStyle.color), static_cast<double>(op.textStyle.anchor)});
                if (textCount++ > 0)
                    texts += '\n';
                texts += op.text;
                break;
        }
    }
    return val::take_ownership(
        StabplotFigureOps(numbers.data(), static_cast<int>(ops.size()), texts.c_str()));
}

val StringsValue(const std::vector<std::string>& lines) {
    val result = val::array();
    for (const std::string& line : lines)
        result.call<void>("push", line);
    return result;
}

val RectValue(const TBarRect& bar) {
    val item = val::array();
    item.call<void>("push", bar.left, bar.top, bar.right, bar.bottom);
    return item;
}

// A printed page: { heading, ops }.
val SheetValue(const TWebSheet& sheet) {
    val result = val::object();
    result.set("heading", sheet.heading);
    result.set("ops", OpsValue(sheet.ops));
    return result;
}

// The worksheet: { heading, ops, name, description, chartOps }, chartOps the figure's
// operations (FigureOpsValue) of the chart in the Tafelansicht's view, or null where the
// page's own operations draw the Stabdiagramm.
val WorksheetValue(const TWebWorksheet& worksheet) {
    val result = SheetValue(worksheet.sheet);
    result.set("name", worksheet.chart.name);
    result.set("description", worksheet.chart.description);
    result.set("chartOps", worksheet.inView ? FigureOpsValue(worksheet.chartOps) : val::null());
    return result;
}

class Board;

class Chart {
public:
    // { messages: [{ kind: "dialog" | "box", heading, text }], drawn, ops, name, description }
    val draw(const std::string& n, const std::string& p, const std::string& separator) {
        const TWebDrawing drawing = chart_.Draw(n, p, Separator(separator));
        val messages = val::array();
        for (const TWebMessage& message : drawing.messages) {
            val item = val::object();
            item.set("kind", std::string(message.dialog ? "dialog" : "box"));
            item.set("heading", message.heading);
            item.set("text", message.text);
            messages.call<void>("push", item);
        }
        val result = DescriptionValue(drawing.description);
        result.set("messages", messages);
        result.set("drawn", drawing.drawn);
        result.set("ops", OpsValue(drawing.ops));
        return result;
    }
    val description(const std::string& separator) const {
        return DescriptionValue(chart_.Description(Separator(separator)));
    }
    bool hasChart() const { return chart_.Shown().has_value(); }
    std::string summary(int decimals, const std::string& separator) const {
        return chart_.Summary(decimals, Separator(separator));
    }
    std::string table(int decimals, const std::string& separator) const {
        return chart_.Table(decimals, Separator(separator));
    }
    std::string values(const std::string& separator) const { return chart_.Values(Separator(separator)); }
    std::string svg(const std::string& separator) const { return chart_.Svg(Separator(separator)); }

    // The Auswertung. readInterval gives the message beside a and b ("" where accepted);
    // readAlpha { accepted, message }; alphaText the α in effect as its field writes it.
    std::string readInterval(const std::string& a, const std::string& b) { return chart_.ReadInterval(a, b); }
    val readAlpha(const std::string& text, const std::string& separator) {
        const TAlphaReading reading = chart_.ReadAlpha(text, Separator(separator));
        val result = val::object();
        result.set("accepted", reading.accepted);
        result.set("message", reading.message);
        return result;
    }
    std::string alphaText(const std::string& separator) const {
        return AlphaFieldText(chart_.Alpha(), Separator(separator));
    }
    // { distribution, measures, mu, sigma, modes, laplace, interval, hasInterval,
    //   sigma: [[c, range, P] …], leftSided, rightSided, twoSided }, or null without a chart.
    val texts(int decimals, const std::string& separator) const {
        const std::optional<TEvaluationTexts> texts = chart_.Texts(decimals, Separator(separator));
        if (!texts)
            return val::null();
        val result = val::object();
        result.set("distribution", texts->distribution);
        result.set("measures", MeasuresLine(*texts));
        result.set("mu", texts->mu);
        result.set("sigma", texts->sigma);
        result.set("modes", texts->modes);
        result.set("laplace", texts->laplace);
        result.set("interval", texts->interval);
        result.set("hasInterval", chart_.Interval().has_value());
        val rows = val::array();
        for (const TSigmaRowTexts& row : texts->sigmaRows) {
            val item = val::array();
            item.call<void>("push", row.c, row.range, row.probability);
            rows.call<void>("push", item);
        }
        result.set("sigmaRows", rows);
        result.set("leftSided", texts->leftSided);
        result.set("rightSided", texts->rightSided);
        result.set("twoSided", texts->twoSided);
        return result;
    }
    // Each bar to mark as [left, top, right, bottom], right and bottom not included.
    val markedBars() const {
        val result = val::array();
        for (const TBarRect& bar : chart_.MarkedBars())
            result.call<void>("push", RectValue(bar));
        return result;
    }
    // The tooltip at a point of the chart area ("" outside the bars), the bar there (−1 for
    // none), and the tooltip and pixels of the bar of k (null for none).
    std::string toolTipAt(int x, int y, const std::string& separator) const {
        return chart_.ToolTipAt(x, y, Separator(separator));
    }
    int barAt(int x, int y) const { return chart_.BarAtPoint(x, y).value_or(-1); }
    std::string barToolTip(int k, const std::string& separator) const {
        return chart_.BarToolTip(k, Separator(separator));
    }
    val bar(int k) const {
        const std::optional<TBarRect> bar = chart_.Bar(k);
        return bar ? RectValue(*bar) : val::null();
    }
    int n() const { return chart_.Shown() ? chart_.Shown()->n : 0; }
    // n and p of the chart shown as the Hypothesentest's fields take them, or null.
    val testPreset(const std::string& separator) const {
        if (!chart_.Shown())
            return val::null();
        val result = val::object();
        result.set("n", std::to_string(chart_.Shown()->n));
        result.set("p", FormatSignificantPlain(Real6ToExtended(chart_.Shown()->p), Separator(separator)));
        return result;
    }

    // The worksheet of the chart shown (WorksheetValue), with the table's columns blank
    // where asked, its chart the Stabdiagramm or in the view of the Tafelansicht `board`;
    // null without a chart.
    val worksheet(bool blankColumns, const std::string& separator) const {
        if (!chart_.Shown())
            return val::null();
        return WorksheetValue(WebWorksheet(*chart_.Shown(), blankColumns, Separator(separator)));
    }
    val worksheetInView(const Board& board, bool blankColumns, const std::string& separator) const;

    const TWebChart& State() const { return chart_; }

private:
    TWebChart chart_;
};

class Test;

// The Tafelansicht: its own chart of the sliders' values, apart from the main view's.
class Board {
public:
    // The main view's chart shown (nothing without one), and its Auswertung's interval
    // marked where `withInterval`, or the mark emptied.
    void follow(const Chart& chart, const std::string& separator) {
        if (chart.State().Shown())
            board_.Follow(*chart.State().Shown(), Separator(separator));
    }
    void setMarked(const Chart& chart, bool withInterval, const std::string& separator) {
        board_.SetMarked(withInterval ? chart.State().Interval() : std::nullopt, Separator(separator));
    }
    // On opening: the rejection region of the Hypothesentest shown where it tests this very
    // chart, else the Auswertung's interval where `withInterval`, else nothing.
    void markOnOpening(const Chart& chart, bool withInterval, const std::string& separator) {
        MarkOnOpening(chart, withInterval, nullptr, separator);
    }
    void markTestOnOpening(const Chart& chart, bool withInterval, const Test& test,
                           const std::string& separator);
    void setSliders(int n, int hundredths, const std::string& separator) {
        board_.SetSliders(n, hundredths, Separator(separator));
    }
    void setStep(int step, const std::string& separator) { board_.SetStep(step, Separator(separator)); }
    void setFields(const std::string& from, const std::string& to, const std::string& n2,
                   const std::string& p2, const std::string& n3, const std::string& p3,
                   const std::string& separator) {
        board_.SetFields({from, to, n2, p2, n3, p3}, Separator(separator));
    }
    void setKind(int kind) { board_.SetKind(static_cast<TBoardKind>(std::clamp(kind, 0, 2))); }
    void setTheme(int theme) { board_.SetTheme(static_cast<TBoardTheme>(std::clamp(theme, 0, 2))); }
    void setNormalCurve(bool on) { board_.SetNormalCurve(on); }
    void setFixedAxis(bool on) { board_.SetFixedAxis(on); }
    // The drawing at width × height CSS pixels (FigureOpsValue).
    val draw(double width, double height, const std::string& separator) const {
        return FigureOpsValue(board_.Draw(width, height, Separator(separator)));
    }
    // Every text of the view and where its controls stand: { hasChart, title, name,
    // description, panel: [lines], messages: [lines], n, hundredths, step, nText, pText,
    // from, to }.
    val state(const std::string& separator) const {
        const char s = Separator(separator);
        const TChartDescription description = board_.Description(s);
        val result = DescriptionValue(description);
        result.set("hasChart", board_.Shown().has_value());
        result.set("title", board_.Title(s));
        result.set("panel", StringsValue(board_.Panel(s)));
        result.set("messages", StringsValue(board_.Messages()));
        result.set("n", board_.N());
        result.set("hundredths", board_.Hundredths());
        result.set("step", board_.Step());
        result.set("nText", board_.NText());
        result.set("pText", board_.PText(s));
        result.set("from", board_.Fields().from);
        result.set("to", board_.Fields().to);
        return result;
    }

    // Where the library's geometry puts the view at width × height: the plot area and the
    // scales, the distribution's columns or bars as [x, y, width, height], the steps of F
    // as x and y in turn, and the distribution's colour; null without a chart.
    val geometry(double width, double height) const {
        if (!board_.Shown())
            return val::null();
        const TBoardView view = board_.View();
        const TBoardLayout l = BoardLayout(*board_.Shown(), view, width, height);
        const std::vector<TEvaluation> series = BoardSeries(*board_.Shown(), view);
        val result = val::object();
        result.set("left", l.left);
        result.set("right", l.right);
        result.set("top", l.top);
        result.set("bottom", l.bottom);
        result.set("labelPixels", l.labelPixels);
        result.set("lineWidth", l.lineWidth);
        result.set("kFrom", l.kFrom);
        result.set("kTo", l.kTo);
        result.set("valueTop", l.valueTop);
        result.set("countStep", l.countStep);
        val columns = val::array();
        for (const TBoardRect& r : BoardColumns(l, view, series, 0)) {
            val item = val::array();
            item.call<void>("push", r.x, r.y, r.width, r.height);
            columns.call<void>("push", item);
        }
        result.set("columns", columns);
        val steps = val::array();
        for (const TFigurePoint& point : DistributionSteps(l, series[0]))
            steps.call<void>("push", point.x, point.y);
        result.set("steps", steps);
        result.set("color", static_cast<double>(BoardColors(view.theme).series[0]));
        return result;
    }

private:
    void MarkOnOpening(const Chart& chart, bool withInterval, const THypothesisTest* test,
                       const std::string& separator) {
        if (chart.State().Shown())
            board_.SetMarkedRegion(
                BoardMarksOnOpening(*chart.State().Shown(), test,
                                    withInterval ? chart.State().Interval() : std::nullopt),
                Separator(separator));
    }

    TWebBoard board_;

    friend class Chart;
};

val Chart::worksheetInView(const Board& board, bool blankColumns, const std::string& separator) const {
    if (!chart_.Shown())
        return val::null();
    return WorksheetValue(
        WebWorksheet(*chart_.Shown(), blankColumns, Separator(separator), board.board_.View()));
}

// The tables of F(k) from the dialog's fields: { nMessage, pMessage, pages: [{ heading, ops }] },
// the pages empty where a field has a message.
val Tables(const std::string& n, const std::string& p, const std::string& separator) {
    const TWebTables tables = ReadTables(n, p, Separator(separator));
    val result = val::object();
    result.set("nMessage", tables.nMessage);
    result.set("pMessage", tables.pMessage);
    val pages = val::array();
    for (const TWebSheet& page : tables.pages)
        pages.call<void>("push", SheetValue(page));
    result.set("pages", pages);
    return result;
}

// The texts of the dialog before the tables: { explanation, placeholder, ns }, ns the n
// it offers first.
val TablesTexts(const std::string& separator) {
    val result = val::object();
    result.set("explanation", TablesExplanation(Separator(separator)));
    result.set("placeholder", TablesPPlaceholder(Separator(separator)));
    result.set("ns", std::string(kStandardTableNs));
    return result;
}

// An A4 page in the drawing's units (CSS pixels), its margin and heading, and the
// worksheet's chart area: { width, height, margin, headingHeight, headingPixels, chart:
// [x, y, width, height] }.
val SheetLayout() {
    val result = val::object();
    result.set("width", kSheetWidth);
    result.set("height", kSheetHeight);
    result.set("margin", kSheetMargin);
    result.set("headingHeight", kSheetHeadingHeight);
    result.set("headingPixels", kSheetHeadingPixels);
    val chart = val::array();
    chart.call<void>("push", kSheetMargin, kWorksheetChartTop, kWorksheetChartWidth, kWorksheetChartHeight);
    result.set("chart", chart);
    return result;
}

// The lists and ranges of the Tafelansicht's controls: { kinds: [names], themes: [names],
// steps: [[step, text]], nMin, nMax, pMin, pMax (hundredths), pageStep }.
val BoardControls(const std::string& separator) {
    val result = val::object();
    result.set("kinds",
               StringsValue({BoardKindName(TBoardKind::Stabdiagramm), BoardKindName(TBoardKind::Histogramm),
                             BoardKindName(TBoardKind::Verteilungsfunktion)}));
    result.set("themes",
               StringsValue({BoardThemeName(TBoardTheme::Programm), BoardThemeName(TBoardTheme::Kontrast),
                             BoardThemeName(TBoardTheme::Graustufen)}));
    val steps = val::array();
    for (const std::int32_t step : {kBoardFineStep, kBoardCoarseStep}) {
        val item = val::array();
        item.call<void>("push", step, BoardStepText(step, Separator(separator)));
        steps.call<void>("push", item);
    }
    result.set("steps", steps);
    result.set("nMin", kBoardMinN);
    result.set("nMax", kBoardMaxN);
    result.set("pMin", kBoardMinHundredths);
    result.set("pMax", kBoardMaxHundredths);
    result.set("pageStep", kBoardPageStep);
    return result;
}

std::string Field(const val& fields, const char* name) {
    const val value = fields[name];
    return value.isString() ? value.as<std::string>() : std::string();
}

// The "Hypothesentest": read({ n, p0, alpha, p1, k, side: 0 | 1 | 2 (left, right, two-sided),
// showAlternative, power }, separator) gives { nMessage, p0Message, alphaMessage,
// p1Message, kMessage, kept, hypotheses, rule, acceptance, firstKind, secondKind, decision,
// distributionCaption, curveName, distributionOps, curveOps }; leave() when the user leaves a
// field, whose values in effect are then those a refused text falls back to; texts(separator)
// the fields' texts of the values in effect { n, p0, alpha, p1 }.
class Test {
public:
    val read(const val& fields, const std::string& separator) {
        TWebTestFields typed;
        typed.n = Field(fields, "n");
        typed.p0 = Field(fields, "p0");
        typed.alpha = Field(fields, "alpha");
        typed.p1 = Field(fields, "p1");
        typed.k = Field(fields, "k");
        const int side = fields["side"].isNumber() ? fields["side"].as<int>() : 0;
        typed.side = side == 1 ? TTestSide::kRight : side == 2 ? TTestSide::kTwoSided : TTestSide::kLeft;
        typed.showAlternative = fields["showAlternative"].isTrue();
        typed.power = fields["power"].isTrue();
        const TWebTestView view = test_.Read(typed, Separator(separator));
        val result = val::object();
        result.set("nMessage", view.nMessage);
        result.set("p0Message", view.p0Message);
        result.set("alphaMessage", view.alphaMessage);
        result.set("p1Message", view.p1Message);
        result.set("kMessage", view.kMessage);
        result.set("kept", view.kept);
        result.set("hypotheses", view.hypotheses);
        result.set("rule", view.rule);
        result.set("acceptance", view.acceptance);
        result.set("firstKind", view.firstKind);
        result.set("secondKind", view.secondKind);
        result.set("decision", view.decision);
        result.set("distributionCaption", view.distributionCaption);
        result.set("curveName", view.curveName);
        result.set("distributionOps", OpsValue(view.distributionOps));
        result.set("curveOps", OpsValue(view.curveOps));
        return result;
    }
    void leave() { test_.Leave(); }
    val texts(const std::string& separator) const {
        const char s = Separator(separator);
        val result = val::object();
        result.set("n", test_.NText());
        result.set("p0", test_.P0Text(s));
        result.set("alpha", test_.AlphaText(s));
        result.set("p1", test_.P1Text(s));
        return result;
    }

private:
    TWebHypothesisTest test_;

    friend class Board;
};

void Board::markTestOnOpening(const Chart& chart, bool withInterval, const Test& test,
                              const std::string& separator) {
    MarkOnOpening(chart, withInterval, &test.test_.Test(), separator);
}

TWebQuestion QuestionOf(int question) {
    return question == 1 ? TWebQuestion::kP : question == 2 ? TWebQuestion::kK : TWebQuestion::kN;
}

// The "Umkehraufgaben", questions 0 (smallest n), 1 (p) and 2 (k): read(question, [three
// fields' texts], choice, decimals, separator) gives { messages: [three], answer, kept };
// leave(question) when the user leaves one of its fields;
// chart(question, separator) { caption, description, ops }; texts(question, separator)
// the three fields' texts of the values in effect.
class Inverse {
public:
    val read(int question, const val& fields, int choice, int decimals, const std::string& separator) {
        TWebQuestionFields typed;
        typed.question = QuestionOf(question);
        typed.first = fields[0].as<std::string>();
        typed.second = fields[1].as<std::string>();
        typed.third = fields[2].as<std::string>();
        typed.choice = choice;
        typed.decimals = decimals;
        const TWebQuestionView view = inverse_.Read(typed, Separator(separator));
        val messages = val::array();
        for (const std::string& message : view.messages)
            messages.call<void>("push", message);
        val result = val::object();
        result.set("messages", messages);
        result.set("answer", view.answer);
        result.set("kept", view.kept);
        return result;
    }
    void leave(int question) { inverse_.Leave(QuestionOf(question)); }
    val chart(int question, const std::string& separator) const {
        const TWebThresholdChart chart = inverse_.Chart(QuestionOf(question), Separator(separator));
        val result = val::object();
        result.set("caption", chart.caption);
        result.set("description", chart.description);
        result.set("ops", OpsValue(chart.ops));
        return result;
    }
    val texts(int question, const std::string& separator) const {
        val result = val::array();
        for (const std::string& text : inverse_.FieldTexts(QuestionOf(question), Separator(separator)))
            result.call<void>("push", text);
        return result;
    }

private:
    TWebInverse inverse_;
};

// The device pixels of the page's operations (each its kind as OpsValue numbers them and
// four numbers, the unused ones 0) on width × height CSS pixels at the ratio:
// { width, height, steps }, the surface's size in device pixels and a Float64Array of
// DevicePixelSteps.
val DevicePixels(const val& numbers, std::int32_t width, std::int32_t height, double ratio) {
    const std::vector<double> values = emscripten::convertJSArrayToNumberVector<double>(numbers);
    std::vector<TCanvasOp> ops;
    ops.reserve(values.size() / 5);
    const auto whole = [](double value) {
        return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(value, -9.0e15, 9.0e15)) : 0;
    };
    for (std::size_t i = 0; i + 5 <= values.size(); i += 5) {
        const auto kind = whole(values[i]);
        if (kind < 0 || kind > static_cast<std::int64_t>(TCanvasOp::Kind::kTextOut))
            continue;
        ops.emplace_back(static_cast<TCanvasOp::Kind>(kind), whole(values[i + 1]), whole(values[i + 2]),
                         whole(values[i + 3]), whole(values[i + 4]));
    }
    const std::vector<double> steps = DevicePixelSteps(ops, width, height, ratio);
    const TDeviceGrid grid = TDeviceGrid::Of(width, height, ratio);
    val result = val::object();
    result.set("width", static_cast<double>(grid.deviceWidth));
    result.set("height", static_cast<double>(grid.deviceHeight));
    result.set("steps",
               val::global("Float64Array").new_(emscripten::typed_memory_view(steps.size(), steps.data())));
    return result;
}

// The device pixels [left, top, right, bottom] that the logical ones from (x0, y0) up to
// (x1, y1) cover on width × height CSS pixels at the ratio; along an axis marked as across a
// line, as thick as the line's width (DeviceArea).
val DeviceAreaValue(std::int32_t width, std::int32_t height, double ratio, double x0, double y0, double x1,
                    double y1, bool acrossX, bool acrossY) {
    const auto whole = [](double value) {
        return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(value, -9.0e15, 9.0e15)) : 0;
    };
    const TPixelRect area = DeviceArea(TDeviceGrid::Of(width, height, ratio), whole(x0), whole(y0), whole(x1),
                                       whole(y1), acrossX, acrossY);
    val result = val::array();
    for (const std::int64_t value : {area.left, area.top, area.right, area.bottom})
        result.call<void>("push", static_cast<double>(value));
    return result;
}

// The dialog "Simulation": start(chart, seed as typed) gives the seed field's message ("" where
// it reads; an empty field has the program pick the seed); run(m) makes up to m more runs and
// gives how many; runTrials() one more run for the Galton board as its trials, "0" for a miss
// and "1" for a hit in turn ("" where no more may be made); state(separator) { n, p, runs,
// maxRuns, seed (text), picked, hits, trials, counts, relative, exact, heading, lines } with
// the summary's lines (share of hits, mean, deviation, largest deviation); table(separator)
// each k's line; points() the hits against the trials as a Float64Array of trials and hits in
// turn; draw() the chart with the frequencies over its bars; tests(α as typed, p₀ as typed,
// separator) { message, p0Message, heading, lines, meaning, alpha }, the three tests of
// H0: p = p₀ (the runs' p where its field is empty) on the runs, α and p₀ kept where they do
// not read.
class Simulation {
public:
    std::string start(const Chart& chart, const std::string& seed) {
        if (!chart.State().Shown())
            return {};
        return simulation_.Start(*chart.State().Shown(), seed);
    }
    bool started() const { return simulation_.Started(); }
    double run(double m) { return static_cast<double>(simulation_.Run(static_cast<std::int64_t>(m))); }
    std::string runTrials() {
        std::vector<bool> trials;
        std::string path;
        if (simulation_.RunTrials(trials))
            for (const bool hit : trials)
                path += hit ? '1' : '0';
        return path;
    }
    val state(const std::string& separator) const {
        const char s = Separator(separator);
        const TSimulation& runs = simulation_.Runs();
        val result = val::object();
        result.set("n", runs.n());
        result.set("p", static_cast<double>(Real6ToExtended(runs.p())));
        result.set("runs", static_cast<double>(runs.runs()));
        result.set("maxRuns", static_cast<double>(kMaxSimulationRuns));
        result.set("seed", std::to_string(runs.seed()));
        result.set("picked", simulation_.SeedPicked());
        result.set("hits", static_cast<double>(runs.hits()));
        result.set("trials", static_cast<double>(runs.trials()));
        result.set("heading", SimulationHeadingText(runs, s));
        val counts = val::array(), relative = val::array(), exact = val::array();
        for (std::int32_t k = 0; k <= runs.n(); ++k) {
            const auto i = static_cast<std::size_t>(k);
            counts.call<void>("push", static_cast<double>(runs.counts()[i]));
            exact.call<void>("push", static_cast<double>(simulation_.Exact().pmf[i]));
        }
        std::vector<std::string> lines;
        if (runs.runs() > 0) {
            const TSimulationSummary summary = Summarize(runs, simulation_.Exact());
            for (const Extended h : summary.relative)
                relative.call<void>("push", static_cast<double>(h));
            // The summary's lines between its heading and its frequencies.
            const std::string text =
                SimulationSummaryText(runs, summary, simulation_.Exact(), std::nullopt, s);
            std::size_t at = text.find('\n') + 1;
            for (int line = 0; line < 4; ++line) {
                const std::size_t end = text.find('\n', at);
                lines.push_back(text.substr(at, end - at));
                at = end + 1;
            }
        }
        result.set("counts", counts);
        result.set("relative", relative);
        result.set("exact", exact);
        result.set("lines", StringsValue(lines));
        return result;
    }
    val table(const std::string& separator) const {
        const TSimulation& runs = simulation_.Runs();
        std::vector<std::string> lines;
        if (runs.runs() > 0) {
            const TSimulationSummary summary = Summarize(runs, simulation_.Exact());
            for (std::int32_t k = 0; k <= runs.n(); ++k)
                lines.push_back(FrequencyLineText(runs, summary, simulation_.Exact(), k, std::nullopt,
                                                  Separator(separator)));
        }
        return StringsValue(lines);
    }
    val points() const {
        std::vector<double> numbers;
        for (const TWebHitPoint& point : simulation_.HitPoints()) {
            numbers.push_back(static_cast<double>(point.trials));
            numbers.push_back(static_cast<double>(point.hits));
        }
        return val(emscripten::typed_memory_view(numbers.size(), numbers.data())).call<val>("slice");
    }
    val draw() const { return OpsValue(simulation_.Draw()); }
    val tests(const std::string& alphaText, const std::string& p0Text, const std::string& separator) {
        const char s = Separator(separator);
        const TAlphaReading reading = ReadAlphaField(alphaText, alpha_, s);
        alpha_ = reading.alpha;
        val result = val::object();
        result.set("message", reading.accepted ? std::string() : reading.message);
        const TSimulation& runs = simulation_.Runs();
        // p₀ as typed, kept where it does not read; the runs' own p where the field is empty.
        std::string p0Message;
        Real6 p0 = runs.p();
        if (p0Text.find_first_not_of(' ') != std::string::npos) {
            const TFractionFieldReading typed =
                ReadFractionFieldKeeping(p0Text, "p₀", 0.5_ext, p0_.value_or(Real6ToExtended(runs.p())), s);
            p0Message = typed.message;
            if (typed.message.empty() || p0_)
                p0 = ExtendedToReal6(typed.value);
            if (typed.message.empty())
                p0_ = typed.value;
        } else {
            p0_.reset();
        }
        result.set("p0Message", p0Message);
        std::vector<std::string> lines;
        std::string heading, meaning;
        if (runs.runs() > 0) {
            const std::vector<TSimulatedTest> tests =
                SimulateTests(runs, p0 == runs.p() ? simulation_.Exact() : Binomial(runs.n(), p0), alpha_);
            const std::string text = SimulatedTestsText(runs, tests, alpha_, std::nullopt, s);
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t end = text.find('\n', at);
                std::string line = text.substr(at, end - at);
                line.erase(0, line.find_first_not_of(' '));
                lines.push_back(line);
                at = end + 1;
            }
            heading = lines.front();
            meaning = lines.back();
            lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
        }
        result.set("heading", heading);
        result.set("lines", StringsValue(lines));
        result.set("meaning", meaning);
        result.set("alpha", AlphaFieldText(alpha_, s));
        return result;
    }

private:
    TWebSimulation simulation_;
    Extended alpha_ = kDefaultAlpha;
    std::optional<Extended> p0_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(stabplot) {
    emscripten::constant("chartWidth", kChartWidth);
    emscripten::constant("chartHeight", kChartHeight);
    // The colour of the interval's marked bars (0x00BBGGRR).
    emscripten::constant("markColor", static_cast<double>(kIntervalMarkColor));
    // The page's canvas font: its size, where its baseline lies in a text's cell, and the
    // cell's height, in CSS pixels.
    emscripten::constant("fontPixels", PageSvgStyle().fontPixels);
    emscripten::constant("fontAscent", PageSvgStyle().ascent);
    emscripten::constant("fontLineHeight", PageSvgStyle().lineHeight);
    emscripten::function("devicePixels", &DevicePixels);
    emscripten::function("deviceArea", &DeviceAreaValue);
    // What a screen reader says of the fields: the values each accepts.
    emscripten::function(
        "nFieldDescription", +[] { return NFieldDescription(); });
    emscripten::function(
        "pFieldDescription",
        +[](const std::string& separator) { return PFieldDescription(Separator(separator)); });
    emscripten::function("boardControls", &BoardControls);
    // The printed sheets: the tables and their dialog's fields, each read as it is edited.
    emscripten::function("sheetLayout", &SheetLayout);
    emscripten::function("tables", &Tables);
    emscripten::function("tablesTexts", &TablesTexts);
    emscripten::function(
        "tableNsMessage", +[](const std::string& text) { return TableNsMessage(text); });
    emscripten::function(
        "tablePsMessage", +[](const std::string& text, const std::string& separator) {
            return TablePsMessage(text, Separator(separator));
        });
    emscripten::class_<Board>("Board")
        .constructor<>()
        .function("follow", &Board::follow)
        .function("setMarked", &Board::setMarked)
        .function("markOnOpening", &Board::markOnOpening)
        .function("markTestOnOpening", &Board::markTestOnOpening)
        .function("setSliders", &Board::setSliders)
        .function("setStep", &Board::setStep)
        .function("setFields", &Board::setFields)
        .function("setKind", &Board::setKind)
        .function("setTheme", &Board::setTheme)
        .function("setNormalCurve", &Board::setNormalCurve)
        .function("setFixedAxis", &Board::setFixedAxis)
        .function("draw", &Board::draw)
        .function("state", &Board::state)
        .function("geometry", &Board::geometry);
    emscripten::class_<Chart>("Chart")
        .constructor<>()
        .function("draw", &Chart::draw)
        .function("description", &Chart::description)
        .function("hasChart", &Chart::hasChart)
        .function("summary", &Chart::summary)
        .function("table", &Chart::table)
        .function("values", &Chart::values)
        .function("readInterval", &Chart::readInterval)
        .function("readAlpha", &Chart::readAlpha)
        .function("alphaText", &Chart::alphaText)
        .function("texts", &Chart::texts)
        .function("markedBars", &Chart::markedBars)
        .function("toolTipAt", &Chart::toolTipAt)
        .function("barAt", &Chart::barAt)
        .function("barToolTip", &Chart::barToolTip)
        .function("bar", &Chart::bar)
        .function("n", &Chart::n)
        .function("testPreset", &Chart::testPreset)
        .function("worksheet", &Chart::worksheet)
        .function("worksheetInView", &Chart::worksheetInView)
        .function("svg", &Chart::svg);
    // The small charts of the Hypothesentest and the Umkehraufgaben, in CSS pixels.
    emscripten::constant("questionChartWidth", kQuestionChartWidth);
    emscripten::constant("questionChartHeight", kQuestionChartHeight);
    emscripten::class_<Test>("Test")
        .constructor<>()
        .function("read", &Test::read)
        .function("leave", &Test::leave)
        .function("texts", &Test::texts);
    emscripten::class_<Inverse>("Inverse")
        .constructor<>()
        .function("read", &Inverse::read)
        .function("leave", &Inverse::leave)
        .function("chart", &Inverse::chart)
        .function("texts", &Inverse::texts);
    emscripten::class_<Simulation>("Simulation")
        .constructor<>()
        .function("start", &Simulation::start)
        .function("started", &Simulation::started)
        .function("run", &Simulation::run)
        .function("runTrials", &Simulation::runTrials)
        .function("state", &Simulation::state)
        .function("table", &Simulation::table)
        .function("points", &Simulation::points)
        .function("draw", &Simulation::draw)
        .function("tests", &Simulation::tests);
}
