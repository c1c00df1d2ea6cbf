#include "platform/canvas/svgcanvas.h"

#include "platform/canvas/canvasstyle.h"

#include <algorithm>

namespace {

// The unit of the document: one pixel of a screen at 96 dots per inch.
constexpr int kResolution = 96;

QSize NonNegative(QSize size) {
    return QSize(std::max(size.width(), 0), std::max(size.height(), 0));
}

}  // namespace

TSvgCanvas::TSvgCanvas(QSize size, const QString& title) : canvas_(painter_, NonNegative(size)) {
    buffer_.open(QIODevice::WriteOnly);
    generator_.setOutputDevice(&buffer_);
    generator_.setSize(NonNegative(size));
    generator_.setViewBox(QRect(QPoint(0, 0), NonNegative(size)));
    generator_.setResolution(kResolution);
    generator_.setTitle(title);
    painter_.begin(&generator_);
    painter_.setFont(CanvasFont());
}

TSvgCanvas::~TSvgCanvas() {
    if (painter_.isActive())
        painter_.end();
}

std::int32_t TSvgCanvas::Width() const {
    return canvas_.Width();
}

std::int32_t TSvgCanvas::Height() const {
    return canvas_.Height();
}

void TSvgCanvas::SetPenColor(TColor color) {
    canvas_.SetPenColor(color);
}

void TSvgCanvas::SetPenWidth(std::int32_t width) {
    canvas_.SetPenWidth(width);
}

void TSvgCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    canvas_.MoveTo(x, y);
}

void TSvgCanvas::LineTo(std::int32_t x, std::int32_t y) {
    canvas_.LineTo(x, y);
}

void TSvgCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    canvas_.Rectangle(x1, y1, x2, y2);
}

void TSvgCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    canvas_.TextOut(x, y, text);
}

QByteArray TSvgCanvas::Finish() {
    if (painter_.isActive())
        painter_.end();
    return buffer_.data();
}
