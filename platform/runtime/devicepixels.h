#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/runtime/canvasgeometry.h"

// Where a drawing in logical pixels falls on a surface of device pixels at a pixel ratio:
// the one rule of the bitmap canvas of the desktop and of the page's canvas, so that both
// set the same device pixels at every ratio.
// - A logical coordinate becomes the first device pixel whose centre lies at or after it;
//   the far edge of the surface becomes its device edge, so that a filled area covers the
//   surface whole whatever the ratio, from edge to edge.
// - Across a horizontal or vertical line, a line w logical pixels wide is round(w × ratio)
//   device pixels thick (halves up, at least 1) from the edge of its first pixel, wherever
//   it lies: equal bars are equally wide and ticks equally thick at every ratio.
// - A slanted line covers its band (canvasgeometry.h), scaled by the ratio cut down to whole
//   1/65536, as a parallelogram scanned row by row at the rows' centres: its corners on a
//   grid of 1/64 device pixel (rounded down), each
//   edge followed in fixed point of 1/65536 pixel from the first row's centre on; a row
//   covers the pixels from the first whose centre lies at or right of the left edge to the
//   last whose centre lies at or left of the right edge. (This is how Qt's raster engine
//   fills an unantialiased line with flat ends, so that the desktop's bitmaps stay those
//   it has always drawn.)
// - On a ratio of 1, a 45-degree line of width 1 is its pixels, one per row.
// - A text is written on a cell from its top-left corner's first device pixel, as wide and
//   high as its advance and the font's line times the ratio, rounded up.

// A surface: its logical size and its size in device pixels at the ratio.
struct TDeviceGrid {
    std::int32_t width = 0, height = 0;
    std::int64_t deviceWidth = 0, deviceHeight = 0;
    double ratio = 1;

    // The surface of width × height logical pixels at the ratio: round(size × ratio)
    // device pixels (halves up).
    static TDeviceGrid Of(std::int32_t width, std::int32_t height, double ratio);
};

// The device pixels of one row from `left` up to but not including `right`.
struct TPixelRun {
    std::int64_t y = 0, left = 0, right = 0;
    friend bool operator==(const TPixelRun&, const TPixelRun&) = default;
};

// The device column or row where logical pixel `logical` of an axis `logicalExtent` long
// begins, the axis being `deviceExtent` device pixels long.
std::int64_t DeviceEdge(std::int64_t logical, std::int64_t logicalExtent, std::int64_t deviceExtent,
                        double ratio);

// The device pixels from (left, top) up to but not including (right, bottom), within the
// surface, that the logical ones from (x0, y0) up to (x1, y1) cover; along an axis marked as
// across a line, as thick as the line's width. Empty (left ≥ right or top ≥ bottom) where
// none.
TPixelRect DeviceArea(const TDeviceGrid& grid, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1, bool acrossX, bool acrossY);

// The device pixels of the line from `from` to `to` with a pen `penWidth` wide, within the
// surface: a horizontal or vertical line and a line of no length as one area, a slanted
// line as its runs, top to bottom.
struct TLinePixels {
    std::optional<TPixelRect> area;
    std::vector<TPixelRun> runs;
};
TLinePixels LinePixels(const TDeviceGrid& grid, TCanvasPoint from, TCanvasPoint to, std::int32_t penWidth);

// The cell of a text written at (x, y) with this advance, on a font whose line is
// `lineHeight` logical pixels high: its device pixels, not cut to the surface (the text is
// written inside it and nowhere else). Empty for a text without advance.
TPixelRect TextCellPixels(const TDeviceGrid& grid, std::int32_t x, std::int32_t y, std::int64_t advance,
                          std::int64_t lineHeight);
