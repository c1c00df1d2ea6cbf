#pragma once

#include <QPoint>
#include <QPointF>

#include <cstdint>
#include <optional>

// The pixels a line covers, the same on every canvas, so that a vector drawing of the chart
// lies on the bitmap's pixels. A line of width 1 covers one pixel across and both of its end
// points. A wider line is a band that wide across, centred on the line (an even width puts
// the extra pixel to the right or below), and flat at both end points, which it includes. A
// line of no length is a horizontal run of the pen's width, one pixel high.

// Pixels from (left, top) up to but not including (right, bottom).
struct TPixelRect {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
};

struct TLineBand {
    // For a horizontal or vertical line and a line of no length: exactly the pixels covered.
    std::optional<TPixelRect> pixels;
    // For every line: the band as a stroke with flat ends, from start to end along its
    // middle and width across. A slanted line runs between the pixels' centres, lengthened
    // by half a pixel at each end so that it covers both end points.
    QPointF start, end;
    double width = 1;
};

// The band of the line from `from` to `to` drawn with a pen `penWidth` pixels wide (at
// least 1).
TLineBand LineBand(QPoint from, QPoint to, std::int32_t penWidth);
