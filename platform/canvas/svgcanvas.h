#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <string>

#include "platform/runtime/graphics.h"
#include "platform/runtime/svgdocument.h"

// The canvas font (canvasstyle.h) as an SVG document names and measures it, with the
// palette's window-text colour. Needs a QGuiApplication.
TSvgStyle CanvasSvgStyle();

// A canvas that records its drawing as an SVG document of vector lines and text
// (svgdocument.h) in the canvas font, with the same pixels as the canvas of a bitmap of the
// same size. Needs a QGuiApplication for its font.
class TSvgCanvas final : public TCanvas {
public:
    TSvgCanvas(QSize size, const QString& title);

    std::int32_t Width() const override { return canvas_.Width(); }
    std::int32_t Height() const override { return canvas_.Height(); }
    void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
    void SetPenWidth(std::int32_t width) override { canvas_.SetPenWidth(width); }
    void MoveTo(std::int32_t x, std::int32_t y) override { canvas_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override { canvas_.LineTo(x, y); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        canvas_.Rectangle(x1, y1, x2, y2);
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        canvas_.TextOut(x, y, text);
    }

    const TPen& Pen() const { return canvas_.Pen(); }
    QPoint PenPos() const { return QPoint(canvas_.PenPos().x, canvas_.PenPos().y); }

    // Ends the drawing and returns the document. Drawing after it has no effect.
    QByteArray Finish();

private:
    TSvgDocumentCanvas canvas_;
};
