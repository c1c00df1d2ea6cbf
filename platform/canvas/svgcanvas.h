#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

#include <string>

#include "platform/canvas/vectorcanvas.h"
#include "platform/runtime/graphics.h"

// A canvas that records its drawing as an SVG document of vector lines and text, which
// prints sharply at any size: the vector canvas (vectorcanvas.h) on an SVG generator, with
// the same pixels as the canvas of a bitmap of the same size. The document is transparent
// until drawn on; its units are pixels at 96 dpi. Needs a QGuiApplication for its font.
class TSvgCanvas final : public TCanvas {
public:
    TSvgCanvas(QSize size, const QString& title);
    ~TSvgCanvas() override;
    TSvgCanvas(const TSvgCanvas&) = delete;
    TSvgCanvas& operator=(const TSvgCanvas&) = delete;

    std::int32_t Width() const override;
    std::int32_t Height() const override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;

    const TPen& Pen() const { return canvas_.Pen(); }
    QPoint PenPos() const { return canvas_.PenPos(); }

    // Ends the drawing and returns the document. Drawing after it has no effect.
    QByteArray Finish();

private:
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
    TVectorCanvas canvas_;
};
