#pragma once

#include <cstdint>
#include <string>

// A colour as red, green and blue in the low three bytes (0x00BBGGRR), or one of the
// system's colours, marked by the top bit, which the surface resolves when it draws.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindowText = 0x80000008;  // the system's window-text colour

// The pen that lines and outlines are drawn with. A new canvas has a black pen of width 1.
struct TPen {
    TColor Color = clBlack;
    std::int32_t Width = 1;
};

// A drawing surface as the chart uses it. Coordinates are pixels, origin at the top-left
// corner, x to the right and y downwards. The brush is solid white and the font is the
// canvas font; neither ever changes.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;

    // The following lines and outlines are drawn in this colour.
    virtual void SetPenColor(TColor color) = 0;
    // The following lines are this many pixels wide.
    virtual void SetPenWidth(std::int32_t width) = 0;
    // (x, y) becomes the current position; nothing is drawn.
    virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
    // A line from the current position to (x, y), which becomes the current position.
    virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
    // The rectangle from (x1, y1) to (x2, y2), outlined with the pen, filled with the brush.
    virtual void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
    // The text (UTF-8) in the canvas font, the top-left corner of its cell at (x, y), the
    // cell painted in the brush colour. The current position moves to the end of the text.
    virtual void TextOut(std::int32_t x, std::int32_t y, const std::string& text) = 0;
};
