#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/runtime/graphics.h"

// What every canvas of the program draws with, whatever its surface: the canvas font and
// the colours as the surfaces store them.

// "MS Sans Serif" 8 points (11 pixels at 96 dpi), or where that is not installed the
// first installed of Microsoft Sans Serif, Liberation Sans, Arimo, Arial, Helvetica and
// DejaVu Sans, else the system's sans-serif; regular, not antialiased. Needs a
// QGuiApplication.
QFont CanvasFont();

// A colour as an opaque 0xAARRGGBB value. The system's window-text colour is that of the
// application's palette; system colours without a counterpart there are black.
QRgb CanvasColor(TColor color);

// The rectangle from (x1, y1) to (x2, y2) as every canvas draws it: the area from the
// smaller to the larger coordinates, the far edges excluded, is filled with the brush, and
// the outline runs through the corner pixels of that area, in this order: top-left,
// top-right, bottom-right, bottom-left. Nothing for a rectangle without area.
struct TRectangleShape {
    QRect area;
    std::array<QPoint, 4> corners;
};
std::optional<TRectangleShape> RectangleShape(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2);
