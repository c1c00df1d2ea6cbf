#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/canvasgeometry.h"
#include "platform/runtime/graphics.h"

// The canvas font and colours as an SVG document names and measures them.
struct TSvgStyle {
    // The font as the document names it, with its size in pixels.
    std::string fontFamily;
    std::int32_t fontPixels = 11;
    // Its line: the baseline lies `ascent` pixels below a text's top, and a text's cell is
    // `lineHeight` pixels high.
    std::int32_t ascent = 0;
    std::int32_t lineHeight = 0;
    // A text's advance in whole pixels (UTF-8).
    std::function<std::int32_t(const std::string&)> advance;
    // The system's window-text colour as 0xRRGGBB.
    std::uint32_t windowText = 0x000000;
};

// A canvas that records its drawing as an SVG document of vector lines and text, which
// prints sharply at any size, with the same pixels as the canvas of a bitmap of the same
// size: each line is its band (canvasgeometry.h) stroked with flat ends, so a renderer at one
// pixel per unit fills the pixels the bitmap fills. Rectangle fills from (x1, y1) up to but
// not including (x2, y2) with white and outlines the outermost pixels; TextOut writes in the
// style's font and window-text colour on a white cell as wide as the text's advance and as
// high as the font's line. The document is transparent until drawn on; its units are pixels
// at 96 dpi, and it is written as Qt's SVG generator writes it: a group of fill, stroke and
// font attributes for each change of them, so that both programs and the page save the same
// file.
class TSvgDocumentCanvas final : public TCanvas {
public:
    TSvgDocumentCanvas(std::int32_t width, std::int32_t height, const std::string& title, TSvgStyle style);

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void SetPenColor(TColor color) override;
    void SetPenWidth(std::int32_t width) override;
    void MoveTo(std::int32_t x, std::int32_t y) override;
    void LineTo(std::int32_t x, std::int32_t y) override;
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override;

    const TPen& Pen() const { return pen_; }
    TCanvasPoint PenPos() const { return position_; }

    // Ends the drawing and returns the document. Drawing after it has no effect.
    std::string Finish();

private:
    // The stroke a group draws with: none for a fill's group.
    struct TStroke {
        std::uint32_t color = 0;
        double width = 1;
        bool flat = true;
        friend bool operator==(const TStroke&, const TStroke&) = default;
    };

    void DrawLine(TCanvasPoint from, TCanvasPoint to);
    void FillRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height);
    // Opens a group for this stroke unless the open one draws with it already.
    void StrokeGroup(const TStroke& stroke);
    void OpenGroup(const std::string& paint);
    std::uint32_t Rgb(TColor color) const;

    std::int32_t width_, height_;
    TSvgStyle style_;
    TPen pen_;
    TCanvasPoint position_;
    std::string header_, body_;
    bool finished_ = false;
    bool groupOpen_ = false;
    // The stroke of the open group; empty after a fill, which every later drawing follows
    // with a group of its own.
    std::optional<TStroke> groupStroke_;
};
