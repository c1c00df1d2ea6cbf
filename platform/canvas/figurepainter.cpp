/*
 * Draws figure primitives in fractional pixels onto an external QPainter, antialiased by default;
 * every drawing method does nothing while the painter is inactive. Hatched fills lay 45-degree
 * lines on a lattice of the spacing from the origin. Rectangles cut these lines to their edges
 * arithmetically, while polygons clip the Hatch lines to their path. Each method sets its own pen,
 * brush and font, and puts the antialiasing hint back to on after turning it off.
 */
#include "platform/canvas/figurepainter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>

#include "platform/canvas/canvasstyle.h"

namespace {

// Polylines of up to this many points get mitred joins; longer ones get bevel joins.
constexpr std::size_t kMitredPoints = 16;

QColor ColorOf(TColor color) {
    return QColor::fromRgb(CanvasColor(color));
}

// The family is looked up once: the font database's list is slow to read at every frame.
const QString& FigureFamily() {
    // Read once per process on first use, which then needs a QGuiApplication.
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
    // The pattern's lines cut at the rectangle's edges by hand: a clip per area is slow.
    const double x0 = x, x1 = x + width, y0 = y, y1 = y + height;
    const double spacing = std::max(style.spacing, 1.0);
    QVector<QLineF> lines;
    if (style.fill != TFigureFill::BackHatched)
        for (double c = std::ceil((x0 + y0) / spacing) * spacing; c <= x1 + y1; c += spacing) {
            const double from = std::max(x0, c - y1), to = std::min(x1, c - y0);
            if (from < to)
                lines.append(QLineF(from, c - from, to, c - to));
        }
    if (style.fill != TFigureFill::Hatched)
        for (double c = std::ceil((x0 - y1) / spacing) * spacing; c <= x1 - y0; c += spacing) {
            const double from = std::max(x0, c + y0), to = std::min(x1, c + y1);
            if (from < to)
                lines.append(QLineF(from, from - c, to, to - c));
        }
    QPen pen(ColorOf(style.color), style.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    // Antialiasing is off only for the hatch lines and is turned back on afterwards.
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.drawLines(lines);
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

void TPainterFigureCanvas::FillPolygon(std::span<const TFigurePoint> points, const TFigureFillStyle& style) {
    if (!painter_.isActive() || points.size() < 3)
        return;
    QPainterPath path;
    path.moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i].x, points[i].y);
    // Fewer than three points were rejected above; the path is closed so it fills as a polygon.
    path.closeSubpath();
    if (style.fill == TFigureFill::Solid) {
        painter_.fillPath(path, ColorOf(style.color));
        return;
    }
    painter_.save();
    // The clip is intersected with any existing one; save and restore undo it and the pen Hatch
    // sets.
    painter_.setClipPath(path, Qt::IntersectClip);
    Hatch(path.boundingRect(), style);
    painter_.restore();
}

void TPainterFigureCanvas::Hatch(const QRectF& bounds, const TFigureFillStyle& style) {
    // The lines of a pattern run at 45 degrees through the area, clipped to it; they are
    // laid out from the origin, so that neighbouring areas continue one pattern.
    QPen pen(ColorOf(style.color), style.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter_.setPen(pen);
    // Lines span the bounding box from its top edge to its bottom edge and reach past its sides;
    // the clip cuts them.
    const double x = bounds.x(), y = bounds.y(), width = bounds.width(), height = bounds.height();
    const double spacing = std::max(style.spacing, 1.0);
    QVector<QLineF> lines;
    const auto add = [&](bool rising) {
        // A rising line satisfies x + y = c, a falling one x − y = c.
        const double from = rising ? x + y : x - (y + height);
        const double to = rising ? x + width + y + height : x + width - y;
        // c starts at a multiple of the spacing, the same lattice FillRect uses, so hatched
        // rectangles and polygons side by side line up.
        for (double c = std::floor(from / spacing) * spacing; c <= to; c += spacing) {
            if (rising)
                lines.append(QLineF(QPointF(c - y, y), QPointF(c - (y + height), y + height)));
            else
                lines.append(QLineF(QPointF(c + y, y), QPointF(c + y + height, y + height)));
        }
    };
    if (style.fill != TFigureFill::BackHatched)
        add(true);
    if (style.fill != TFigureFill::Hatched)
        add(false);
    painter_.drawLines(lines);
}

void TPainterFigureCanvas::Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) {
    if (!painter_.isActive() || points.size() < 2)
        return;
    QPen pen(ColorOf(stroke.color), stroke.width);
    pen.setCapStyle(Qt::FlatCap);
    // Mitred corners for the few of an arrow or an outline; a sampled curve's many joins
    // are flat, which is much faster to stroke and looks the same.
    pen.setJoinStyle(points.size() <= kMitredPoints ? Qt::MiterJoin : Qt::BevelJoin);
    // Qt measures dash patterns in pen widths, so the dashes scale with the stroke.
    if (stroke.dash == TFigureDash::Dashed)
        pen.setDashPattern({4, 2.5});
    else if (stroke.dash == TFigureDash::Dotted)
        pen.setDashPattern({1, 1.5});
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    // Any piece that changes both x and y makes the line count as not upright.
    bool upright = true;  // every piece horizontal or vertical, as a histogram's outline
    for (std::size_t i = 0; i < points.size(); ++i) {
        polygon.append(QPointF(points[i].x, points[i].y));
        if (i > 0 && points[i].x != points[i - 1].x && points[i].y != points[i - 1].y)
            upright = false;
    }
    // Such a line is as smooth without antialiasing, and far quicker to draw.
    painter_.setRenderHint(QPainter::Antialiasing, !upright);
    painter_.drawPolyline(polygon);
    painter_.setRenderHint(QPainter::Antialiasing, true);
}

void TPainterFigureCanvas::Dot(TFigurePoint centre, double radius, TColor color) {
    if (!painter_.isActive())
        return;
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(ColorOf(color));
    painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
    // The brush is cleared again so that later painter drawing is not filled with the dot's
    // colour.
    painter_.setBrush(Qt::NoBrush);
}

void TPainterFigureCanvas::Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) {
    if (!painter_.isActive())
        return;
    // The size is rounded to whole pixels and is at least 1, e.g. 12.6 gives 13 and 0.3 gives 1.
    font_.setPixelSize(std::max(1, static_cast<int>(std::lround(style.pixels))));
    font_.setBold(style.bold);
    painter_.setFont(font_);
    const QString qtext = QString::fromStdString(text);
    const QFontMetricsF metrics(font_);
    const double width = metrics.horizontalAdvance(qtext);
    double x = at.x;
    // Top anchors put the baseline one ascent below y. Middle ones centre ascent and descent on y:
    // with ascent 10 and descent 3 at y = 50 the baseline is 53.5, and the text spans 43.5 to
    // 56.5. Bottom ones end the descent at y.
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
