#include "platform/canvas/figurepainter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>

#include "platform/canvas/canvasstyle.h"

namespace {

QColor ColorOf(TColor color) {
    return QColor::fromRgb(CanvasColor(color));
}

// The family is looked up once: the font database's list is slow to read at every frame.
const QString& FigureFamily() {
    static const QString family = CanvasFont().family();
    return family;
}

}  // namespace

TPainterFigureCanvas::TPainterFigureCanvas(QPainter& painter, QSizeF size) : painter_(painter), size_(size) {
    font_.setFamily(FigureFamily());
    font_.setStyleHint(QFont::SansSerif);
    if (painter_.isActive())
        painter_.setRenderHint(QPainter::Antialiasing, true);
}

double TPainterFigureCanvas::Width() const {
    return size_.width();
}

double TPainterFigureCanvas::Height() const {
    return size_.height();
}

void TPainterFigureCanvas::FillRect(double x, double y, double width, double height,
                                    const TFigureFillStyle& style) {
    if (!painter_.isActive() || width <= 0 || height <= 0)
        return;
    const QRectF area(x, y, width, height);
    if (style.fill == TFigureFill::Solid) {
        painter_.fillRect(area, ColorOf(style.color));
        return;
    }
    // The lines of a pattern run at 45 degrees through the area, clipped to it; they are
    // laid out from the origin, so that neighbouring areas continue one pattern.
    painter_.save();
    painter_.setClipRect(area, Qt::IntersectClip);
    QPen pen(ColorOf(style.color), style.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    const double spacing = std::max(style.spacing, 1.0);
    const auto lines = [&](bool rising) {
        // A rising line satisfies x + y = c, a falling one x − y = c.
        const double from = rising ? x + y : x - (y + height);
        const double to = rising ? x + width + y + height : x + width - y;
        for (double c = std::floor(from / spacing) * spacing; c <= to; c += spacing) {
            if (rising)
                painter_.drawLine(QPointF(c - y, y), QPointF(c - (y + height), y + height));
            else
                painter_.drawLine(QPointF(c + y, y), QPointF(c + y + height, y + height));
        }
    };
    if (style.fill != TFigureFill::BackHatched)
        lines(true);
    if (style.fill != TFigureFill::Hatched)
        lines(false);
    painter_.restore();
}

void TPainterFigureCanvas::Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) {
    if (!painter_.isActive() || points.size() < 2)
        return;
    QPen pen(ColorOf(stroke.color), stroke.width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (stroke.dash == TFigureDash::Dashed)
        pen.setDashPattern({4, 2.5});
    else if (stroke.dash == TFigureDash::Dotted)
        pen.setDashPattern({1, 1.5});
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TFigurePoint& point : points)
        polygon.append(QPointF(point.x, point.y));
    painter_.drawPolyline(polygon);
}

void TPainterFigureCanvas::Dot(TFigurePoint centre, double radius, TColor color) {
    if (!painter_.isActive())
        return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColorOf(color));
    painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
    painter_.setBrush(Qt::NoBrush);
}

void TPainterFigureCanvas::Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) {
    if (!painter_.isActive())
        return;
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pixels))));
    font_.setBold(style.bold);
    painter_.setFont(font_);
    const QString qtext = QString::fromStdString(text);
    const QFontMetricsF metrics(font_);
    const double width = metrics.horizontalAdvance(qtext);
    double x = at.x;
    double baseline = at.y + metrics.ascent();
    switch (style.anchor) {
        case TFigureAnchor::TopLeft:
            break;
        case TFigureAnchor::TopCenter:
            x -= width / 2;
            break;
        case TFigureAnchor::TopRight:
            x -= width;
            break;
        case TFigureAnchor::MiddleLeft:
            baseline = at.y + (metrics.ascent() - metrics.descent()) / 2;
            break;
        case TFigureAnchor::MiddleRight:
            x -= width;
            baseline = at.y + (metrics.ascent() - metrics.descent()) / 2;
            break;
        case TFigureAnchor::BottomLeft:
            baseline = at.y - metrics.descent();
            break;
        case TFigureAnchor::BottomCenter:
            x -= width / 2;
            baseline = at.y - metrics.descent();
            break;
    }
    painter_.setPen(ColorOf(style.color));
    painter_.drawText(QPointF(x, baseline), qtext);
}
