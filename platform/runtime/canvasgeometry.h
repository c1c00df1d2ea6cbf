#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The pixels a line or a rectangle covers, the same on every canvas, so that a vector
// drawing of the chart lies on the bitmap's pixels. A line of width 1 covers one pixel across
// and both of its end points. A wider line is a band that wide across, centred on the line
// (an even width puts the extra pixel to the right or below), and flat at both end points,
// which it includes. A line of no length is a horizontal run of the pen's width, one pixel
// high.

struct TCanvasPoint {
    std::int32_t x = 0, y = 0;
    friend bool operator==(TCanvasPoint, TCanvasPoint) = default;
};

struct TCanvasPointF {
    double x = 0, y = 0;
};

// Pixels from (left, top) up to but not including (right, bottom).
struct TPixelRect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TPixelRect&, const TPixelRect&) = default;
};

struct TLineBand {
    // For a horizontal or vertical line and a line of no length: exactly the pixels covered.
    std::optional<TPixelRect> pixels;
    // For every line: the band as a stroke with flat ends, from start to end along its
    // middle and width across. A slanted line runs between the pixels' centres, lengthened
    // by half a pixel at each end so that it covers both end points.
    TCanvasPointF start, end;
    double width = 1;
};

// The band of the line from `from` to `to` drawn with a pen `penWidth` pixels wide (at
// least 1).
TLineBand LineBand(TCanvasPoint from, TCanvasPoint to, std::int32_t penWidth);

// The rectangle from (x1, y1) to (x2, y2) as every canvas draws it: the area from the
// smaller to the larger coordinates, the far edges excluded, is filled with the brush, and
// the outline runs through the corner pixels of that area, in this order: top-left,
// top-right, bottom-right, bottom-left. Nothing for a rectangle without area.
struct TRectangleShape {
    // The filled pixels, from (left, top) up to but not including (right, bottom).
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::array<TCanvasPoint, 4> corners;
};
std::optional<TRectangleShape> RectangleShape(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                              std::int32_t y2);
