#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/boardinput.h"
#include "chart/boardview.h"
#include "chart/chartdata.h"
#include "chart/chartdescription.h"
#include "chart/cumulativetables.h"
#include "chart/evaluation.h"
#include "chart/evaluationview.h"
#include "chart/hypothesis.h"
#include "chart/inverse.h"
#include "chart/questionfields.h"
#include "chart/simulation.h"
#include "platform/runtime/figurecanvas.h"
#include "platform/runtime/graphics.h"
#include "platform/runtime/svgdocument.h"

// What the page needs of the chart library, in plain C++ so that it can be tested without a
// browser; bindings.cpp hands it to JavaScript.

// The canvas font of the page, Liberation Sans at 11 pixels, as the desktop names and
// measures it: each character the chart writes (digits and both separators) has a whole
// advance of its own, and the text of the window-text colour is black.
const TSvgStyle& PageSvgStyle();

// One call the chart made on its canvas, recorded for the page to draw on its own.
struct TCanvasOp {
    enum class Kind { kPenColor, kPenWidth, kMoveTo, kLineTo, kRectangle, kTextOut };
    Kind kind;
    // kPenColor: a = the colour (TColor); kPenWidth: a = the width; kMoveTo, kLineTo: (a, b);
    // kRectangle: (a, b) to (c, d); kTextOut: the cell's top-left corner (a, b), the text and
    // its advance c in the page's font (PageSvgStyle).
    std::int64_t a = 0, b = 0, c = 0, d = 0;
    std::string text;

    TCanvasOp(Kind k, std::int64_t a0, std::int64_t b0 = 0, std::int64_t c0 = 0, std::int64_t d0 = 0,
              std::string t = {})
        : kind(k), a(a0), b(b0), c(c0), d(d0), text(std::move(t)) {}
};

// A canvas of the chart area's size that draws nothing and keeps every call in order.
class TRecordingCanvas final : public TCanvas {
public:
    TRecordingCanvas(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void SetPenColor(TColor color) override { ops_.push_back({TCanvasOp::Kind::kPenColor, color}); }
    void SetPenWidth(std::int32_t width) override { ops_.push_back({TCanvasOp::Kind::kPenWidth, width}); }
    void MoveTo(std::int32_t x, std::int32_t y) override { ops_.push_back({TCanvasOp::Kind::kMoveTo, x, y}); }
    void LineTo(std::int32_t x, std::int32_t y) override { ops_.push_back({TCanvasOp::Kind::kLineTo, x, y}); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        ops_.push_back({TCanvasOp::Kind::kRectangle, x1, y1, x2, y2});
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        ops_.push_back({TCanvasOp::Kind::kTextOut, x, y, PageSvgStyle().advance(text), 0, text});
    }

    const std::vector<TCanvasOp>& Ops() const { return ops_; }

private:
    std::int32_t width_, height_;
    std::vector<TCanvasOp> ops_;
};

// The device pixels of recorded canvas calls on a surface of width × height logical pixels
// at a pixel ratio, as the desktop's bitmap canvas sets them (devicepixels.h), for the page
// to fill, in order, from a white surface. Each step is six numbers:
// - 0, the colour (TColor), then the pixels from (left, top) up to but not including
//   (right, bottom), within the surface: a line, a rectangle's area or its outline;
// - 1, the number of the text among the calls' texts (from 0), then its cell's pixels, not
//   cut to the surface: a white cell, and the text written inside it and nowhere else.
// The texts' cells are as high as the page's font's line (PageSvgStyle).
std::vector<double> DevicePixelSteps(const std::vector<TCanvasOp>& ops, std::int32_t width,
                                     std::int32_t height, double ratio);

// The chart area of the main window.
inline constexpr std::int32_t kChartWidth = 593;
inline constexpr std::int32_t kChartHeight = 377;

// One message of the draw command: the error dialog "Fehler in den Daten" with its heading
// and explanation, or the error box with its text (heading empty).
struct TWebMessage {
    bool dialog = false;
    std::string heading;
    std::string text;
};

// The outcome of one press of "Zeichne".
struct TWebDrawing {
    // In the order the window shows them.
    std::vector<TWebMessage> messages;
    // Whether the chart area was drawn on: then ops holds the whole drawing from the white
    // canvas on (also one that an error ended half done), otherwise the area keeps what it
    // showed.
    bool drawn = false;
    std::vector<TCanvasOp> ops;
    // The chart area's name and description after the command.
    TChartDescription description;
};

// The main view's state: the chart it shows, and the fields of its "Auswertung" with their
// last good values, which stay from one chart to the next as the desktop window's do.
class TWebChart {
public:
    // Reads n and p as the draw command does, with this decimal separator in force, and
    // draws the chart where both are accepted.
    TWebDrawing Draw(std::string_view nText, std::string_view pText, char decimalSeparator);

    // The chart shown, if any.
    const std::optional<TChartData>& Shown() const { return shown_; }
    // The area's name and description for the chart shown, with this separator.
    TChartDescription Description(char decimalSeparator) const;
    // The evaluation of the chart shown as the exporter's summary writes it, at α = 0,05,
    // with `decimals` decimals; empty without a chart.
    std::string Summary(int decimals, char decimalSeparator) const;
    // The evaluation's table (k, P(X = k), P(X ≤ k), P(X ≥ k)) divided by tabs, with
    // `decimals` decimals; empty without a chart.
    std::string Table(int decimals, char decimalSeparator) const;
    // The chart shown as the exporter's SVG document of the chart area's size, with this
    // separator in its title; empty without a chart.
    std::string Svg(char decimalSeparator) const;
    // The values for spreadsheets (k and P(X = k), tab-divided); empty without a chart.
    std::string Values(char decimalSeparator) const;

    // The Auswertung's interval fields a and b as typed, read against the chart's n: the
    // message beside them (empty where accepted). The interval in effect follows.
    std::string ReadInterval(std::string_view aText, std::string_view bText);
    // The α field as typed, with this separator.
    TAlphaReading ReadAlpha(std::string_view text, char decimalSeparator);
    const std::optional<TRange>& Interval() const { return interval_; }
    Extended Alpha() const { return alpha_; }
    // The Auswertung's lines for the chart shown, at the interval and α in effect; nothing
    // without a chart.
    std::optional<TEvaluationTexts> Texts(int decimals, char decimalSeparator) const;
    // The pixels to mark over the chart area for the interval in effect.
    std::vector<TBarRect> MarkedBars() const;
    // The tooltip at the chart area's point (x, y), empty outside the bars' columns; and the
    // bar there, if any.
    std::string ToolTipAt(std::int32_t x, std::int32_t y, char decimalSeparator) const;
    std::optional<std::int32_t> BarAtPoint(std::int32_t x, std::int32_t y) const;
    // The tooltip of the bar of k, 0 ≤ k ≤ n, as pointing at it shows it; empty otherwise.
    std::string BarToolTip(std::int32_t k, char decimalSeparator) const;
    // The pixels of the bar of k, for a mark of the bar the keyboard is at.
    std::optional<TBarRect> Bar(std::int32_t k) const;

private:
    std::optional<TChartData> shown_;
    std::optional<TEvaluation> evaluation_;  // of shown_
    std::optional<TRange> interval_;
    Extended alpha_ = kDefaultAlpha;
};

// One printed A4 page (chart/sheet.h) as the library draws it, for the page to print: the
// heading, which the page writes in its band, and the calls on a canvas of the page's size.
struct TWebSheet {
    std::string heading;
    std::vector<TCanvasOp> ops;
};

// One call the Tafelansicht's drawing made on its figure canvas, recorded for the page.
struct TFigureOp {
    enum class Kind { kFillRect, kFillPolygon, kPolyline, kDot, kText };
    Kind kind;
    // kFillRect: the corner and (width, height); kFillPolygon, kPolyline: the points in
    // turn; kDot: the centre and (radius, 0); kText: the point the anchor lies at.
    std::vector<TFigurePoint> points;
    TFigureFillStyle fill;       // kFillRect, kFillPolygon; kDot: its colour
    TFigureStroke stroke;        // kPolyline
    TFigureTextStyle textStyle;  // kText
    std::string text;
};

// A figure canvas of a size that draws nothing and keeps every call in order.
class TRecordingFigureCanvas final : public TFigureCanvas {
public:
    TRecordingFigureCanvas(double width, double height) : width_(width), height_(height) {}

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    void FillRect(double x, double y, double width, double height, const TFigureFillStyle& style) override;
    void FillPolygon(std::span<const TFigurePoint> points, const TFigureFillStyle& style) override;
    void Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) override;
    void Dot(TFigurePoint centre, double radius, TColor color) override;
    void Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) override;

    const std::vector<TFigureOp>& Ops() const { return ops_; }

private:
    double width_, height_;
    std::vector<TFigureOp> ops_;
};

// The worksheet: its page, where a view is given the chart's drawing in that view at the
// size of the chart's area (kWorksheetChartWidth × kWorksheetChartHeight at
// (kSheetMargin, kWorksheetChartTop); the page's calls leave it free), and the chart's name
// and description.
struct TWebWorksheet {
    TWebSheet sheet;
    bool inView = false;
    std::vector<TFigureOp> chartOps;
    TChartDescription chart;
};
// The worksheet of a chart, its table's columns blank where asked, its chart the main
// view's Stabdiagramm or, where a view is given, that view of the Tafelansicht.
TWebWorksheet WebWorksheet(const TChartData& chart, bool blankColumns, char decimalSeparator,
                           const std::optional<TBoardView>& view = std::nullopt);

// The tables of F(k) for the dialog's two fields as typed: each field's message as the
// dialog shows it under the field (empty where it reads), and where both read the pages.
struct TWebTables {
    std::string nMessage, pMessage;
    std::vector<TWebSheet> pages;
};
TWebTables ReadTables(std::string_view nText, std::string_view pText, char decimalSeparator);
// The message of one field alone, as it is read while it is edited.
std::string TableNsMessage(std::string_view text);
std::string TablePsMessage(std::string_view text, char decimalSeparator);

// The Tafelansicht's state, as its window keeps it: the chart of the sliders' values, the
// view chosen and the fields of the mark and of the further distributions. The sliders
// redraw it without touching the main view; it follows each chart the main view draws.
class TWebBoard {
public:
    // The main view's chart: the sliders move to its n and p, and it is drawn with p as it
    // was typed until a slider moves.
    void Follow(const TChartData& chart, char decimalSeparator);
    // The mark's fields set to the range (the Auswertung's interval), or emptied.
    void SetMarked(std::optional<TRange> range, char decimalSeparator);
    // Marks the parts of a rejection region: one goes into the mark's fields as an interval
    // does; two are marked as they are, the fields left empty, until the fields are edited
    // or another range is marked.
    void SetMarkedRegion(const std::vector<TRange>& parts, char decimalSeparator);
    // The sliders moved to n and p = hundredths / 100 (each held in its range).
    void SetSliders(std::int32_t n, std::int32_t hundredths, char decimalSeparator);
    // The step of p's slider (kBoardFineStep or kBoardCoarseStep); the coarse one puts p
    // on its multiples.
    void SetStep(std::int32_t step, char decimalSeparator);
    // The fields of the mark and of the further distributions as typed.
    void SetFields(const TBoardFieldsText& texts, char decimalSeparator);
    void SetKind(TBoardKind kind) { kind_ = kind; }
    void SetTheme(TBoardTheme theme) { theme_ = theme; }
    void SetNormalCurve(bool on) { normalCurve_ = on; }
    // Fixes the value axis where it stands now for the view, or frees it.
    void SetFixedAxis(bool on);

    const std::optional<TChartData>& Shown() const { return shown_; }
    TBoardView View() const;
    std::int32_t N() const { return n_; }
    std::int32_t Hundredths() const { return hundredths_; }
    std::int32_t Step() const { return step_; }
    const TBoardFieldsText& Fields() const { return texts_; }
    // Why a field is not used, one line each.
    const std::vector<std::string>& Messages() const { return messages_; }

    // The drawing at width × height (CSS pixels); nothing without a chart.
    std::vector<TFigureOp> Draw(double width, double height, char decimalSeparator) const;
    // The picture's name and description for a screen reader.
    TChartDescription Description(char decimalSeparator) const;
    // The panel under the interval: the exact probability of the first marked range beside
    // its normal approximations; nothing without a mark.
    std::vector<std::string> Panel(char decimalSeparator) const;
    // "Tafelansicht: B(10; 0,5)", "Tafelansicht" without a chart.
    std::string Title(char decimalSeparator) const;
    // The sliders' values as their labels write them: "n = 10", "p = 0,5".
    std::string NText() const;
    std::string PText(char decimalSeparator) const;

private:
    void ReadFields();

    std::optional<TChartData> shown_;
    std::int32_t n_ = 10, hundredths_ = 50, step_ = kBoardFineStep;
    TBoardKind kind_ = TBoardKind::Stabdiagramm;
    TBoardTheme theme_ = TBoardTheme::Programm;
    bool normalCurve_ = false;
    std::optional<double> fixedTop_;
    TBoardFieldsText texts_;
    std::vector<TRange> region_;  // the parts of a region marked while the fields are empty
    std::vector<TRange> marked_;
    std::vector<TChartData> further_;
    std::vector<std::string> messages_;
};

// The small charts of the dialogs "Hypothesentest" and "Umkehraufgaben", in CSS pixels
// (the desktop's canvases take what their layouts give them; the page's are fixed).
inline constexpr std::int32_t kQuestionChartWidth = 420;
inline constexpr std::int32_t kQuestionChartHeight = 220;

// The fields of the "Hypothesentest" as typed, and its choices.
struct TWebTestFields {
    std::string n, p0, alpha, p1, k;
    TTestSide side = TTestSide::kLeft;
    bool showAlternative = false;  // B(n; p₁) beside each bar
    bool power = false;            // the power function rather than the operating characteristic
};

// What the dialog shows after reading its fields: each field's message (empty where
// accepted), the results' lines and the two charts' captions, names and drawings.
struct TWebTestView {
    std::string nMessage, p0Message, alphaMessage, p1Message, kMessage;
    std::string kept;  // the kept values the results belong to while a field is refused
    std::string hypotheses, rule, acceptance, firstKind, secondKind, decision;
    std::string distributionCaption, curveName;
    std::vector<TCanvasOp> distributionOps, curveOps;
};

// The "Hypothesentest" with the values of its fields, as the desktop window keeps them:
// n = 100, p₀ = 0,5, α = 0,05, p₁ = 0,4, no k to begin with; a refused text falls back to
// the value the user last left in its field.
class TWebHypothesisTest {
public:
    TWebTestView Read(const TWebTestFields& fields, char decimalSeparator);
    // The user left a field: the values in effect are the ones kept.
    void Leave() { fields_.Leave(); }
    // The fields' texts of the values in effect with this separator, for fields without a
    // message when the separator changes, and for a preset from the chart.
    std::string NText() const;
    std::string P0Text(char decimalSeparator) const;
    std::string AlphaText(char decimalSeparator) const;
    std::string P1Text(char decimalSeparator) const;

    std::int32_t N() const { return fields_.InEffect().n; }
    const THypothesisTest& Test() const { return test_; }

private:
    TKeptFields<TTestFieldValues> fields_;
    THypothesisTest test_;
};

// The three questions of the "Umkehraufgaben": the smallest n, the p, the k.
using TWebQuestion = TInverseQuestion;

// One question's fields as typed, in the window's order (n: p, k, q; p: n, k, q; k: n, p,
// q), its choice (the condition, or for k whether the smallest k is asked for) and for p the
// decimals.
struct TWebQuestionFields {
    TWebQuestion question = TWebQuestion::kN;
    std::string first, second, third;
    std::int32_t choice = 0;
    std::int32_t decimals = 4;
};

struct TWebQuestionView {
    std::string messages[3];  // beside the three fields; empty where accepted
    std::string answer;
    std::string kept;  // the kept values the answer belongs to while a field is refused
};

// The chart of a question: caption, description and drawing.
struct TWebThresholdChart {
    std::string caption, description;
    std::vector<TCanvasOp> ops;
};

// The "Umkehraufgaben" with the values of each question's fields, as the desktop window
// keeps them, from their presets; a refused text falls back to the value the user last left
// in its field.
class TWebInverse {
public:
    TWebQuestionView Read(const TWebQuestionFields& fields, char decimalSeparator);
    // The user left a field of the question: its values in effect are the ones kept.
    void Leave(TWebQuestion question) { Of(question).values.Leave(); }
    // The chart of the question as last read.
    TWebThresholdChart Chart(TWebQuestion question, char decimalSeparator) const;
    // The texts of the question's fields of the values in effect, with this separator.
    std::vector<std::string> FieldTexts(TWebQuestion question, char decimalSeparator) const;

private:
    struct TState {
        TKeptFields<TInverseFieldValues> values;
        std::int32_t choice = 0;
        std::int32_t decimals = 4;
    };
    TState& Of(TWebQuestion question);
    const TState& Of(TWebQuestion question) const;

    TState ofN_{TKeptFields<TInverseFieldValues>(InverseFieldPreset(TInverseQuestion::kN))};
    TState ofP_{TKeptFields<TInverseFieldValues>(InverseFieldPreset(TInverseQuestion::kP))};
    TState ofK_{TKeptFields<TInverseFieldValues>(InverseFieldPreset(TInverseQuestion::kK))};
};

// The dialog "Simulation": runs of the chart's B(n; p) from one seed, continued run by run
// from one sequence, so that the page can make them in slices between its frames.
struct TWebHitPoint {
    std::uint64_t trials = 0, hits = 0;
};

class TWebSimulation {
public:
    // Starts anew with the chart's n and p and the seed as typed, or one the program picks
    // where the field is empty. Returns the seed field's message, empty where it reads; a
    // seed that does not read leaves the runs so far as they are.
    std::string Start(const TChartData& chart, std::string_view seedText);
    bool Started() const { return simulation_.has_value(); }
    // The program picked the seed, rather than the seed field.
    bool SeedPicked() const { return picked_; }
    // Requires Started().
    const TSimulation& Runs() const { return *simulation_; }
    const TBinomial& Exact() const { return *exact_; }
    const TChartData& Chart() const { return *chart_; }

    // Up to m more runs, m ≥ 0, none beyond kMaxSimulationRuns in all; the runs made.
    std::int64_t Run(std::int64_t m);
    // One more run trial by trial for the Galton board (nothing where no more runs may be
    // made): its hits, the trials in order in trials.
    std::optional<std::int32_t> RunTrials(std::vector<bool>& trials);

    // The hits against the trials so far: a point after each of the first 100 runs and then
    // at every fiftieth part more, so that a picture with a logarithmic axis of the trials
    // has its points evenly spread (fewer than 700 up to kMaxSimulationRuns); the runs so far
    // are the last point.
    std::vector<TWebHitPoint> HitPoints() const;
    // The chart of the main view with the relative frequencies over its bars.
    std::vector<TCanvasOp> Draw() const;

private:
    void Record();

    std::optional<TChartData> chart_;
    std::optional<TBinomial> exact_;
    std::optional<TSimulation> simulation_;
    bool picked_ = false;
    std::vector<TWebHitPoint> points_;
    std::int64_t nextPoint_ = 1;
};
