/*
 * Holds the geometry the canvases share. LineBand turns a line and pen width into covered pixels
 * and a stroke. RectangleShape orders two corners into a filled area and its outline corners.
 */
#include "platform/runtime/canvasgeometry.h"

#include <algorithm>
#include <cmath>

TLineBand LineBand(TCanvasPoint from, TCanvasPoint to, std::int32_t penWidth) {
    const std::int64_t width = std::max(penWidth, 1);
    // Width 4 gives before 1, after 2 and middle 1: a horizontal line at y = 10 covers rows 9 to
    // 12, stroked along y = 11.
    const std::int64_t before = (width - 1) / 2;  // the band's pixels left of or above the line
    const std::int64_t after = width - 1 - before;
    // The band's middle lies `before` pixels back plus half the width, which for an odd
    // width is the pixels' centre.
    const double middle = -static_cast<double>(before) + static_cast<double>(width) / 2;
    const auto real = [](std::int64_t value) { return static_cast<double>(value); };

    TLineBand band;
    band.width = static_cast<double>(width);
    if (from == to) {
        band.pixels = TPixelRect{from.x - before, from.y, from.x + after + 1, std::int64_t{from.y} + 1};
        band.start = {real(from.x - before), from.y + 0.5};
        band.end = {real(from.x + after + 1), from.y + 0.5};
        band.width = 1;
        return band;
    }
    if (from.x == to.x) {
        // The + 1 makes bottom exclusive yet includes the lower end point: (5, 2) to (5, 8) at
        // width 1 covers rows 2 to 8, stroked along x = 5.5 from y 2 to 9.
        const std::int64_t top = std::min(from.y, to.y), bottom = std::int64_t{std::max(from.y, to.y)} + 1;
        band.pixels = TPixelRect{from.x - before, top, from.x + after + 1, bottom};
        band.start = {from.x + middle, real(top)};
        band.end = {from.x + middle, real(bottom)};
        return band;
    }
    if (from.y == to.y) {
        const std::int64_t left = std::min(from.x, to.x), right = std::int64_t{std::max(from.x, to.x)} + 1;
        band.pixels = TPixelRect{left, from.y - before, right, from.y + after + 1};
        band.start = {real(left), from.y + middle};
        band.end = {real(right), from.y + middle};
        return band;
    }
    // From (0, 0) to (3, 4): centres (0.5, 0.5) and (3.5, 4.5), length 5, half step (0.3, 0.4),
    // stroke from (0.2, 0.1) to (3.8, 4.9).
    const double ax = from.x + 0.5, ay = from.y + 0.5, bx = to.x + 0.5, by = to.y + 0.5;
    const double dx = bx - ax, dy = by - ay;
    const double length = std::hypot(dx, dy);
    const double halfX = dx / (2 * length), halfY = dy / (2 * length);
    band.start = {ax - halfX, ay - halfY};
    band.end = {bx + halfX, by + halfY};
    return band;
}

std::optional<TRectangleShape> RectangleShape(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2) {
    // (10, 5, 0, 0) gives left 0, right 10, top 0, bottom 5, whichever corner comes first.
    const std::int32_t left = std::min(x1, x2), right = std::max(x1, x2);
    const std::int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (left == right || top == bottom)
        return std::nullopt;
    // The corners use right − 1 and bottom − 1 because the far edges are excluded, so the outline
    // lies on the last filled pixels.
    return TRectangleShape{left,
                           top,
                           right,
                           bottom,
                           {TCanvasPoint{left, top}, TCanvasPoint{right - 1, top},
                            TCanvasPoint{right - 1, bottom - 1}, TCanvasPoint{left, bottom - 1}}};
}
