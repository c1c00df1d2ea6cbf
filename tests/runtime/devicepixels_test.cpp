#include "platform/runtime/devicepixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

namespace {

// The pixels of a line as a set, for comparing lines drawn in either direction.
std::set<std::pair<std::int64_t, std::int64_t>> Pixels(const TLinePixels& line) {
    std::set<std::pair<std::int64_t, std::int64_t>> pixels;
    for (const TPixelRun& run : line.runs)
        for (std::int64_t x = run.left; x < run.right; ++x)
            pixels.insert({x, run.y});
    return pixels;
}

}  // namespace

TEST(DevicePixelsTest, SurfaceIsTheSizeTimesTheRatioRounded) {
    struct Case {
        double ratio;
        std::int64_t width, height;
    };
    // 593 × 1.1 = 652.3, 377 × 1.25 = 471.25, 593 × 1.5 = 889.5 (a half, up), 377 × 2.625 = 989.625.
    const Case cases[] = {{1, 593, 377},     {1.1, 652, 415},    {1.25, 741, 471}, {1.5, 890, 566},
                          {1.75, 1038, 660}, {2.625, 1557, 990}, {0, 593, 377},    {-2, 593, 377}};
    for (const Case& c : cases) {
        const TDeviceGrid grid = TDeviceGrid::Of(593, 377, c.ratio);
        EXPECT_EQ(grid.deviceWidth, c.width) << c.ratio;
        EXPECT_EQ(grid.deviceHeight, c.height) << c.ratio;
    }
}

// A logical pixel begins at the first device pixel whose centre lies at or after its edge;
// the far edge is the surface's.
TEST(DevicePixelsTest, EdgeIsTheFirstCentreAtOrAfterIt) {
    struct Case {
        std::int64_t logical;
        double ratio;
        std::int64_t device;
    };
    const Case cases[] = {
        {7, 1, 7},       {1, 1.5, 1},  // centre 1.5 lies on the edge 1.5: at it
        {3, 1.5, 4},     {1, 1.25, 1},    {2, 1.25, 2},  {3, 1.25, 4},
        {4, 1.25, 5},    {10, 2.625, 26}, {100, 3, 300}, {593, 1.1, 652},  // the far edge
        {600, 1.1, 652},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceEdge(c.logical, 593, 652, c.ratio), c.device) << c.logical << " at " << c.ratio;
}

// Across a line, its width times the ratio, halves up, at least one, from its first pixel;
// along it, edge to edge; all within the surface.
TEST(DevicePixelsTest, AreaAcrossALineIsItsWidthTimesTheRatio) {
    struct Case {
        double ratio;
        std::int64_t x0, x1;
        bool across;
        std::int64_t left, right;
    };
    const Case cases[] = {
        {1.25, 10, 11, true, 12, 13},   // 1.25 → 1
        {1.25, 10, 12, true, 12, 15},   // 2.5, a half, up → 3
        {1.5, 10, 13, true, 15, 20},    // 4.5 → 5
        {1.75, 10, 13, true, 17, 22},   // 5.25 → 5
        {1.1, 10, 11, true, 11, 12},    // 1.1 → 1
        {1.75, 10, 13, false, 17, 23},  // edge to edge: 17.5 → 17, 22.75 → 23
        {1.25, 10, 12, false, 12, 15},  // edge to edge: 12.5 → 12, 15 → 15
        {2, -5, 3, false, 0, 6},        // cut at the surface
        {2, 590, 600, true, 1180, 1186},
    };
    for (const Case& c : cases) {
        const TDeviceGrid grid = TDeviceGrid::Of(593, 377, c.ratio);
        const TPixelRect area = DeviceArea(grid, c.x0, 5, c.x1, 6, c.across, true);
        EXPECT_EQ(area.left, c.left) << c.ratio << " " << c.x0 << "–" << c.x1;
        EXPECT_EQ(area.right, c.right) << c.ratio << " " << c.x0 << "–" << c.x1;
    }
    const TPixelRect none = DeviceArea(TDeviceGrid::Of(593, 377, 2), 5, 5, 5, 9, false, false);
    EXPECT_FALSE(none.left < none.right);
}

TEST(DevicePixelsTest, LinesAlongAnAxisAreOneArea) {
    const TDeviceGrid grid = TDeviceGrid::Of(593, 377, 1.5);
    // A bar 3 wide from the base line up: 5 device columns from the first.
    const TLinePixels bar = LinePixels(grid, {100, 327}, {100, 200}, 3);
    ASSERT_TRUE(bar.area);
    EXPECT_EQ(*bar.area, (TPixelRect{148, 300, 153, 492}));
    EXPECT_TRUE(bar.runs.empty());
    const TLinePixels dot = LinePixels(grid, {4, 4}, {4, 4}, 1);
    ASSERT_TRUE(dot.area);
    EXPECT_EQ(*dot.area, (TPixelRect{6, 6, 8, 8}));
}

TEST(DevicePixelsTest, DiagonalOfWidthOneOnRatioOneIsItsPixels) {
    const TDeviceGrid grid = TDeviceGrid::Of(30, 20, 1);
    const TLinePixels line = LinePixels(grid, {-2000000000, 2000000000}, {2000000000, -2000000000}, 1);
    // x + y = 0 meets the surface at (0, 0) only.
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_EQ(line.runs[0], (TPixelRun{0, 0, 1}));
    const TLinePixels arrow = LinePixels(grid, {10, 10}, {5, 15}, 1);
    ASSERT_EQ(arrow.runs.size(), 6u);
    for (std::size_t i = 0; i < arrow.runs.size(); ++i)
        EXPECT_EQ(arrow.runs[i],
                  (TPixelRun{10 + static_cast<std::int64_t>(i), 10 - static_cast<std::int64_t>(i),
                             11 - static_cast<std::int64_t>(i)}));
}

// A slanted line's runs go from top to bottom, each row once, within the surface, the same
// pixels whichever end it is drawn from, and both of its end points are covered.
TEST(DevicePixelsTest, SlantedLineRunsCoverItsEnds) {
    struct Case {
        double ratio;
        std::int32_t width;
        TCanvasPoint from, to;
    };
    const Case cases[] = {
        {1.75, 1, {563, 327}, {558, 322}},  // the count axis's arrow head
        {1.25, 1, {50, 30}, {45, 35}},     {1.5, 2, {60, 200}, {75, 120}}, {2.625, 3, {10, 10}, {200, 40}},
        {1, 2, {100, 100}, {130, 80}},     {3, 1, {-40, 10}, {40, 50}},  // leaves the surface
    };
    for (const Case& c : cases) {
        const TDeviceGrid grid = TDeviceGrid::Of(593, 377, c.ratio);
        const TLinePixels forth = LinePixels(grid, c.from, c.to, c.width);
        const TLinePixels back = LinePixels(grid, c.to, c.from, c.width);
        EXPECT_FALSE(forth.area);
        ASSERT_FALSE(forth.runs.empty());
        for (std::size_t i = 0; i < forth.runs.size(); ++i) {
            const TPixelRun& run = forth.runs[i];
            EXPECT_LT(run.left, run.right);
            EXPECT_GE(run.left, 0);
            EXPECT_LE(run.right, grid.deviceWidth);
            if (i > 0) {
                EXPECT_GT(run.y, forth.runs[i - 1].y);
            }
        }
        const auto pixels = Pixels(forth);
        EXPECT_EQ(pixels, Pixels(back)) << c.ratio;
        for (const TCanvasPoint end : {c.from, c.to}) {
            if (end.x < 0)
                continue;
            // The device pixel under the end point's centre.
            const auto x = static_cast<std::int64_t>((end.x + 0.5) * c.ratio);
            const auto y = static_cast<std::int64_t>((end.y + 0.5) * c.ratio);
            EXPECT_TRUE(pixels.count({x, y})) << c.ratio << " " << end.x << "," << end.y;
        }
    }
}

TEST(DevicePixelsTest, TextCellIsItsAdvanceAndLineTimesTheRatioRoundedUp) {
    struct Case {
        double ratio;
        TPixelRect cell;
    };
    // "0,35" of advance 20 on a line of 13 at (40, 352).
    const Case cases[] = {{1, {40, 352, 60, 365}},
                          {1.1, {44, 387, 66, 402}},   // 22 and 14.3 → 15
                          {1.25, {50, 440, 75, 457}},  // 16.25 → 17
                          {2.625, {105, 924, 158, 959}}};
    for (const Case& c : cases)
        EXPECT_EQ(TextCellPixels(TDeviceGrid::Of(593, 377, c.ratio), 40, 352, 20, 13), c.cell) << c.ratio;
    const TPixelRect none = TextCellPixels(TDeviceGrid::Of(593, 377, 2), 40, 352, 0, 13);
    EXPECT_FALSE(none.left < none.right);
}
