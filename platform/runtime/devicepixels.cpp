#include "platform/runtime/devicepixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// How many device pixels a line `logical` pixels wide is thick: the width times the
// ratio, halves rounded up, at least one. It depends on the width alone, not on where the
// line lies; between the edges of a filled area the count may differ by one.
std::int64_t DeviceThickness(std::int64_t logical, double ratio) {
    if (ratio == 1)
        return logical;
    return std::max<std::int64_t>(
        1, static_cast<std::int64_t>(std::floor(static_cast<double>(logical) * ratio + 0.5)));
}

// The device pixels from `begin` up to but not including `end` of one axis that the
// logical ones from `from` to `to` cover, within [0, deviceExtent).
std::pair<std::int64_t, std::int64_t> DeviceSpan(std::int64_t from, std::int64_t to,
                                                 std::int64_t logicalExtent, std::int64_t deviceExtent,
                                                 double ratio, bool acrossLine) {
    std::int64_t begin = 0, end = 0;
    if (acrossLine) {
        begin = DeviceEdge(from, logicalExtent, deviceExtent, ratio);
        end = begin + DeviceThickness(to - from, ratio);
    } else {
        from = std::clamp<std::int64_t>(from, 0, logicalExtent);
        to = std::clamp<std::int64_t>(to, 0, logicalExtent);
        begin = DeviceEdge(from, logicalExtent, deviceExtent, ratio);
        end = DeviceEdge(to, logicalExtent, deviceExtent, ratio);
    }
    return {std::clamp<std::int64_t>(begin, 0, deviceExtent), std::clamp<std::int64_t>(end, 0, deviceExtent)};
}

struct TPoint {
    double x = 0, y = 0;
};

// Fixed point of 1/65536 pixel, cut towards zero, held within its range.
using TFixed = std::int64_t;
TFixed ToFixed(double value) {
    const double scaled = value * 65536;
    if (scaled > static_cast<double>(std::numeric_limits<TFixed>::max()))
        return std::numeric_limits<TFixed>::max();
    if (scaled < static_cast<double>(std::numeric_limits<TFixed>::min()))
        return std::numeric_limits<TFixed>::min();
    return static_cast<TFixed>(scaled);
}
std::int64_t FixedFloor(TFixed value) {
    return value >> 16;
}

// x / y, a large number of x's sign for y = 0 (an edge along a row).
double Slope(double x, double y) {
    if (y == 0)
        return x > 0 ? 1e20 : -1e20;
    return x / y;
}

// Whether two coordinates lie less than 1/64 pixel apart.
bool Close(double a, double b) {
    return static_cast<std::int64_t>((b - a) * 64.) == 0;
}

TPoint SnapDown(TPoint p) {
    return {std::floor(p.x * 64) * (1 / 64.0), std::floor(p.y * 64) * (1 / 64.0)};
}

// The runs of the band from a to b (device pixels), `width` times |b − a| wide, flat at both
// ends, within the surface of w × h device pixels.
class TBandScanner {
public:
    TBandScanner(std::int64_t w, std::int64_t h, std::vector<TPixelRun>& runs) : w_(w), h_(h), runs_(runs) {}

    void Scan(TPoint a, TPoint b, double width) {
        if ((a.x == b.x && a.y == b.y) || !(width > 0) || w_ <= 0 || h_ <= 0)
            return;
        TPoint pa = a, pb = b;
        if (!ClipToSurface(pa, pb, width))
            return;
        {
            // The width is relative to the band's length, which the clipping shortened.
            const double w0 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
            const double w1 = (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
            if (w1 == 0)
                return;
            width *= std::sqrt(w0 / w1);
        }
        if (Close(pa.y, pb.y)) {
            // Along a row: the same band, stood upright about its middle.
            const double x = (pa.x + pb.x) * 0.5, dx = std::abs(pb.x - pa.x) * 0.5;
            const double y = pa.y, dy = width * dx;
            pa = {x, y - dy};
            pb = {x, y + dy};
            width = 1 / width;
        }
        if (Close(pa.x, pb.x))
            Upright(pa, pb, width);
        else
            Slanted(pa, pb, width);
    }

private:
    // Cuts the band to the surface widened by the band's reach; false where nothing is left.
    bool ClipToSurface(TPoint& pa, TPoint& pb, double width) const {
        const double offX = std::abs(pb.y - pa.y) * width * 0.5, offY = std::abs(pb.x - pa.x) * width * 0.5;
        const double left = 0 - offX, top = 0 - offY;
        const double right = left + ((static_cast<double>(w_) + offX) - left);
        const double bottom = top + ((static_cast<double>(h_) + offY) - top);
        const auto inside = [&](TPoint p) {
            return left != right && top != bottom && p.x >= left && p.x <= right && p.y >= top &&
                   p.y <= bottom;
        };
        if (inside(pa) && inside(pb))
            return true;
        double t1 = 0, t2 = 1;
        const double origin[2] = {pa.x, pa.y}, direction[2] = {pb.x - pa.x, pb.y - pa.y};
        const double low[2] = {left, top}, high[2] = {right, bottom};
        for (int i = 0; i < 2; ++i) {
            if (direction[i] == 0) {
                if (origin[i] <= low[i] || origin[i] >= high[i])
                    return false;
                continue;
            }
            const double inverse = 1 / direction[i];
            double tLow = (low[i] - origin[i]) * inverse, tHigh = (high[i] - origin[i]) * inverse;
            if (tLow > tHigh)
                std::swap(tLow, tHigh);
            t1 = std::max(t1, tLow);
            t2 = std::min(t2, tHigh);
            if (t1 >= t2)
                return false;
        }
        const TPoint start = pa, delta{pb.x - pa.x, pb.y - pa.y};
        pa = {start.x + delta.x * t1, start.y + delta.y * t1};
        pb = {start.x + delta.x * t2, start.y + delta.y * t2};
        return true;
    }

    void Add(std::int64_t y, std::int64_t left, std::int64_t right) {
        if (right > left)
            runs_.push_back({y, left, right});
    }

    // A band up a column: the pixels whose centres lie in it.
    void Upright(TPoint pa, TPoint pb, double width) {
        if (pa.y > pb.y)
            std::swap(pa, pb);
        const double halfWidth = 0.5 * width * (pb.y - pa.y);
        const double maxX = static_cast<double>(w_), maxY = static_cast<double>(h_);
        const double left = std::clamp(pa.x - halfWidth, 0.0, maxX),
                     right = std::clamp(pa.x + halfWidth, 0.0, maxX);
        pa.y = std::clamp(pa.y, 0.0, maxY);
        pb.y = std::clamp(pb.y, 0.0, maxY);
        if (Close(left, right) || Close(pa.y, pb.y))
            return;
        const auto first = static_cast<std::int64_t>(pa.y + 0.5);
        const std::int64_t last = pb.y < 0.5 ? -1 : static_cast<std::int64_t>(pb.y - 0.5);
        const auto firstX = static_cast<std::int64_t>(left + 0.5);
        const std::int64_t lastX = right < 0.5 ? -1 : static_cast<std::int64_t>(right - 0.5);
        for (std::int64_t y = first; y <= last; ++y)
            Add(y, firstX, lastX + 1);
    }

    // A slanted band: its four corners, the top one, the left and right ones and the bottom
    // one, and each row between the edges that bound it there.
    void Slanted(TPoint pa, TPoint pb, double width) {
        if (pa.y > pb.y)
            std::swap(pa, pb);
        const double half = 0.5 * width;
        const TPoint delta{(pb.x - pa.x) * half, (pb.y - pa.y) * half};
        const TPoint across{delta.y, -delta.x};
        const auto plus = [](TPoint p, TPoint d) { return TPoint{p.x + d.x, p.y + d.y}; };
        const auto minus = [](TPoint p, TPoint d) { return TPoint{p.x - d.x, p.y - d.y}; };
        TPoint top, left, right, bottom;
        if (pa.x < pb.x) {
            top = plus(pa, across);
            left = minus(pa, across);
            right = plus(pb, across);
            bottom = minus(pb, across);
        } else {
            top = minus(pa, across);
            left = minus(pb, across);
            right = plus(pa, across);
            bottom = plus(pb, across);
        }
        top = SnapDown(top);
        bottom = SnapDown(bottom);
        left = SnapDown(left);
        right = SnapDown(right);

        const double topLeftSlope = Slope(left.x - top.x, left.y - top.y);
        const double bottomLeftSlope = Slope(bottom.x - left.x, bottom.y - left.y);
        const double topRightSlope = Slope(right.x - top.x, right.y - top.y);
        const double bottomRightSlope = Slope(bottom.x - right.x, bottom.y - right.y);
        const TFixed topLeftStep = ToFixed(topLeftSlope), topRightStep = ToFixed(topRightSlope);
        const TFixed bottomLeftStep = ToFixed(bottomLeftSlope), bottomRightStep = ToFixed(bottomRightSlope);

        const auto rowBelow = [](double y) {
            return y < 0.5 ? std::int64_t{-1} : static_cast<std::int64_t>(y - 0.5);
        };
        const auto firstRow = static_cast<std::int64_t>(top.y + 0.5);
        const std::int64_t leftRow = rowBelow(left.y), rightRow = rowBelow(right.y),
                           lastRow = rowBelow(bottom.y);
        const auto centre = [](std::int64_t row) { return static_cast<double>(row) + 0.5; };

        // Where each edge crosses the first row's centre it follows, the left ones moved by
        // half a pixel to the right and the right ones to the left, so that a whole number
        // below them is the first and the last pixel covered.
        TFixed leftAbove = ToFixed(top.x + 0.5 + (centre(firstRow) - top.y) * topLeftSlope);
        TFixed leftBelow = ToFixed(left.x + 0.5 + (centre(leftRow + 1) - left.y) * bottomLeftSlope);
        TFixed rightAbove = ToFixed(top.x - 0.5 + (centre(firstRow) - top.y) * topRightSlope);
        TFixed rightBelow = ToFixed(right.x - 0.5 + (centre(rightRow + 1) - right.y) * bottomRightSlope);

        std::int64_t y = firstRow;
        const auto rows = [&](std::int64_t last, TFixed& leftEdge, TFixed& rightEdge, TFixed leftStep,
                              TFixed rightStep) {
            const std::int64_t start = std::min<std::int64_t>(last + 1, 0);
            if (y < start) {
                leftEdge += leftStep * (start - y);
                rightEdge += rightStep * (start - y);
                y = start;
            }
            last = std::min(last, h_ - 1);
            for (; y <= last; ++y) {
                const std::int64_t x1 = std::max<std::int64_t>(FixedFloor(leftEdge), 0);
                const std::int64_t x2 = std::min<std::int64_t>(FixedFloor(rightEdge), w_ - 1);
                if (y >= 0)
                    Add(y, x1, x2 + 1);
                leftEdge += leftStep;
                rightEdge += rightStep;
            }
        };
        rows(std::min(leftRow, rightRow), leftAbove, rightAbove, topLeftStep, topRightStep);
        rows(rightRow, leftBelow, rightAbove, bottomLeftStep, topRightStep);
        rows(leftRow, leftAbove, rightBelow, topLeftStep, bottomRightStep);
        rows(lastRow, leftBelow, rightBelow, bottomLeftStep, bottomRightStep);
    }

    std::int64_t w_, h_;
    std::vector<TPixelRun>& runs_;
};

}  // namespace

TDeviceGrid TDeviceGrid::Of(std::int32_t width, std::int32_t height, double ratio) {
    TDeviceGrid grid;
    grid.width = std::max(width, 0);
    grid.height = std::max(height, 0);
    grid.ratio = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
    grid.deviceWidth = std::lround(grid.width * grid.ratio);
    grid.deviceHeight = std::lround(grid.height * grid.ratio);
    return grid;
}

std::int64_t DeviceEdge(std::int64_t logical, std::int64_t logicalExtent, std::int64_t deviceExtent,
                        double ratio) {
    if (ratio == 1)
        return logical;
    if (logical >= logicalExtent)
        return deviceExtent;
    return static_cast<std::int64_t>(std::ceil(static_cast<double>(logical) * ratio - 0.5));
}

TPixelRect DeviceArea(const TDeviceGrid& grid, std::int64_t x0, std::int64_t y0, std::int64_t x1,
                      std::int64_t y1, bool acrossX, bool acrossY) {
    if (x0 >= x1 || y0 >= y1)
        return {};
    const auto [left, right] = DeviceSpan(x0, x1, grid.width, grid.deviceWidth, grid.ratio, acrossX);
    const auto [top, bottom] = DeviceSpan(y0, y1, grid.height, grid.deviceHeight, grid.ratio, acrossY);
    return {left, top, right, bottom};
}

TLinePixels LinePixels(const TDeviceGrid& grid, TCanvasPoint from, TCanvasPoint to, std::int32_t penWidth) {
    TLinePixels pixels;
    const std::int32_t width = std::max(penWidth, 1);
    const TLineBand band = LineBand(from, to, width);
    if (band.pixels) {
        // A vertical line and a line of no length are thick across x, a horizontal one and a
        // line of no length across y.
        pixels.area = DeviceArea(grid, band.pixels->left, band.pixels->top, band.pixels->right,
                                 band.pixels->bottom, from.x == to.x, from.y == to.y);
        return pixels;
    }
    const std::int64_t dx = std::int64_t{to.x} - from.x, dy = std::int64_t{to.y} - from.y;
    if (width == 1 && std::abs(dx) == std::abs(dy) && grid.ratio == 1) {
        // Pixel i of the line is (from.x + i·sx, from.y + i·sy), i = 0 to |dx|; only the
        // steps inside the surface are walked.
        const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
        std::int64_t first = 0, last = std::abs(dx);
        const auto limit = [&](std::int64_t start, int step, std::int64_t extent) {
            // start + i·step within [0, extent)
            first = std::max(first, step > 0 ? -start : start - (extent - 1));
            last = std::min(last, step > 0 ? extent - 1 - start : start);
        };
        limit(from.x, sx, grid.deviceWidth);
        limit(from.y, sy, grid.deviceHeight);
        for (std::int64_t i = first; i <= last; ++i) {
            const std::int64_t x = from.x + i * sx;
            pixels.runs.push_back({from.y + i * sy, x, x + 1});
        }
        if (sy < 0)
            std::reverse(pixels.runs.begin(), pixels.runs.end());
        return pixels;
    }
    // The band is scaled by the ratio in whole 1/65536 (cut down), as Qt's painter of a
    // bitmap of that ratio scales its drawing.
    const double r = std::trunc(grid.ratio * 65536) / 65536;
    const TPoint a{r * band.start.x, r * band.start.y}, b{r * band.end.x, r * band.end.y};
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    TBandScanner(grid.deviceWidth, grid.deviceHeight, pixels.runs).Scan(a, b, band.width * r / length);
    return pixels;
}

TPixelRect TextCellPixels(const TDeviceGrid& grid, std::int32_t x, std::int32_t y, std::int64_t advance,
                          std::int64_t lineHeight) {
    if (advance <= 0)
        return {};
    const double r = grid.ratio;
    const std::int64_t left = DeviceEdge(x, grid.width, grid.deviceWidth, r);
    const std::int64_t top = DeviceEdge(y, grid.height, grid.deviceHeight, r);
    return {left, top, left + static_cast<std::int64_t>(std::ceil(static_cast<double>(advance) * r)),
            top + static_cast<std::int64_t>(std::ceil(static_cast<double>(lineHeight) * r))};
}
