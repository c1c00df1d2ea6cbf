#pragma once

#include <QFont>
#include <QPainter>
#include <QSizeF>

#include <string>

#include "platform/runtime/figurecanvas.h"

// The figure canvas on a painter that is already active, on any paint device: a widget, an
// image, an SVG document, a PDF page, a printer. Its units are the painter's user units;
// everything is drawn antialiased as vector lines, areas and text, in the family of the
// canvas font (canvasstyle.h) at the size each text asks for. Needs a QGuiApplication.
class TPainterFigureCanvas final : public TFigureCanvas {
public:
    TPainterFigureCanvas(QPainter& painter, QSizeF size);

    double Width() const override;
    double Height() const override;
    void FillRect(double x, double y, double width, double height, const TFigureFillStyle& style) override;
    void FillPolygon(std::span<const TFigurePoint> points, const TFigureFillStyle& style) override;
    void Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) override;
    void Dot(TFigurePoint centre, double radius, TColor color) override;
    void Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) override;

private:
    void Hatch(const QRectF& bounds, const TFigureFillStyle& style);

    QPainter& painter_;
    QSizeF size_;
    QFont font_;
};
