// The chart library for the page: one object of the main view's state, whose results come
// as plain JavaScript objects and arrays. Strings cross as UTF-8.
#include <emscripten/bind.h>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "web/webchart.h"

#include <string>
#include <vector>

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

val RectValue(const TBarRect& bar) {
    val item = val::array();
    item.call<void>("push", bar.left, bar.top, bar.right, bar.bottom);
    return item;
}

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

private:
    TWebChart chart_;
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
    // What a screen reader says of the fields: the values each accepts.
    emscripten::function(
        "nFieldDescription", +[] { return NFieldDescription(); });
    emscripten::function(
        "pFieldDescription",
        +[](const std::string& separator) { return PFieldDescription(Separator(separator)); });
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
        .function("svg", &Chart::svg);
}
