#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chart/chartdata.h"
#include "chart/chartdescription.h"
#include "chart/evaluation.h"
#include "chart/evaluationview.h"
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
