#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/runtime/devicepixels.h"
#include "platform/runtime/graphics.h"

// A new drawing surface of logicalSize pixels, entirely white, in the 32-bit format that
// screens show without conversion. On a high-density screen pass its device pixel ratio:
// the image then has logicalSize × ratio pixels and is drawn on in logical pixels.
QImage CreateBitmapSurface(QSize logicalSize, qreal devicePixelRatio);

// The physical pixels of an image of that device pixel ratio that a bitmap canvas on it
// covers with a vertical line whose logical pixels are `area` (a bar of the chart): across,
// as thick as such a line; along it, from edge to edge. For what is painted over a bar on
// the screen, so that it covers the bar's pixels exactly at every ratio.
QRect BitmapLinePixels(const QImage& bitmap, const QRect& area);

// The canvas of a bitmap: draws on the image it is given, which must outlive it, in the
// image's logical pixels (its size divided by its device pixel ratio). Needs a
// QGuiApplication for its font. No antialiasing. Where each line, area and text cell falls
// in the image's pixels, at every ratio, is the rule of devicepixels.h:
// - A line covers its band (canvasgeometry.h), written straight into the image's rows.
// - Rectangle(x1, y1, x2, y2) fills the pixels from (x1, y1) up to but not including
//   (x2, y2) with the white brush and outlines their border with the pen, as four lines
//   through the outermost pixels.
// - TextOut writes in the canvas font, in the system's window-text colour, on a white
//   cell as wide as the text's advance and as high as the font's line, top-left at (x, y).
//   Rendered cells are kept for reuse. Text is rendered at the physical resolution; glyphs
//   larger than QPainter's glyph cache takes (from a ratio of about 6) are filled as
//   outlines, unantialiased too.
//
// A large surface can be drawn one band of rows at a time, in far less memory than its
// whole image: the canvas of a band draws a surface of logicalSize at the bitmap's pixel
// ratio, of which the bitmap holds the physical rows from firstRow on (as many as it has,
// each as wide as the whole surface's image). Every band receives exactly the pixels that
// those rows of the whole surface's image receive.
class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(QImage& bitmap);
    TBitmapCanvas(QImage& bitmap, QSize logicalSize, std::int64_t firstRow);

    // Moves a band's canvas to the band from firstRow on; the bitmap then holds those rows.
    void SetFirstRow(std::int64_t firstRow) { firstRow_ = firstRow; }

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
    // "MS Sans Serif" 8 points (11 pixels at 96 dpi), or where that is not installed the
    // first installed of Microsoft Sans Serif, Liberation Sans, Arimo, Arial, Helvetica
    // and DejaVu Sans, else the system's sans-serif; regular, not antialiased.
    const QFont& Font() const { return font_; }

private:
    // A rendered text: the white cell with the text, at the image's pixel ratio.
    struct TextCell {
        QImage image;
        std::int32_t width = 0;       // the text's advance in logical pixels
        std::int32_t lineHeight = 0;  // the font's line in logical pixels
    };

    // Whether there is an image to write on; one in a format other than 32 bits per pixel
    // is converted to Format_RGB32 first.
    bool PrepareBitmap();
    // The surface's logical and device pixels (devicepixels.h).
    TDeviceGrid Grid() const;
    // Fills the device pixels of the whole surface from (left, top) up to but not including
    // (right, bottom), as far as the bitmap holds them.
    void FillPixels(const TPixelRect& pixels, QRgb color);
    void DrawLine(QPoint from, QPoint to);
    // The physical height of the whole surface, of which the bitmap may hold a band.
    std::int64_t SurfaceHeight() const;
    const TextCell& Cell(const std::string& text, QRgb color, QRgb background);

    QImage& bitmap_;
    std::optional<QSize> surface_;  // the logical size of the surface of a band
    std::int64_t firstRow_ = 0;
    TPen pen_;
    QPoint position_;
    QFont font_;
    std::unordered_map<std::string, TextCell> cells_;
};
