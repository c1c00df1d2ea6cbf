/*
 * Builds the SVG style from the canvas font and palette, and wraps the SVG document canvas so that
 * it takes Qt sizes and strings and hands back the finished document as bytes.
 */
#include "platform/canvas/svgcanvas.h"

#include <QFontMetrics>

#include "platform/canvas/canvasstyle.h"

TSvgStyle CanvasSvgStyle() {
    const QFont font = CanvasFont();
    const QFontMetrics metrics(font);
    TSvgStyle style;
    style.fontFamily = font.family().toStdString();
    style.fontPixels = font.pixelSize();
    style.ascent = metrics.ascent();
    style.lineHeight = metrics.height();
    // The metrics are captured by value, so the measuring function still works after this function
    // returns.
    style.advance = [metrics](const std::string& text) {
        return metrics.horizontalAdvance(QString::fromStdString(text));
    };
    style.windowText = CanvasColor(clWindowText) & 0xFFFFFFu;
    return style;
}

TSvgCanvas::TSvgCanvas(QSize size, const QString& title)
    : canvas_(size.width(), size.height(), title.toStdString(), CanvasSvgStyle()) {}

QByteArray TSvgCanvas::Finish() {
    const std::string document = canvas_.Finish();
    return QByteArray(document.data(), static_cast<qsizetype>(document.size()));
}
