/*
 * Turns a line between two pixels and a pen width into the pixels it covers and a flat-ended
 * stroke. Dots, vertical and horizontal lines return early with exact pixels; only a slanted line
 * reaches the end, with pixels left empty.
 */
#include "platform/canvas/lineband.h"

#include <algorithm>
#include <cmath>

TLineBand LineBand(QPoint from, QPoint to, std::int32_t penWidth) {
    const std::int64_t width = std::max(penWidth, 1);
    const std::int64_t before = (width - 1) / 2;  // the band's pixels left of or above the line
    // Width 4 gives before 1, after 2 and middle 1: a horizontal line at y = 10 covers rows 9 to
    // 12, stroked along y = 11. Width 3 gives rows 9 to 11 and middle 10.5.
    const std::int64_t after = width - 1 - before;
    // The band's middle lies `before` pixels back plus half the width, which for an odd
    // width is the pixels' centre.
    const double middle = -static_cast<double>(before) + static_cast<double>(width) / 2;

    TLineBand band;
    band.width = static_cast<double>(width);
    if (from == to) {
        band.pixels =
            TPixelRect{from.x() - before, from.y(), from.x() + after + 1, std::int64_t{from.y()} + 1};
        band.start = QPointF(from.x() - before, from.y() + 0.5);
        band.end = QPointF(from.x() + after + 1, from.y() + 0.5);
        band.width = 1;
        return band;
    }
    if (from.x() == to.x()) {
        const std::int64_t top = std::min(from.y(), to.y()),
                           bottom = std::int64_t{std::max(from.y(), to.y())} + 1;
        band.pixels = TPixelRect{from.x() - before, top, from.x() + after + 1, bottom};
        band.start = QPointF(from.x() + middle, static_cast<double>(top));
        band.end = QPointF(from.x() + middle, static_cast<double>(bottom));
        return band;
    }
    if (from.y() == to.y()) {
        const std::int64_t left = std::min(from.x(), to.x()),
                           right = std::int64_t{std::max(from.x(), to.x())} + 1;
        band.pixels = TPixelRect{left, from.y() - before, right, from.y() + after + 1};
        band.start = QPointF(static_cast<double>(left), from.y() + middle);
        band.end = QPointF(static_cast<double>(right), from.y() + middle);
        return band;
    }
    // From != to here, so the length is never zero. From (0, 0) to (3, 4): half step (0.3, 0.4),
    // stroke from (0.2, 0.1) to (3.8, 4.9).
    const QPointF a(from.x() + 0.5, from.y() + 0.5), b(to.x() + 0.5, to.y() + 0.5);
    const QPointF d = b - a;
    const QPointF halfStep = d / (2 * std::hypot(d.x(), d.y()));
    band.start = a - halfStep;
    band.end = b + halfStep;
    return band;
}
