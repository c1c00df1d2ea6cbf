#include "platform/canvas/bitmapcanvas.h"

#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/canvasgeometry.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Rendered texts kept per canvas. The chart writes at most a few hundred different ones;
// a canvas that writes more starts its store afresh.
constexpr std::size_t kMaxTextCells = 1024;

// The largest glyphs, in physical pixels, that QPainter draws from its glyph cache.
constexpr qreal kMaxCachedGlyphPixels = 64;

qreal PixelRatio(const QImage& image) {
    return image.isNull() ? 1 : image.devicePixelRatio();
}

bool IsDirect32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The physical column or row where logical pixel `logical` begins: the first whose centre
// lies in it. The far edge of the area is the image's edge, so the area is covered whole
// whatever the ratio.
std::int64_t PhysicalEdge(std::int64_t logical, std::int64_t logicalExtent, std::int64_t physicalExtent,
                          qreal ratio) {
    if (ratio == 1)
        return logical;
    if (logical >= logicalExtent)
        return physicalExtent;
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(logical) * ratio - 0.5));
}

// How many physical pixels a line `logical` pixels wide is thick: the width times the
// ratio, halves rounded up, at least one. It depends on the width alone, not on where the
// line lies, so that bars of one width are equally wide and ticks equally thick; between
// the edges of a filled area the count may differ by one.
std::int64_t PhysicalThickness(std::int64_t logical, qreal ratio) {
    if (ratio == 1)
        return logical;
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::floor(static_cast<double>(logical) * ratio + 0.5)));
}

// The physical pixels from `begin` up to but not including `end` of one axis that the logical
// ones from `from` to `to` cover, within [0, physicalExtent). Across a line the span is as
// thick as the line's width makes it, from the edge of its first pixel; elsewhere it runs
// from edge to edge.
struct PhysicalSpan {
    std::int64_t begin = 0, end = 0;
};
PhysicalSpan MapSpan(std::int64_t from, std::int64_t to, std::int64_t logicalExtent,
                     std::int64_t physicalExtent, qreal ratio, bool acrossLine) {
    PhysicalSpan span;
    if (acrossLine) {
        span.begin = PhysicalEdge(from, logicalExtent, physicalExtent, ratio);
        span.end = span.begin + PhysicalThickness(to - from, ratio);
    } else {
        from = std::clamp<std::int64_t>(from, 0, logicalExtent);
        to = std::clamp<std::int64_t>(to, 0, logicalExtent);
        span.begin = PhysicalEdge(from, logicalExtent, physicalExtent, ratio);
        span.end = PhysicalEdge(to, logicalExtent, physicalExtent, ratio);
    }
    span.begin = std::clamp<std::int64_t>(span.begin, 0, physicalExtent);
    span.end = std::clamp<std::int64_t>(span.end, 0, physicalExtent);
    return span;
}

std::int32_t LogicalExtent(int physical, qreal ratio) {
    return ratio == 1 ? physical : static_cast<std::int32_t>(std::lround(physical / ratio));
}

}  // namespace

QImage CreateBitmapSurface(QSize logicalSize, qreal devicePixelRatio) {
    const qreal ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
    QImage image(static_cast<int>(std::lround(std::max(logicalSize.width(), 0) * ratio)),
                 static_cast<int>(std::lround(std::max(logicalSize.height(), 0) * ratio)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    return image;
}

QRect BitmapLinePixels(const QImage& bitmap, const QRect& area) {
    if (bitmap.isNull() || area.isEmpty())
        return {};
    const qreal ratio = PixelRatio(bitmap);
    const std::int64_t width = LogicalExtent(bitmap.width(), ratio),
                       height = LogicalExtent(bitmap.height(), ratio);
    const PhysicalSpan columns =
        MapSpan(area.left(), std::int64_t{area.right()} + 1, width, bitmap.width(), ratio, true);
    const PhysicalSpan rows =
        MapSpan(area.top(), std::int64_t{area.bottom()} + 1, height, bitmap.height(), ratio, false);
    if (columns.begin >= columns.end || rows.begin >= rows.end)
        return {};
    return QRect(QPoint(static_cast<int>(columns.begin), static_cast<int>(rows.begin)),
                 QPoint(static_cast<int>(columns.end - 1), static_cast<int>(rows.end - 1)));
}

TBitmapCanvas::TBitmapCanvas(QImage& bitmap) : bitmap_(bitmap), font_(CanvasFont()) {}

TBitmapCanvas::TBitmapCanvas(QImage& bitmap, QSize logicalSize, std::int64_t firstRow)
    : bitmap_(bitmap),
      surface_(QSize(std::max(logicalSize.width(), 0), std::max(logicalSize.height(), 0))),
      firstRow_(firstRow),
      font_(CanvasFont()) {}

std::int32_t TBitmapCanvas::Width() const {
    return surface_ ? surface_->width() : LogicalExtent(bitmap_.width(), PixelRatio(bitmap_));
}

std::int32_t TBitmapCanvas::Height() const {
    return surface_ ? surface_->height() : LogicalExtent(bitmap_.height(), PixelRatio(bitmap_));
}

std::int64_t TBitmapCanvas::SurfaceHeight() const {
    if (!surface_)
        return bitmap_.height();
    return std::lround(static_cast<double>(surface_->height()) * PixelRatio(bitmap_));
}

void TBitmapCanvas::SetPenColor(TColor color) {
    pen_.Color = color;
}

void TBitmapCanvas::SetPenWidth(std::int32_t width) {
    pen_.Width = std::max(width, 1);
}

void TBitmapCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    position_ = QPoint(x, y);
}

void TBitmapCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const QPoint to(x, y);
    if (PrepareBitmap())
        DrawLine(position_, to);
    position_ = to;
}

void TBitmapCanvas::Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    if (!PrepareBitmap())
        return;
    const std::optional<TRectangleShape> shape = RectangleShape(x1, y1, x2, y2);
    if (!shape)
        return;
    FillRect(shape->left, shape->top, shape->right, shape->bottom, CanvasColor(clWhite), false, false);
    for (std::size_t i = 0; i < shape->corners.size(); ++i) {
        const TCanvasPoint from = shape->corners[i], to = shape->corners[(i + 1) % shape->corners.size()];
        DrawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    }
}

void TBitmapCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    if (!PrepareBitmap())
        return;
    const TextCell& cell = Cell(text, CanvasColor(clWindowText), CanvasColor(clWhite));
    position_ =
        QPoint(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + cell.width, INT32_MAX)), y);
    if (cell.image.isNull())
        return;

    const qreal ratio = PixelRatio(bitmap_);
    const std::int64_t px = PhysicalEdge(x, Width(), bitmap_.width(), ratio);
    const std::int64_t py = PhysicalEdge(y, Height(), static_cast<int>(SurfaceHeight()), ratio) - firstRow_;
    const std::int64_t x0 = std::max<std::int64_t>(px, 0);
    const std::int64_t y0 = std::max<std::int64_t>(py, 0);
    const std::int64_t x1 = std::min<std::int64_t>(px + cell.image.width(), bitmap_.width());
    const std::int64_t y1 = std::min<std::int64_t>(py + cell.image.height(), bitmap_.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    uchar* const bits = bitmap_.bits();
    const qsizetype stride = bitmap_.bytesPerLine();
    const uchar* const cellBits = cell.image.constBits();
    const qsizetype cellStride = cell.image.bytesPerLine();
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
    for (std::int64_t row = y0; row < y1; ++row)
        std::memcpy(bits + row * stride + x0 * 4, cellBits + (row - py) * cellStride + (x0 - px) * 4, bytes);
}

bool TBitmapCanvas::PrepareBitmap() {
    if (bitmap_.isNull())
        return false;
    if (!IsDirect32(bitmap_.format()))
        bitmap_.convertTo(QImage::Format_RGB32);
    return true;
}

void TBitmapCanvas::FillRect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, QRgb color,
                             bool lineAcrossX, bool lineAcrossY) {
    if (x0 >= x1 || y0 >= y1)
        return;
    const qreal ratio = PixelRatio(bitmap_);
    const PhysicalSpan columns = MapSpan(x0, x1, Width(), bitmap_.width(), ratio, lineAcrossX);
    const PhysicalSpan rows = MapSpan(y0, y1, Height(), SurfaceHeight(), ratio, lineAcrossY);
    const std::int64_t px0 = columns.begin, px1 = columns.end;
    const std::int64_t py0 = std::max<std::int64_t>(rows.begin - firstRow_, 0);
    const std::int64_t py1 = std::min<std::int64_t>(rows.end - firstRow_, bitmap_.height());
    if (px0 >= px1 || py0 >= py1)
        return;

    uchar* const bits = bitmap_.bits();
    const qsizetype stride = bitmap_.bytesPerLine();
    const auto pixel = static_cast<std::uint32_t>(color);
    const bool bytesAlike = (pixel & 0xFF) * 0x01010101u == pixel;
    const bool wholeRows = px0 == 0 && px1 == bitmap_.width() && stride == bitmap_.width() * 4;
    if (wholeRows && bytesAlike) {  // white, say: one block of equal bytes
        std::memset(bits + py0 * stride, static_cast<int>(pixel & 0xFF),
                    static_cast<std::size_t>((py1 - py0) * stride));
        return;
    }
    for (std::int64_t row = py0; row < py1; ++row) {
        auto* const line = reinterpret_cast<std::uint32_t*>(bits + row * stride);
        std::fill(line + px0, line + px1, pixel);
    }
}

void TBitmapCanvas::DrawLine(QPoint from, QPoint to) {
    const QRgb color = CanvasColor(pen_.Color);
    const TLineBand band = LineBand({from.x(), from.y()}, {to.x(), to.y()}, pen_.Width);
    if (band.pixels) {
        // A vertical line and a line of no length are thick across x, a horizontal one and a
        // line of no length across y.
        FillRect(band.pixels->left, band.pixels->top, band.pixels->right, band.pixels->bottom, color,
                 from.x() == to.x(), from.y() == to.y());
        return;
    }
    const std::int64_t dx = std::int64_t{to.x()} - from.x(), dy = std::int64_t{to.y()} - from.y();
    if (pen_.Width == 1 && std::abs(dx) == std::abs(dy) && PixelRatio(bitmap_) == 1) {
        // Pixel i of the line is (from.x + i·sx, from.y + i·sy), i = 0 to |dx|; only the
        // steps inside the image are walked.
        const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
        std::int64_t first = 0, last = std::abs(dx);
        const auto limit = [&](std::int64_t start, int step, std::int64_t extent) {
            // start + i·step within [0, extent)
            const std::int64_t low = step > 0 ? -start : start - (extent - 1);
            const std::int64_t high = step > 0 ? extent - 1 - start : start;
            first = std::max(first, low);
            last = std::min(last, high);
        };
        limit(from.x(), sx, bitmap_.width());
        const std::int64_t fromRow = from.y() - firstRow_;
        limit(fromRow, sy, bitmap_.height());
        uchar* const bits = bitmap_.bits();
        const qsizetype stride = bitmap_.bytesPerLine();
        for (std::int64_t i = first; i <= last; ++i)
            reinterpret_cast<std::uint32_t*>(bits + (fromRow + i * sy) * stride)[from.x() + i * sx] = color;
        return;
    }
    StrokeLine(from, to, band, color);
}

void TBitmapCanvas::StrokeLine(QPoint from, QPoint to, const TLineBand& band, QRgb color) {
    if (surface_) {
        StrokeLineInBand(from, to, band, color);
        return;
    }
    QPainter painter(&bitmap_);
    PaintLine(painter, from, to, band, color);
}

void TBitmapCanvas::PaintLine(QPainter& painter, QPoint from, QPoint to, const TLineBand& band,
                              QRgb color) const {
    if (pen_.Width == 1 && PixelRatio(bitmap_) == 1) {
        // QPainter's one-pixel line with square caps covers both end points; it is drawn
        // from the points themselves, which also keeps it exact where it leaves the image.
        painter.setPen(QPen(QColor::fromRgb(color), 1));
        painter.drawLine(from, to);
        return;
    }
    QPen pen(QColor::fromRgb(color), band.width);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(QPointF(band.start.x, band.start.y), QPointF(band.end.x, band.end.y));
}

void TBitmapCanvas::StrokeLineInBand(QPoint from, QPoint to, const TLineBand& band, QRgb color) {
    // QPainter's pixels of a slanted line depend on where the image's edges cut it, and on
    // how far the top and left edges lie from it where they cut it. So the line is painted
    // on an image of its own bounds, moved by whole pixels, which the rasterizer shifts
    // exactly; one that leaves the surface on an image from the surface's top-left corner
    // to its bounds, whose edges cut it where the whole surface's do. The pixels it sets
    // are then copied into the band.
    const qreal ratio = PixelRatio(bitmap_);
    const qreal reach = band.width / 2 + 2;
    const QRectF logical = QRectF(QPointF(band.start.x, band.start.y), QPointF(band.end.x, band.end.y))
                               .normalized()
                               .united(QRectF(from, to).normalized());
    const std::int64_t surfaceHeight = SurfaceHeight();
    auto left = static_cast<std::int64_t>(std::floor((logical.left() - reach) * ratio));
    auto top = static_cast<std::int64_t>(std::floor((logical.top() - reach) * ratio));
    auto right = static_cast<std::int64_t>(std::ceil((logical.right() + reach) * ratio));
    auto bottom = static_cast<std::int64_t>(std::ceil((logical.bottom() + reach) * ratio));
    if (left < 0 || top < 0 || right > bitmap_.width() || bottom > surfaceHeight) {
        left = top = 0;
        right = std::clamp<std::int64_t>(right, 0, bitmap_.width());
        bottom = std::clamp<std::int64_t>(bottom, 0, surfaceHeight);
    }
    const std::int64_t firstRow = std::max(top, firstRow_);
    const std::int64_t endRow = std::min(bottom, firstRow_ + bitmap_.height());
    if (left >= right || firstRow >= endRow)
        return;

    QImage piece(static_cast<int>(right - left), static_cast<int>(bottom - top), QImage::Format_RGB32);
    if (piece.isNull())
        return;
    const QRgb untouched = color ^ 0x00FFFFFFu;
    piece.fill(untouched);
    piece.setDevicePixelRatio(ratio);
    {
        QPainter painter(&piece);
        painter.translate(-static_cast<qreal>(left) / ratio, -static_cast<qreal>(top) / ratio);
        PaintLine(painter, from, to, band, color);
    }
    for (std::int64_t row = firstRow; row < endRow; ++row) {
        const auto* const source =
            reinterpret_cast<const QRgb*>(piece.constScanLine(static_cast<int>(row - top)));
        auto* const target =
            reinterpret_cast<QRgb*>(bitmap_.scanLine(static_cast<int>(row - firstRow_))) + left;
        for (std::int64_t x = 0; x < right - left; ++x)
            if (source[x] != untouched)
                target[x] = color;
    }
}

const TBitmapCanvas::TextCell& TBitmapCanvas::Cell(const std::string& text, QRgb color, QRgb background) {
    const qreal ratio = PixelRatio(bitmap_);
    std::string key = text;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    key.append(reinterpret_cast<const char*>(&background), sizeof background);
    key.append(reinterpret_cast<const char*>(&ratio), sizeof ratio);
    if (const auto found = cells_.find(key); found != cells_.end())
        return found->second;
    if (cells_.size() >= kMaxTextCells)
        cells_.clear();

    const QString qtext = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    TextCell cell;
    cell.width = metrics.horizontalAdvance(qtext);
    if (cell.width > 0) {
        cell.image = QImage(static_cast<int>(std::ceil(cell.width * ratio)),
                            static_cast<int>(std::ceil(metrics.height() * ratio)), QImage::Format_RGB32);
        cell.image.setDevicePixelRatio(ratio);
        cell.image.fill(background);
        QPainter painter(&cell.image);
        painter.setFont(font_);
        if (font_.pixelSize() * ratio > kMaxCachedGlyphPixels) {
            // Glyphs too large for the glyph cache are drawn antialiased whatever the font's
            // strategy; as a filled outline they are not.
            QPainterPath outline;
            outline.addText(QPointF(0, metrics.ascent()), font_, qtext);
            painter.fillPath(outline, QColor::fromRgb(color));
        } else {
            painter.setPen(QColor::fromRgb(color));
            painter.drawText(QPointF(0, metrics.ascent()), qtext);
        }
    }
    return cells_.emplace(std::move(key), std::move(cell)).first->second;
}
