/*
 * Keeps pen and position here and paints through a QPainter. Each line goes through LineBand into
 * a flat-capped stroke; rectangles and text first paint a white area. Each path to the painter
 * checks that it is active, so later calls only update pen and position.
 */
#include "platform/canvas/vectorcanvas.h"

#include <QFontMetrics>
#include <QPen>

#include <algorithm>

#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/canvasgeometry.h"

TVectorCanvas::TVectorCanvas(QPainter& painter, QSize size)
    : painter_(painter), size_(std::max(size.width(), 0), std::max(size.height(), 0)), font_(CanvasFont()) {
    if (painter_.isActive())
        painter_.setFont(font_);
}

std::int32_t TVectorCanvas::Width() const {
    return size_.width();
}

std::int32_t TVectorCanvas::Height() const {
    return size_.height();
}

void TVectorCanvas::SetPenColor(TColor color) {
    pen_.Color = color;
}

void TVectorCanvas::SetPenWidth(std::int32_t width) {
    // A width of 0 or below is drawn as 1.
    pen_.Width = std::max(width, 1);
}

void TVectorCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    position_ = QPoint(x, y);
}

void TVectorCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const QPoint to(x, y);
    DrawLine(position_, to);
    // The position moves even when nothing is drawn, so the next LineTo continues from here.
    position_ = to;
}

void TVectorCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    const std::optional<TRectangleShape> shape = RectangleShape(x1, y1, x2, y2);
    if (!shape)
        return;
    FillRect(shape->left, shape->top, shape->right - shape->left, shape->bottom - shape->top,
             CanvasColor(clWhite));
    // The modulo closes the outline: the last edge runs from the bottom-left corner back to the
    // top-left one.
    for (std::size_t i = 0; i < shape->corners.size(); ++i) {
        const TCanvasPoint from = shape->corners[i], to = shape->corners[(i + 1) % shape->corners.size()];
        DrawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    }
}

void TVectorCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    const QString qtext = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    const int advance = metrics.horizontalAdvance(qtext);
    // The position advances past the text even when an empty text or an ended painter draws
    // nothing.
    position_ = QPoint(x + advance, y);
    if (advance <= 0 || !painter_.isActive())
        return;
    FillRect(x, y, advance, metrics.height(), CanvasColor(clWhite));
    painter_.setFont(font_);
    painter_.setPen(QColor::fromRgb(CanvasColor(clWindowText)));
    // The baseline lies ascent below y, so the text's top sits at y, on the white cell filled
    // above.
    painter_.drawText(QPointF(x, y + metrics.ascent()), qtext);
}

void TVectorCanvas::DrawLine(QPoint from, QPoint to) {
    if (!painter_.isActive())
        return;
    const TLineBand band = LineBand({from.x(), from.y()}, {to.x(), to.y()}, pen_.Width);
    StrokeLine(QPointF(band.start.x, band.start.y), QPointF(band.end.x, band.end.y), band.width,
               CanvasColor(pen_.Color));
}

void TVectorCanvas::FillRect(qreal x, qreal y, qreal width, qreal height, QRgb color) {
    if (painter_.isActive())
        painter_.fillRect(QRectF(x, y, width, height), QColor::fromRgb(color));
}

void TVectorCanvas::StrokeLine(QPointF from, QPointF to, qreal width, QRgb color) {
    QPen pen(QColor::fromRgb(color), width);
    // Flat caps end the stroke exactly at the band's start and end instead of extending it by half
    // the width.
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    painter_.drawLine(from, to);
}
