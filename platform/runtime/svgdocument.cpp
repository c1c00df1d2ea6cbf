/*
 * Turns TCanvas calls into the text of an SVG document. The constructor writes the header: the
 * size in millimetres, a viewBox when both sides are positive, and an outer group. Every drawing
 * call appends to body_, and Finish closes the open groups and returns header plus body. Lines
 * become polylines inside a stroke group, and rectangles and text cells become white rects in a
 * fill group. A new group is opened only when the paint changes, which groupStroke_ tracks; it is
 * cleared by every fill. After Finish nothing more is appended, but the pen and the current
 * position still change.
 */
#include "platform/runtime/svgdocument.h"

#include "platform/runtime/numtext.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <utility>

namespace {

// The unit of the document: one pixel of a screen at 96 dots per inch.
constexpr double kResolution = 96;

std::string Number(std::int64_t value) {
    // 24 characters hold any 64-bit value with its sign, so to_chars cannot run out of room.
    char text[24];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// A number as the document writes it, as printf's %g does in the C locale: six
// significant digits, trailing zeros dropped, an exponent of at least two digits only below
// 10^-4 or from 10^6 on; and no sign on zero. From the exact binary value, whatever the
// locale.
std::string Number(double value) {
    // −0 also compares equal to 0, so neither zero gets a sign.
    if (value == 0)
        return "0";
    // Five decimals in scientific notation give six significant digits, rounded once from the
    // exact value. The exponent after that rounding chooses the notation: 999999.5 becomes
    // 1.00000e+06, exponent 6, and so is written "1e+06".
    const std::string scientific = ExactDecimalText(Extended(value), DecimalNotation::kScientific, 5);
    const std::size_t e = scientific.find('e');
    int exponent = 0;
    // A '+' is skipped because from_chars does not accept it; a '-' stays and is read as the sign.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    const auto withoutTrailingZeros = [](std::string digits) {
        // Zeros are stripped only after a point, so an integer such as "100" keeps its zeros.
        if (digits.find('.') != std::string::npos) {
            digits.erase(digits.find_last_not_of('0') + 1);
            if (digits.back() == '.')
                digits.pop_back();
        }
        return digits;
    };
    if (exponent < -4 || exponent >= 6) {
        const std::string mantissa = withoutTrailingZeros(scientific.substr(0, e));
        const std::string digits = Number(std::int64_t{exponent < 0 ? -exponent : exponent});
        return mantissa + (exponent < 0 ? "e-" : "e+") + (digits.size() < 2 ? "0" : "") + digits;
    }
    // The precision 5 − exponent keeps six significant digits: 1234.5 has exponent 3 and precision
    // 2, giving "1234.50" and then "1234.5"; 0.000123456 has exponent −4 and precision 9.
    return withoutTrailingZeros(ExactDecimalText(Extended(value), DecimalNotation::kFixed, 5 - exponent));
}

std::string HexColor(std::uint32_t rgb) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    // The six nibbles from bit 20 down to bit 0 print the low three bytes as red, green, blue, the
    // order Rgb produces; the top byte is ignored.
    for (int shift = 20; shift >= 0; shift -= 4)
        text += kDigits[(rgb >> shift) & 0xF];
    return text;
}

// Text as character data or an attribute's value.
std::string Escaped(const std::string& text) {
    // Only these four characters are replaced; a single quote passes unchanged, which fits the
    // double-quoted attributes written here.
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '&':
                result += "&amp;";
                break;
            case '"':
                result += "&quot;";
                break;
            default:
                result += c;
        }
    }
    return result;
}

}  // namespace

TSvgDocumentCanvas::TSvgDocumentCanvas(std::int32_t width, std::int32_t height, const std::string& title,
                                       TSvgStyle style)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), style_(std::move(style)) {
    // Negative sizes count as 0. The millimetres are pixels × 25.4 / 96, so 96 pixels give
    // "25.4mm".
    header_ = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg";
    header_ += " width=\"" + Number(width_ * 25.4 / kResolution) + "mm\" height=\"" +
               Number(height_ * 25.4 / kResolution) + "mm\"\n";
    if (width_ > 0 && height_ > 0)
        header_ +=
            " viewBox=\"0 0 " + Number(std::int64_t{width_}) + ' ' + Number(std::int64_t{height_}) + "\"\n";
    header_ +=
        " xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"  version=\"1.2\" "
        "baseProfile=\"tiny\">\n";
    if (!title.empty())
        header_ += "<title>" + Escaped(title) + "</title>\n";
    header_ += "<desc>Generated with Qt</desc>\n<defs>\n</defs>\n";
    // This outer group is closed by Finish, after any inner group.
    header_ +=
        "<g fill=\"none\" stroke=\"black\" stroke-width=\"1\" fill-rule=\"evenodd\" "
        "stroke-linecap=\"square\" "
        "stroke-linejoin=\"bevel\" >\n\n";
}

void TSvgDocumentCanvas::SetPenColor(TColor color) {
    pen_.Color = color;
}

void TSvgDocumentCanvas::SetPenWidth(std::int32_t width) {
    // A width below 1 draws as 1.
    pen_.Width = std::max(width, 1);
}

void TSvgDocumentCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    position_ = {x, y};
}

void TSvgDocumentCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const TCanvasPoint to{x, y};
    DrawLine(position_, to);
    position_ = to;
}

void TSvgDocumentCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::optional<TRectangleShape> shape = RectangleShape(x1, y1, x2, y2);
    // When RectangleShape gives no shape, nothing is drawn.
    if (!shape)
        return;
    // The 64-bit differences cannot overflow even for extreme 32-bit corners. The fill comes first
    // so the outline lies on top; the edges join consecutive corners, the last back to the first.
    FillRect(shape->left, shape->top, std::int64_t{shape->right} - shape->left,
             std::int64_t{shape->bottom} - shape->top);
    for (std::size_t i = 0; i < shape->corners.size(); ++i)
        DrawLine(shape->corners[i], shape->corners[(i + 1) % shape->corners.size()]);
}

void TSvgDocumentCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    const std::int32_t advance = style_.advance ? style_.advance(text) : 0;
    // The position moves by the advance even when nothing is drawn, clamped at INT32_MAX.
    position_ = {static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + advance, INT32_MAX)), y};
    if (advance <= 0 || finished_)
        return;
    // The cell is painted white under the text, as TextOut promises.
    FillRect(x, y, advance, style_.lineHeight);
    // A text is drawn with the painter's plain pen, one pixel wide with square caps.
    StrokeGroup(TStroke{style_.windowText, 1, false});
    const std::string font = "font-family=\"" + Escaped(style_.fontFamily) + "\" font-size=\"" +
                             Number(std::int64_t{style_.fontPixels}) +
                             "\" font-weight=\"400\" font-style=\"normal\" ";
    // The colour is style_.windowText written as is, without Rgb. The y attribute is the baseline,
    // the cell's top plus the ascent.
    body_ += "<text fill=\"" + HexColor(style_.windowText) +
             "\" fill-opacity=\"1\" stroke=\"none\" xml:space=\"preserve\" x=\"" + Number(std::int64_t{x}) +
             "\" y=\"" + Number(std::int64_t{y} + style_.ascent) + "\" " + font + "\n >" + Escaped(text) +
             "</text>\n";
}

std::string TSvgDocumentCanvas::Finish() {
    // A second call appends nothing and returns the same text.
    if (!finished_) {
        finished_ = true;
        if (groupOpen_)
            body_ += "</g>\n";
        body_ += "</g>\n</svg>\n";
    }
    return header_ + body_;
}

void TSvgDocumentCanvas::DrawLine(TCanvasPoint from, TCanvasPoint to) {
    if (finished_)
        return;
    const TLineBand band = LineBand(from, to, pen_.Width);
    // The colour goes through Rgb, and the stroke has flat ends.
    StrokeGroup(TStroke{Rgb(pen_.Color), band.width, true});
    body_ += "<polyline fill=\"none\" vector-effect=\"none\" points=\"" + Number(band.start.x) + ',' +
             Number(band.start.y) + ' ' + Number(band.end.x) + ',' + Number(band.end.y) + " \" />\n";
}

void TSvgDocumentCanvas::FillRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
    if (finished_)
        return;
    // The fill's own group: its brush is white and it has no pen.
    OpenGroup("fill=\"#ffffff\" fill-opacity=\"1\" stroke=\"none\" ");
    // The fill's group has no stroke, so the next line or text always opens a fresh stroke group.
    groupStroke_.reset();
    body_ += "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
             "\" height=\"" + Number(height) + "\"/>\n";
}

void TSvgDocumentCanvas::StrokeGroup(const TStroke& stroke) {
    // Consecutive lines with the same colour and width share one group.
    if (groupStroke_ == stroke)
        return;
    OpenGroup("fill=\"none\" stroke=\"" + HexColor(stroke.color) + "\" stroke-opacity=\"1\" stroke-width=\"" +
              Number(stroke.width) + "\" stroke-linecap=\"" + (stroke.flat ? "butt" : "square") +
              "\" stroke-linejoin=\"bevel\" ");
    groupStroke_ = stroke;
}

void TSvgDocumentCanvas::OpenGroup(const std::string& paint) {
    // Only one inner group is open at a time; it is closed before the next one begins.
    if (groupOpen_)
        body_ += "</g>\n\n";
    groupOpen_ = true;
    body_ += "<g " + paint + "transform=\"matrix(1,0,0,1,0,0)\"\nfont-family=\"" +
             Escaped(style_.fontFamily) + "\" font-size=\"" + Number(std::int64_t{style_.fontPixels}) +
             "\" font-weight=\"400\" font-style=\"normal\" \n>\n";
}

std::uint32_t TSvgDocumentCanvas::Rgb(TColor color) const {
    // A system colour maps to style_.windowText when its low byte matches clWindowText and to
    // black otherwise. Other colours swap red and blue: clRed 0x0000FF becomes 0xFF0000, written
    // "#ff0000".
    if (color & 0x80000000u)
        return (color & 0xFF) == (clWindowText & 0xFF) ? style_.windowText : 0x000000;
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}
