#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <string>

#include "platform/runtime/graphics.h"

// A canvas that draws as vector lines and text on a painter that is already active, on any
// paint device: a PDF page, a printer. Its units are the painter's user units, which the
// owner maps to the device (one unit is one pixel of a screen at 96 dpi). It covers the same
// pixels as the canvas of a bitmap of the same size: each line is its band
// (canvasgeometry.h) stroked with flat ends, so a renderer at one pixel per unit fills the
// pixels the bitmap fills. Rectangle fills from (x1, y1) up to but not including (x2, y2)
// with white and outlines the outermost pixels; TextOut writes in the canvas font and the
// window-text colour on a white cell as wide as the text's advance and as high as the
// font's line. Draws nothing once the painter has ended. Needs a QGuiApplication for its
// font.
class TVectorCanvas final : public TCanvas {
public:
    TVectorCanvas(QPainter& painter, QSize size);

    std::int32_t Width() const override;
    std::int32_t Height() const override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;

    const TPen& Pen() const { return pen_; }
    QPoint PenPos() const { return position_; }

private:
    void DrawLine(QPoint from, QPoint to);
    void FillRect(qreal x, qreal y, qreal width, qreal height, QRgb color);
    void StrokeLine(QPointF from, QPointF to, qreal width, QRgb color);

    QPainter& painter_;
    QSize size_;
    TPen pen_;
    QPoint position_;
    QFont font_;
};
