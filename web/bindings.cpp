// The chart library for the page: one object of the main view's state, whose results come
// as plain JavaScript objects and arrays. Strings cross as UTF-8.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "web/webchart.h"

#include <string>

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

// Each operation as an array: its name, then its numbers, and for a text its text and its
// advance in the page's font.
val OpsValue(const std::vector<TCanvasOp>& ops) {
    val result = val::array();
    for (const TCanvasOp& op : ops) {
        val item = val::array();
        switch (op.kind) {
            case TCanvasOp::Kind::kPenColor:
                item.call<void>("push", std::string("penColor"), static_cast<double>(op.a));
                break;
            case TCanvasOp::Kind::kPenWidth:
                item.call<void>("push", std::string("penWidth"), static_cast<double>(op.a));
                break;
            case TCanvasOp::Kind::kMoveTo:
                item.call<void>("push", std::string("moveTo"), static_cast<double>(op.a),
                                static_cast<double>(op.b));
                break;
            case TCanvasOp::Kind::kLineTo:
                item.call<void>("push", std::string("lineTo"), static_cast<double>(op.a),
                                static_cast<double>(op.b));
                break;
            case TCanvasOp::Kind::kRectangle:
                item.call<void>("push", std::string("rectangle"), static_cast<double>(op.a),
                                static_cast<double>(op.b), static_cast<double>(op.c),
                                static_cast<double>(op.d));
                break;
            case TCanvasOp::Kind::kTextOut:
                item.call<void>("push", std::string("textOut"), static_cast<double>(op.a),
                                static_cast<double>(op.b), op.text, static_cast<double>(op.c));
                break;
        }
        result.call<void>("push", item);
    }
    return result;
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

private:
    TWebChart chart_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(stabplot) {
    emscripten::constant("chartWidth", kChartWidth);
    emscripten::constant("chartHeight", kChartHeight);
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
        .function("svg", &Chart::svg);
}
