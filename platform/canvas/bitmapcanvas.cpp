/*
 * Draws the program's canvas operations straight into the 32-bit pixels of a QImage, without
 * QPainter for lines and areas. Logical coordinates become device pixels through the grid of
 * devicepixels.h. Lines and rectangles end in FillPixels; texts are rendered once into cached
 * cells and copied row by row. A band canvas computes every position on the whole surface's grid
 * and subtracts firstRow_ only when writing, so bands drawn one after another make the same pixels
 * as one whole image.
 */
#include "platform/canvas/bitmapcanvas.h"

#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/canvasgeometry.h"
#include "platform/runtime/devicepixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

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

// A null image reports no useful ratio; 1 keeps the divisions below finite.
qreal PixelRatio(const QImage& image) {
    return image.isNull() ? 1 : image.devicePixelRatio();
}

bool IsDirect32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// Physical size divided by the ratio and rounded, e.g. 1000 pixels at 1.5 give 667 logical pixels.
std::int32_t LogicalExtent(int physical, qreal ratio) {
    return ratio == 1 ? physical : static_cast<std::int32_t>(std::lround(physical / ratio));
}

}  // namespace

QImage CreateBitmapSurface(QSize logicalSize, qreal devicePixelRatio) {
    // A ratio that is not finite or not positive falls back to 1. Negative sizes give an empty
    // image; 400 × 300 at 1.25 gives 500 × 375.
    const qreal ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
    QImage image(static_cast<int>(std::lround(std::max(logicalSize.width(), 0) * ratio)),
                 static_cast<int>(std::lround(std::max(logicalSize.height(), 0) * ratio)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Uses the grid of the whole image. QRect's inclusive right and bottom become exclusive bounds,
// computed in 64 bits so an edge at INT_MAX cannot overflow; an empty result is a null rectangle.
QRect BitmapLinePixels(const QImage& bitmap, const QRect& area) {
    if (bitmap.isNull() || area.isEmpty())
        return {};
    const qreal ratio = PixelRatio(bitmap);
    const TDeviceGrid grid{LogicalExtent(bitmap.width(), ratio), LogicalExtent(bitmap.height(), ratio),
                           bitmap.width(), bitmap.height(), ratio};
    const TPixelRect pixels = DeviceArea(grid, area.left(), area.top(), std::int64_t{area.right()} + 1,
                                         std::int64_t{area.bottom()} + 1, true, false);
    if (pixels.left >= pixels.right || pixels.top >= pixels.bottom)
        return {};
    return QRect(QPoint(static_cast<int>(pixels.left), static_cast<int>(pixels.top)),
                 QPoint(static_cast<int>(pixels.right - 1), static_cast<int>(pixels.bottom - 1)));
}

// The canvas of a whole image: with no surface_, its logical size is derived from the image.
TBitmapCanvas::TBitmapCanvas(QImage& bitmap) : bitmap_(bitmap), font_(CanvasFont()) {}

// The canvas of a band: the surface's size is given, since the bitmap holds only some of its rows;
// negative sizes are clamped to zero.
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

// The physical height of the whole surface is rounded as CreateBitmapSurface rounds it, e.g. 300 ×
// 2 = 600 rows, even when the band's bitmap holds only 64 of them.
std::int64_t TBitmapCanvas::SurfaceHeight() const {
    if (!surface_)
        return bitmap_.height();
    return std::lround(static_cast<double>(surface_->height()) * PixelRatio(bitmap_));
}

void TBitmapCanvas::SetPenColor(TColor color) {
    pen_.Color = color;
}

void TBitmapCanvas::SetPenWidth(std::int32_t width) {
    // Widths below 1 are raised to 1, so a line is always at least one pixel thick.
    pen_.Width = std::max(width, 1);
}

void TBitmapCanvas::MoveTo(std::int32_t x, std::int32_t y) {
    position_ = QPoint(x, y);
}

void TBitmapCanvas::LineTo(std::int32_t x, std::int32_t y) {
    const QPoint to(x, y);
    // The pen moves even where there is no image to draw on.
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
    // The interior is filled white first; the outline then goes over its edge pixels.
    FillPixels(DeviceArea(Grid(), shape->left, shape->top, shape->right, shape->bottom, false, false),
               CanvasColor(clWhite));
    for (std::size_t i = 0; i < shape->corners.size(); ++i) {
        // The modulo closes the outline by joining the last corner to the first.
        const TCanvasPoint from = shape->corners[i], to = shape->corners[(i + 1) % shape->corners.size()];
        DrawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
    }
}

void TBitmapCanvas::TextOut(std::int32_t x, std::int32_t y, const std::string& text) {
    if (!PrepareBitmap())
        return;
    // The cell is looked up, or rendered, for the window-text colour on white.
    const TextCell& cell = Cell(text, CanvasColor(clWindowText), CanvasColor(clWhite));
    // The pen ends at the text's right end, computed in 64 bits and capped at INT32_MAX. An empty
    // text has a null cell image and only moves the pen.
    position_ =
        QPoint(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + cell.width, INT32_MAX)), y);
    if (cell.image.isNull())
        return;

    // The cell's pixels as the image holds them, cut to the bitmap.
    const TPixelRect pixels = TextCellPixels(Grid(), x, y, cell.width, cell.lineHeight);
    // Cell rows are counted from the band's first row; the copy is cut to the cell image, to the
    // text's device rect and to the bitmap.
    const std::int64_t px = pixels.left, py = pixels.top - firstRow_;
    const std::int64_t x0 = std::max<std::int64_t>(px, 0);
    const std::int64_t y0 = std::max<std::int64_t>(py, 0);
    const std::int64_t x1 = std::min<std::int64_t>({px + cell.image.width(), pixels.right, bitmap_.width()});
    const std::int64_t y1 = std::min<std::int64_t>(
        {py + cell.image.height(), pixels.bottom - firstRow_, static_cast<std::int64_t>(bitmap_.height())});
    if (x0 >= x1 || y0 >= y1)
        return;
    // Copying 4 bytes per pixel needs the 32-bit bitmap PrepareBitmap ensures and the RGB32 cell.
    // The cell replaces those pixels, background and all, rather than being blended.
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
    // The image is converted in place, so the caller's image changes format.
    if (!IsDirect32(bitmap_.format()))
        bitmap_.convertTo(QImage::Format_RGB32);
    return true;
}

TDeviceGrid TBitmapCanvas::Grid() const {
    // Uses the whole surface's height, so every band maps coordinates as the whole image would.
    return TDeviceGrid{Width(), Height(), bitmap_.width(), SurfaceHeight(), PixelRatio(bitmap_)};
}

void TBitmapCanvas::FillPixels(const TPixelRect& pixels, QRgb color) {
    const std::int64_t px0 = std::max<std::int64_t>(pixels.left, 0);
    const std::int64_t px1 = std::min<std::int64_t>(pixels.right, bitmap_.width());
    // Rows of the whole surface are shifted into the band and then clipped to the rows it holds.
    const std::int64_t py0 = std::max<std::int64_t>(pixels.top - firstRow_, 0);
    const std::int64_t py1 = std::min<std::int64_t>(pixels.bottom - firstRow_, bitmap_.height());
    if (px0 >= px1 || py0 >= py1)
        return;

    uchar* const bits = bitmap_.bits();
    const qsizetype stride = bitmap_.bytesPerLine();
    const auto pixel = static_cast<std::uint32_t>(color);
    // Whether all four bytes of the pixel are equal: white 0xFFFFFFFF is, opaque black 0xFF000000
    // is not.
    const bool bytesAlike = (pixel & 0xFF) * 0x01010101u == pixel;
    // Rows form one contiguous block only when they span the full width and have no padding.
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
    const TLinePixels pixels = LinePixels(Grid(), {from.x(), from.y()}, {to.x(), to.y()}, pen_.Width);
    // A line comes either as one rectangle or as one run of pixels per row.
    if (pixels.area) {
        FillPixels(*pixels.area, color);
        return;
    }
    for (const TPixelRun& run : pixels.runs)
        FillPixels({run.left, run.y, run.right, run.y + 1}, color);
}

const TBitmapCanvas::TextCell& TBitmapCanvas::Cell(const std::string& text, QRgb color, QRgb background) {
    const qreal ratio = PixelRatio(bitmap_);
    // The key is the text, a NUL, then the raw bytes of both colours and the ratio, so the same
    // text at another colour or ratio gets its own cell.
    std::string key = text;
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(&color), sizeof color);
    key.append(reinterpret_cast<const char*>(&background), sizeof background);
    key.append(reinterpret_cast<const char*>(&ratio), sizeof ratio);
    if (const auto found = cells_.find(key); found != cells_.end())
        return found->second;
    // When full, the whole store is dropped rather than single cells evicted.
    if (cells_.size() >= kMaxTextCells)
        cells_.clear();

    const QString qtext = QString::fromStdString(text);
    const QFontMetrics metrics(font_);
    TextCell cell;
    cell.width = metrics.horizontalAdvance(qtext);
    cell.lineHeight = metrics.height();
    if (cell.width > 0) {
        // Cell size in physical pixels, rounded up, e.g. an advance of 37 at ratio 1.5 gives 56
        // pixels.
        cell.image = QImage(static_cast<int>(std::ceil(cell.width * ratio)),
                            static_cast<int>(std::ceil(metrics.height() * ratio)), QImage::Format_RGB32);
        cell.image.setDevicePixelRatio(ratio);
        cell.image.fill(background);
        QPainter painter(&cell.image);
        painter.setFont(font_);
        // At 11 pixels this happens from a ratio above about 5.8, e.g. 66 physical pixels at ratio
        // 6.
        if (font_.pixelSize() * ratio > kMaxCachedGlyphPixels) {
            // Glyphs too large for the glyph cache are drawn antialiased whatever the font's
            // strategy; as a filled outline they are not.
            QPainterPath outline;
            // The baseline lies one ascent below the cell's top, so the cell's top is the top of
            // the line.
            outline.addText(QPointF(0, metrics.ascent()), font_, qtext);
            painter.fillPath(outline, QColor::fromRgb(color));
        } else {
            painter.setPen(QColor::fromRgb(color));
            painter.drawText(QPointF(0, metrics.ascent()), qtext);
        }
    }
    // References into the map stay valid until a later miss clears the store.
    return cells_.emplace(std::move(key), std::move(cell)).first->second;
}
