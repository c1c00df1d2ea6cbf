#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QSvgGenerator>

#include <string>

#include "platform/runtime/graphics.h"

// A canvas that records its drawing as an SVG document of vector lines and text, which
// prints sharply at any size. It covers the same pixels as the canvas of a bitmap of the
// same size: each line is its band (lineband.h) stroked with flat ends, so a renderer at
// one pixel per unit fills the pixels the bitmap fills. Rectangle fills from (x1, y1) up to but not including
// (x2, y2) with white and outlines the outermost pixels; TextOut writes in the canvas font and the
// window-text colour on a white cell as wide as the text's advance and as high as the
// font's line. The document is transparent until drawn on; its units are pixels at 96 dpi.
// Needs a QGuiApplication for its font.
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

    const TPen& Pen() const { return pen_; }
    QPoint PenPos() const { return position_; }

    // Ends the drawing and returns the document. Drawing after it has no effect.
    QByteArray Finish();

private:
    void DrawLine(QPoint from, QPoint to);
    void FillRect(qreal x, qreal y, qreal width, qreal height, QRgb color);
    void StrokeLine(QPointF from, QPointF to, qreal width, QRgb color);

    QSize size_;
    QBuffer buffer_;
    QSvgGenerator generator_;
    QPainter painter_;
    TPen pen_;
    QPoint position_;
    QFont font_;
};
