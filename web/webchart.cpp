/*
 * Connects the chart code to a web front end: each class keeps state between calls and hands back
 * recorded drawing operations and texts. TWebChart reads n and p and draws the distribution chart
 * into a recording canvas. It keeps the shown data and its evaluation, which the later queries
 * read; until a drawing succeeds they return empty results. TWebBoard keeps slider, field and mark
 * state and re-reads the marked fields after each change, TWebHypothesisTest and TWebInverse read
 * their fields against the values kept in effect, and TWebSimulation must be started before it is
 * run or drawn. Most entry points call SetDecimalSeparator first, so the reading and formatting
 * they call use the separator passed in.
 */
#include "web/webchart.h"

#include "chart/chartinput.h"
#include "chart/chartsvg.h"
#include "chart/diagramm.h"
#include "chart/evaluation.h"
#include "chart/evaluationtext.h"
#include "chart/probabilitytext.h"
#include "chart/questionchart.h"
#include "chart/questionfields.h"
#include "chart/questiontext.h"
#include "chart/sheet.h"
#include "chart/simulationchart.h"
#include "chart/valuetable.h"
#include "chart/worksheet.h"
#include "platform/runtime/canvasgeometry.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/devicepixels.h"
#include "platform/runtime/exception.h"

#include <algorithm>
#include <array>
#include <climits>
#include <exception>
#include <functional>

// Built once by the lambda into a function-local static, so every caller gets the same style
// object: Svg uses it for the page and DevicePixelSteps uses its line height for text cells.
const TSvgStyle& PageSvgStyle() {
    static const TSvgStyle style = [] {
        TSvgStyle page;
        page.fontFamily = "Liberation Sans";
        page.fontPixels = 11;
        page.ascent = 10;
        page.lineHeight = 12;
        // Liberation Sans's digits are 1139 of its 2048 units wide and its point and comma
        // 569, at 11 pixels 6 and 3 after hinting; the chart writes nothing else, and the
        // question charts' threshold adds "q" (1139) and "=" (1196), 6 each.
        page.advance = [](const std::string& text) {
            // Each character is counted at 3 or 6 pixels, so "0,25" comes to 6 + 3 + 6 + 6 = 21
            // pixels.
            std::int32_t advance = 0;
            for (char c : text)
                advance += c == '.' || c == ',' ? 3 : 6;
            return advance;
        };
        return page;
    }();
    return style;
}

// Converts the reading's messages for the page, then draws only when the input is accepted. A
// refused input leaves shown_ and evaluation_ unchanged, so the description and later queries
// still describe the previous chart.
TWebDrawing TWebChart::Draw(std::string_view nText, std::string_view pText, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    TWebDrawing drawing;
    const TChartInput input = ReadChartInput(nText, pText);
    // The reading's messages come in the window's order: the dialogs of the refused values,
    // then the error box of the error that ended the reading, if any.
    const std::vector<std::string> messages = ChartInputMessages(input);
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string& message = messages[i];
        // Only the last message can be the error box, and only when the reading ended in an error.
        // With three messages and an error, indices 0 and 1 are dialogs and index 2 is the box.
        const bool box = input.error && i + 1 == messages.size();
        const std::size_t lineBreak = message.find('\n');
        // A dialog message is split at its first line break, so "A\nB\nC" becomes "A" and "B\nC"
        // with the flag set. Boxes and one-line messages stay whole with the flag clear.
        if (box || lineBreak == std::string::npos)
            drawing.messages.push_back({false, {}, message});
        else
            drawing.messages.push_back({true, message.substr(0, lineBreak), message.substr(lineBreak + 1)});
    }

    if (input.Accepted()) {
        // Both are cleared before drawing, so a throw below leaves no chart rather than the
        // previous one for the queries that follow.
        shown_.reset();
        evaluation_.reset();
        drawing.drawn = true;
        TRecordingCanvas canvas(kChartWidth, kChartHeight);
        try {
            const TVerteilung table = DrawDistributionChart(canvas, *input.n, *input.p);
            // shown_ is assigned only after the drawing returns, and the evaluation is computed
            // from it.
            shown_ = TChartData{*input.n, *input.p, *input.typedP, table};
            evaluation_ = Evaluate(*shown_);
        } catch (const std::exception& error) {
            // The window's default error box; the area is left half done, with no chart.
            drawing.messages.push_back({false, {}, ErrorBoxText(error)});
        }
        // The recorded operations are taken even after a throw, so the page shows whatever was
        // drawn before the error.
        drawing.ops = canvas.Ops();
    }
    // Computed after the drawing, so it reflects the outcome: the new chart, none after a throw,
    // or the previous chart when the input was refused.
    drawing.description = Description(decimalSeparator);
    return drawing;
}

TChartDescription TWebChart::Description(char decimalSeparator) const {
    return shown_ ? DescribeChart(*shown_, decimalSeparator) : DescribeNoChart();
}

std::string TWebChart::Summary(int decimals, char decimalSeparator) const {
    if (!shown_)
        return {};
    // Uses the fixed kDefaultAlpha, not the alpha_ read by ReadAlpha. Evaluation is always set
    // alongside shown_ by Draw.
    return SummaryText(*evaluation_, kDefaultAlpha, std::nullopt, decimals, decimalSeparator);
}

std::string TWebChart::Table(int decimals, char decimalSeparator) const {
    if (!shown_)
        return {};
    return FormatEvaluationTable(*evaluation_, kTabFieldSeparator, decimalSeparator, decimals,
                                 TTableHeader::kUnicode);
}

std::string TWebChart::Svg(char decimalSeparator) const {
    if (!shown_)
        return {};
    // ChartSvgDocument takes no separator, so it is set here before the document's numbers are
    // written.
    SetDecimalSeparator(decimalSeparator);
    return ChartSvgDocument(shown_->n, shown_->p, kChartWidth, kChartHeight, PageSvgStyle());
}

std::string TWebChart::Values(char decimalSeparator) const {
    if (!shown_)
        return {};
    return FormatValueTable(shown_->n, shown_->table, kTabFieldSeparator, decimalSeparator);
}

std::string TWebChart::ReadInterval(std::string_view aText, std::string_view bText) {
    // With no chart shown, 100 bounds the interval. The previous interval is passed in and the
    // reading's interval replaces it, whatever message comes back.
    TIntervalReading reading = ReadIntervalFields(aText, bText, shown_ ? shown_->n : 100, interval_);
    interval_ = reading.interval;
    return std::move(reading.message);
}

TAlphaReading TWebChart::ReadAlpha(std::string_view text, char decimalSeparator) {
    // Like ReadInterval: the previous alpha goes in and the reading's alpha is kept, then the
    // whole reading is returned for its message.
    TAlphaReading reading = ReadAlphaField(text, alpha_, decimalSeparator);
    alpha_ = reading.alpha;
    return reading;
}

std::optional<TEvaluationTexts> TWebChart::Texts(int decimals, char decimalSeparator) const {
    // Guarded by evaluation_ because the texts are built from it together with the stored interval
    // and alpha.
    if (!evaluation_)
        return std::nullopt;
    return EvaluationTexts(*evaluation_, interval_, alpha_, decimals, decimalSeparator);
}

std::vector<TBarRect> TWebChart::MarkedBars() const {
    if (!shown_)
        return {};
    return IntervalBarRects(*shown_, kChartWidth, kChartHeight, interval_);
}

std::string TWebChart::ToolTipAt(std::int32_t x, std::int32_t y, char decimalSeparator) const {
    if (!shown_)
        return {};
    return ChartToolTipText(*shown_, kChartWidth, kChartHeight, x, y, decimalSeparator);
}

std::optional<std::int32_t> TWebChart::BarAtPoint(std::int32_t x, std::int32_t y) const {
    if (!shown_)
        return std::nullopt;
    return BarAt(shown_->n, kChartWidth, kChartHeight, x, y);
}

std::string TWebChart::BarToolTip(std::int32_t k, char decimalSeparator) const {
    // Bars run from k = 0 to k = n inclusive, so n = 10 accepts k from 0 to 10. Anything outside
    // that range, or having no evaluation, gives an empty text.
    if (!evaluation_ || k < 0 || k > evaluation_->n)
        return {};
    return BarToolTipText(*evaluation_, k, decimalSeparator);
}

std::optional<TBarRect> TWebChart::Bar(std::int32_t k) const {
    if (!shown_)
        return std::nullopt;
    return BarRect(shown_->n, shown_->table, kChartWidth, kChartHeight, k);
}

// Draws a worksheet page for a chart. With a board view, the page leaves its chart area to the
// writer and the board view is recorded separately at the worksheet chart size. Without a view,
// the page draws its own chart.
TWebWorksheet WebWorksheet(const TChartData& chart, bool blankColumns, char decimalSeparator,
                           const std::optional<TBoardView>& view) {
    SetDecimalSeparator(decimalSeparator);
    TWebWorksheet worksheet;
    worksheet.sheet.heading = WorksheetHeading(chart, decimalSeparator);
    TRecordingCanvas canvas(kSheetWidth, kSheetHeight);
    DrawWorksheet(canvas, chart, blankColumns, decimalSeparator,
                  view ? TWorksheetChart::kLeftToTheWriter : TWorksheetChart::kStabdiagramm);
    worksheet.sheet.ops = canvas.Ops();
    worksheet.inView = view.has_value();
    if (view) {
        // The page's heading is the figure's: it stands once.
        TBoardView onPage = *view;
        onPage.heading = false;
        TRecordingFigureCanvas figure(kWorksheetChartWidth, kWorksheetChartHeight);
        DrawBoardView(figure, chart, onPage, decimalSeparator);
        worksheet.chartOps = figure.Ops();
        worksheet.chart = DescribeBoardView(chart, *view, decimalSeparator);
    } else {
        worksheet.chart = DescribeChart(chart, decimalSeparator);
    }
    return worksheet;
}

namespace {

// A field's message under it, as a sentence.
std::string Sentence(const std::string& error) {
    // An empty error stays empty, so a field without a message shows nothing; "n zu groß" becomes
    // "n zu groß.".
    return error.empty() ? error : error + '.';
}

}  // namespace

std::string TableNsMessage(std::string_view text) {
    return Sentence(ReadTableNs(text).error);
}

std::string TablePsMessage(std::string_view text, char decimalSeparator) {
    return Sentence(ReadTablePs(text, decimalSeparator).error);
}

// Both fields are read before any early return, so the page can show both fields' messages at
// once. A book is built and drawn only when both readings are clean.
TWebTables ReadTables(std::string_view nText, std::string_view pText, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    const TTableNReading ns = ReadTableNs(nText);
    const TTablePReading added = ReadTablePs(pText, decimalSeparator);
    TWebTables tables{Sentence(ns.error), Sentence(added.error), {}};
    if (!ns.error.empty() || !added.error.empty())
        return tables;
    // The added p columns are merged into the standard columns before the book is paged.
    const TTableBook book = MakeTableBook(
        ns.ns, MergeTableColumns(StandardTableColumns(decimalSeparator), added.columns), decimalSeparator);
    // A book too long to print is refused with the field of further p, where the message
    // stands that asks for fewer n or p.
    if (const std::string tooLong = TableBookLengthError(book); !tooLong.empty()) {
        tables.pMessage = Sentence(tooLong);
        return tables;
    }
    // Each page gets its own sheet-sized canvas and the same heading.
    for (std::size_t page = 0; page < book.pages.size(); ++page) {
        TRecordingCanvas canvas(kSheetWidth, kSheetHeight);
        DrawTablePage(canvas, book, page);
        tables.pages.push_back({TablesHeading(), canvas.Ops()});
    }
    return tables;
}

void TRecordingFigureCanvas::FillRect(double x, double y, double width, double height,
                                      const TFigureFillStyle& style) {
    // The operation's points hold the rectangle's origin, then its width and height as a second
    // point. The unused stroke, text style and text stay empty.
    TFigureOp op{TFigureOp::Kind::kFillRect, {{x, y}, {width, height}}, style, {}, {}, {}};
    ops_.push_back(std::move(op));
}

void TRecordingFigureCanvas::FillPolygon(std::span<const TFigurePoint> points,
                                         const TFigureFillStyle& style) {
    ops_.push_back({TFigureOp::Kind::kFillPolygon, {points.begin(), points.end()}, style, {}, {}, {}});
}

void TRecordingFigureCanvas::Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) {
    ops_.push_back({TFigureOp::Kind::kPolyline, {points.begin(), points.end()}, {}, stroke, {}, {}});
}

void TRecordingFigureCanvas::Dot(TFigurePoint centre, double radius, TColor color) {
    // The centre is the first point, and the radius rides as the x of a second point with y set to
    // 0. The colour goes in the fill style.
    ops_.push_back({TFigureOp::Kind::kDot, {centre, {radius, 0}}, {color}, {}, {}, {}});
}

void TRecordingFigureCanvas::Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) {
    // Text has a single anchor point and carries both its style and the string itself.
    ops_.push_back({TFigureOp::Kind::kText, {at}, {}, {}, style, text});
}

// Adopts a chart drawn elsewhere. The slider n is clamped to the board range, while shown_ keeps
// the chart's own n and p. The marked fields are re-read against the new n.
void TWebBoard::Follow(const TChartData& chart, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    n_ = std::clamp(chart.n, kBoardMinN, kBoardMaxN);
    hundredths_ = BoardHundredths(chart.p);
    shown_ = chart;
    ReadFields();
}

// A single range becomes the from and to field texts and replaces any region; with no range, both
// fields are emptied.
void TWebBoard::SetMarked(std::optional<TRange> range, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    region_.clear();
    texts_.from = range ? std::to_string(range->from) : std::string();
    texts_.to = range ? std::to_string(range->to) : std::string();
    ReadFields();
}

// The clamped slider values are read back as texts through ReadBoardPair. If that pair is refused,
// the sliders keep the new values but shown_ keeps the previous chart, and the reading's message
// is dropped.
void TWebBoard::SetSliders(std::int32_t n, std::int32_t hundredths, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    n_ = std::clamp(n, kBoardMinN, kBoardMaxN);
    hundredths_ = std::clamp(hundredths, kBoardMinHundredths, kBoardMaxHundredths);
    std::string message;
    if (std::optional<TChartData> chart =
            ReadBoardPair(std::to_string(n_), BoardPText(hundredths_, decimalSeparator), message))
        shown_ = std::move(chart);
    ReadFields();
}

void TWebBoard::SetStep(std::int32_t step, char decimalSeparator) {
    // Any step other than the coarse one is taken as fine. Switching to coarse snaps an off-grid p
    // through SetSliders, which also rebuilds the chart.
    step_ = step == kBoardCoarseStep ? kBoardCoarseStep : kBoardFineStep;
    if (step_ == kBoardCoarseStep && SnapToCoarseStep(hundredths_) != hundredths_)
        SetSliders(n_, SnapToCoarseStep(hundredths_), decimalSeparator);
}

void TWebBoard::SetMarkedRegion(const std::vector<TRange>& parts, char decimalSeparator) {
    // Zero or one part is handled as a plain range, so the fields show it. Two or more parts
    // become the region, with the range fields emptied.
    if (parts.size() <= 1) {
        SetMarked(parts.empty() ? std::nullopt : std::optional<TRange>(parts.front()), decimalSeparator);
        return;
    }
    SetDecimalSeparator(decimalSeparator);
    texts_.from.clear();
    texts_.to.clear();
    region_ = parts;
    ReadFields();
}

void TWebBoard::SetFields(const TBoardFieldsText& texts, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    // An edit of the range's fields makes them the mark, in place of a region passed in.
    if (texts.from != texts_.from || texts.to != texts_.to)
        region_.clear();
    texts_ = texts;
    ReadFields();
}

// Recomputes the marked, further and message state from the current texts and region. With no
// chart, no n is passed to bound the range.
void TWebBoard::ReadFields() {
    TBoardFields fields =
        ReadBoardFields(texts_, shown_ ? std::optional<std::int32_t>(shown_->n) : std::nullopt, region_);
    marked_ = std::move(fields.marked);
    further_ = std::move(fields.further);
    messages_ = std::move(fields.messages);
}

void TWebBoard::SetFixedAxis(bool on) {
    // Turning the axis off, or having no chart, leaves the top unset so the layout chooses it.
    fixedTop_.reset();
    if (on && shown_)
        // The top of the value axis does not depend on the drawing's size.
        fixedTop_ = BoardLayout(*shown_, View(), kChartWidth, kChartHeight).valueTop;
}

// Assembles the view from the member state; Draw, Description, SetFixedAxis and Panel all go
// through it.
TBoardView TWebBoard::View() const {
    TBoardView view;
    view.kind = kind_;
    view.theme = theme_;
    view.normalCurve = normalCurve_;
    view.marked = marked_;
    view.further = further_;
    view.valueAxisTop = fixedTop_;
    return view;
}

// The recording canvas takes the caller's size, which can differ from the standard size used for
// the fixed axis.
std::vector<TFigureOp> TWebBoard::Draw(double width, double height, char decimalSeparator) const {
    if (!shown_)
        return {};
    TRecordingFigureCanvas canvas(width, height);
    DrawBoardView(canvas, *shown_, View(), decimalSeparator);
    return canvas.Ops();
}

TChartDescription TWebBoard::Description(char decimalSeparator) const {
    if (!shown_)
        return {"Tafelansicht", "Es ist kein Diagramm gezeichnet."};
    return DescribeBoardView(*shown_, View(), decimalSeparator);
}

std::vector<std::string> TWebBoard::Panel(char decimalSeparator) const {
    if (!shown_ || marked_.empty())
        return {};
    // Evaluates the shown chart afresh on each call, then approximates the marked ranges for the
    // panel lines.
    return MarkedPanelLines(ApproximateMarked(Evaluate(*shown_), marked_), decimalSeparator);
}

std::string TWebBoard::Title(char decimalSeparator) const {
    return shown_ ? BoardWindowTitle(shown_->n, shown_->p, decimalSeparator) : std::string("Tafelansicht");
}

std::string TWebBoard::NText() const {
    return "n = " + std::to_string(n_);
}

std::string TWebBoard::PText(char decimalSeparator) const {
    return "p = " + BoardPText(hundredths_, decimalSeparator);
}

namespace {

// Runs a drawing callback on a fresh canvas of the question chart size and returns what it
// recorded. Callers' lambdas capture locals by reference, which is fine because the callback runs
// before this returns.
std::vector<TCanvasOp> Recorded(const std::function<void(TCanvas&)>& draw) {
    TRecordingCanvas canvas(kQuestionChartWidth, kQuestionChartHeight);
    draw(canvas);
    return canvas.Ops();
}

}  // namespace

// ReadTestFields checks each field against fields_, which keeps the values in effect when a field
// is refused. Everything below is computed from those values, not from the raw texts, and the
// resulting test is kept in test_.
TWebTestView TWebHypothesisTest::Read(const TWebTestFields& fields, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    TWebTestView view;
    TTestFieldMessages messages =
        ReadTestFields({fields.n, fields.p0, fields.alpha, fields.p1, fields.k}, fields_, decimalSeparator);
    const TTestFieldValues& values = fields_.InEffect();
    view.kept = KeptTestValuesText(messages, values, decimalSeparator);
    view.nMessage = std::move(messages.n);
    view.p0Message = std::move(messages.p0);
    view.alphaMessage = std::move(messages.alpha);
    view.p1Message = std::move(messages.p1);
    view.kMessage = std::move(messages.k);

    // The null distribution sets up the test; the alternative, built with p1, gives the error of
    // the second kind.
    const TBinomial null = Binomial(values.n, values.p0);
    const TBinomial alternative = Binomial(values.n, values.p1);
    test_ = HypothesisTest(null, fields.side, values.alpha);
    const TSecondKind second = ErrorOfSecondKind(test_, alternative);
    view.hypotheses = HypothesesText(test_, decimalSeparator);
    view.rule = DecisionRuleText(test_);
    view.acceptance = AcceptanceText(test_);
    view.firstKind = FirstKindText(test_, 4, decimalSeparator);
    view.secondKind = SecondKindText(test_, second, 4, decimalSeparator);
    // Without a k in effect, no decision is stated.
    view.decision = values.k ? DecisionText(test_, *values.k) : NoDecisionText();
    view.distributionCaption =
        TestChartCaption(values.n, values.p0, decimalSeparator,
                         fields.showAlternative ? std::optional(values.p1) : std::nullopt);
    view.curveName = CurveName(fields.power);
    // Local copies for the drawing lambdas, which capture by reference and run inside Recorded
    // before these go out of scope.
    const THypothesisTest& test = test_;
    const bool withAlternative = fields.showAlternative;
    view.distributionOps = Recorded([&](TCanvas& canvas) {
        DrawTestChart(canvas, null, test, withAlternative ? &alternative : nullptr, decimalSeparator);
    });
    const std::vector<TSecondKind> curve = OperatingCharacteristic(test_);
    const Real6 p1Value = values.p1;
    const bool power = fields.power;
    view.curveOps = Recorded([&](TCanvas& canvas) {
        DrawOperatingCharacteristic(canvas, curve, power, p1Value, decimalSeparator);
    });
    return view;
}

std::string TWebHypothesisTest::NText() const {
    return std::to_string(fields_.InEffect().n);
}
std::string TWebHypothesisTest::P0Text(char decimalSeparator) const {
    return FormatSignificantPlain(Real6ToExtended(fields_.InEffect().p0), decimalSeparator);
}
std::string TWebHypothesisTest::AlphaText(char decimalSeparator) const {
    return FormatSignificantPlain(fields_.InEffect().alpha, decimalSeparator);
}
std::string TWebHypothesisTest::P1Text(char decimalSeparator) const {
    return FormatSignificantPlain(Real6ToExtended(fields_.InEffect().p1), decimalSeparator);
}

// kN and kP pick their own states, and every other question shares ofK_.
TWebInverse::TState& TWebInverse::Of(TWebQuestion question) {
    return question == TWebQuestion::kN ? ofN_ : question == TWebQuestion::kP ? ofP_ : ofK_;
}
const TWebInverse::TState& TWebInverse::Of(TWebQuestion question) const {
    return question == TWebQuestion::kN ? ofN_ : question == TWebQuestion::kP ? ofP_ : ofK_;
}

namespace {

// Choice 0 means the at-least condition; any other value means the at-most one.
TCondition ConditionOf(std::int32_t choice) {
    return choice == 0 ? TCondition::kAtLeastReaches : TCondition::kAtMostStaysBelow;
}

}  // namespace

// Each question keeps its own choice, decimals and values, so switching questions restores the
// earlier inputs. Decimals are clamped to 1..kMaxPDecimals, so 0 becomes 1.
TWebQuestionView TWebInverse::Read(const TWebQuestionFields& fields, char decimalSeparator) {
    SetDecimalSeparator(decimalSeparator);
    TWebQuestionView view;
    TState& state = Of(fields.question);
    state.choice = fields.choice;
    state.decimals = std::clamp(fields.decimals, 1, kMaxPDecimals);
    std::array<std::string, 3> messages = ReadInverseFields(
        fields.question, {fields.first, fields.second, fields.third}, state.values, decimalSeparator);
    const TInverseFieldValues& values = state.values.InEffect();
    view.kept = KeptInverseValuesText(fields.question, messages, values, decimalSeparator);
    // The three field messages are moved into the view in field order.
    std::move(messages.begin(), messages.end(), view.messages);
    switch (fields.question) {
        case TWebQuestion::kN: {
            const TCondition condition = ConditionOf(state.choice);
            view.answer =
                SmallestNText(condition, values.k, values.q,
                              SmallestN(condition, values.k, values.p, values.q), 4, decimalSeparator);
            break;
        }
        case TWebQuestion::kP: {
            const TCondition condition = ConditionOf(state.choice);
            view.answer = PText(condition, values.k, values.q,
                                PForCondition(condition, values.n, values.k, values.q, state.decimals), 4,
                                decimalSeparator);
            break;
        }
        // Choice 0 asks for the smallest k whose cdf reaches q; any other choice asks for the
        // largest k whose sf reaches q.
        case TWebQuestion::kK:
            view.answer = state.choice == 0
                              ? SmallestKText(values.q, SmallestKWithCdfAtLeast(values.n, values.p, values.q),
                                              4, decimalSeparator)
                              : LargestKText(values.q, LargestKWithSfAtLeast(values.n, values.p, values.q), 4,
                                             decimalSeparator);
            break;
    }
    return view;
}

// Uses the state stored by the last Read of this question, so Read must have run for the chart to
// match the fields. The K chart takes the choice as a flag for choice 0.
TWebThresholdChart TWebInverse::Chart(TWebQuestion question, char decimalSeparator) const {
    SetDecimalSeparator(decimalSeparator);
    const TInverseFieldValues& values = Of(question).values.InEffect();
    const std::int32_t choice = Of(question).choice;
    const TThresholdChart chart =
        question == TWebQuestion::kN
            ? SmallestNChart(ConditionOf(choice), values.k, values.p, values.q, decimalSeparator)
        : question == TWebQuestion::kP
            ? PChart(ConditionOf(choice), values.n, values.k, values.q, decimalSeparator)
            : KChart(choice == 0, values.n, values.p, values.q);
    TWebThresholdChart result;
    result.caption = chart.caption;
    result.description = chart.description;
    result.ops = Recorded([&](TCanvas& canvas) { DrawThresholdChart(canvas, chart, decimalSeparator); });
    return result;
}

// Returns the three fields' texts in the page's order: p, k, q for kN; n, k, q for kP; and n, p, q
// for kK, which falls through to after the switch.
std::vector<std::string> TWebInverse::FieldTexts(TWebQuestion question, char decimalSeparator) const {
    const TInverseFieldValues& values = Of(question).values.InEffect();
    const auto plain = [decimalSeparator](Extended value) {
        return FormatSignificantPlain(value, decimalSeparator);
    };
    switch (question) {
        case TWebQuestion::kN:
            return {plain(Real6ToExtended(values.p)), std::to_string(values.k), plain(values.q)};
        case TWebQuestion::kP:
            return {std::to_string(values.n), std::to_string(values.k), plain(values.q)};
        case TWebQuestion::kK:
            break;
    }
    return {std::to_string(values.n), plain(Real6ToExtended(values.p)), plain(values.q)};
}

// Replays recorded canvas operations on the device grid for the given pixel ratio. Each non-empty
// pixel rectangle becomes six numbers: kind (0 for fill or line, 1 for text), value (colour or
// text index), left, top, right and bottom. Pen colour, pen width and the current point are
// tracked as the operations are replayed.
std::vector<double> DevicePixelSteps(const std::vector<TCanvasOp>& ops, std::int32_t width,
                                     std::int32_t height, double ratio) {
    const TDeviceGrid grid = TDeviceGrid::Of(width, height, ratio);
    std::vector<double> steps;
    const auto add = [&steps](double kind, double value, const TPixelRect& pixels) {
        // Rectangles with no width or height add nothing.
        if (pixels.left >= pixels.right || pixels.top >= pixels.bottom)
            return;
        for (const double number :
             {kind, value, static_cast<double>(pixels.left), static_cast<double>(pixels.top),
              static_cast<double>(pixels.right), static_cast<double>(pixels.bottom)})
            steps.push_back(number);
    };
    TColor penColor = clBlack;
    std::int32_t penWidth = 1;
    TCanvasPoint at;
    const auto line = [&](TCanvasPoint from, TCanvasPoint to) {
        // A line can yield a whole area, single-row runs, or both, all in the current pen colour.
        const TLinePixels pixels = LinePixels(grid, from, to, penWidth);
        if (pixels.area)
            add(0, penColor, *pixels.area);
        for (const TPixelRun& run : pixels.runs)
            add(0, penColor, {run.left, run.y, run.right, run.y + 1});
    };
    // Clamps 64-bit operands to the int32 range, so 3000000000 becomes 2147483647.
    const auto coordinate = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    };
    int texts = 0;
    for (const TCanvasOp& op : ops) {
        switch (op.kind) {
            case TCanvasOp::Kind::kPenColor:
                penColor = static_cast<TColor>(op.a);
                break;
            case TCanvasOp::Kind::kPenWidth:
                // Widths below 1 are raised to 1, so a width of 0 draws as 1.
                penWidth = std::max(coordinate(op.a), 1);
                break;
            case TCanvasOp::Kind::kMoveTo:
                at = {coordinate(op.a), coordinate(op.b)};
                break;
            case TCanvasOp::Kind::kLineTo: {
                const TCanvasPoint to{coordinate(op.a), coordinate(op.b)};
                line(at, to);
                at = to;
                break;
            }
            case TCanvasOp::Kind::kRectangle: {
                const std::optional<TRectangleShape> shape =
                    RectangleShape(coordinate(op.a), coordinate(op.b), coordinate(op.c), coordinate(op.d));
                if (!shape)
                    break;
                // The rectangle's interior is added as white, then its edges are added as lines
                // from each corner to the next, with the last corner closing back to the first.
                add(0, clWhite,
                    DeviceArea(grid, shape->left, shape->top, shape->right, shape->bottom, false, false));
                for (std::size_t i = 0; i < shape->corners.size(); ++i)
                    line(shape->corners[i], shape->corners[(i + 1) % shape->corners.size()]);
                break;
            }
            case TCanvasOp::Kind::kTextOut:
                // Texts are numbered in the order they appear. After each text, the current point
                // moves right by op.c.
                add(1, texts++,
                    TextCellPixels(grid, coordinate(op.a), coordinate(op.b), op.c,
                                   PageSvgStyle().lineHeight));
                at = {coordinate(op.a + op.c), coordinate(op.b)};
                break;
        }
    }
    return steps;
}

// A seed that is empty or only spaces means a picked seed. A seed that fails to read returns
// kSeedMessage and leaves any earlier simulation untouched. Run, RunTrials, HitPoints and Draw
// dereference simulation_ and chart_, so a successful Start must come first.
std::string TWebSimulation::Start(const TChartData& chart, std::string_view seedText) {
    std::optional<std::uint64_t> seed;
    const bool empty = seedText.find_first_not_of(' ') == std::string_view::npos;
    if (!empty) {
        seed = ReadSeed(seedText);
        if (!seed)
            return kSeedMessage;
    }
    chart_ = chart;
    exact_ = Binomial(chart.n, chart.p);
    picked_ = empty;
    // The simulation restarts at zero runs, and the first point is due after one run.
    simulation_.emplace(chart.n, chart.p, empty ? PickSeed() : *seed);
    points_.clear();
    nextPoint_ = 1;
    return {};
}

void TWebSimulation::Record() {
    points_.push_back({simulation_->trials(), simulation_->hits()});
    const std::int64_t runs = simulation_->runs();
    // Points are recorded after every run up to 100, then every 2% of the runs: 50 runs next
    // records at 51, 100 at 102, 1000 at 1020.
    nextPoint_ = runs < 100 ? runs + 1 : runs + runs / 50;
}

std::int64_t TWebSimulation::Run(std::int64_t m) {
    // m is clamped between 0 and the runs left before kMaxSimulationRuns, so a negative m runs
    // nothing.
    const std::int64_t wanted = std::clamp<std::int64_t>(m, 0, kMaxSimulationRuns - simulation_->runs());
    std::int64_t made = 0;
    while (made < wanted) {
        // Each step stops exactly at the next recording point, so points land on their scheduled
        // run counts. During the first 100 runs, each step is a single run.
        const std::int64_t step = std::min(wanted - made, nextPoint_ - simulation_->runs());
        simulation_->Run(step);
        made += step;
        if (simulation_->runs() == nextPoint_)
            Record();
    }
    return made;
}

std::optional<std::int32_t> TWebSimulation::RunTrials(std::vector<bool>& trials) {
    // Refused at the cap. Otherwise the trials vector is filled by the simulation, and the hit
    // count is returned.
    if (simulation_->runs() >= kMaxSimulationRuns)
        return std::nullopt;
    const std::int32_t hits = simulation_->RunTrials(trials);
    if (simulation_->runs() == nextPoint_)
        Record();
    return hits;
}

std::vector<TWebHitPoint> TWebSimulation::HitPoints() const {
    // Works on a copy, so points_ is unchanged. The current totals are added as a last point
    // unless they were just recorded, or nothing has run yet.
    std::vector<TWebHitPoint> points = points_;
    if (simulation_->runs() > 0 && (points.empty() || points.back().trials != simulation_->trials()))
        points.push_back({simulation_->trials(), simulation_->hits()});
    return points;
}

std::vector<TCanvasOp> TWebSimulation::Draw() const {
    TRecordingCanvas canvas(kChartWidth, kChartHeight);
    // With no runs yet, the exact chart is drawn without simulated bars.
    if (simulation_->runs() == 0) {
        DrawChartWithSimulation(canvas, chart_->n, chart_->p, nullptr);
    } else {
        const TSimulatedBars bars = SimulatedBars(*simulation_, Summarize(*simulation_, *exact_));
        DrawChartWithSimulation(canvas, chart_->n, chart_->p, &bars);
    }
    return canvas.Ops();
}
