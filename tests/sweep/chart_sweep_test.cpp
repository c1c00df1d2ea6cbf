// Every n from 3 to 100 with some six thousand values of p, the six-byte values next to
// both limits among them, through the whole drawing on the picture area's 593 × 377:
// no error, every point inside the area, every bar between the base line and ydim, the
// tallest exactly ydim.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/diagramm.h"
#include "chart/inputrange.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"

namespace {

constexpr std::int32_t kWidth = 593;
constexpr std::int32_t kHeight = 377;
constexpr std::int32_t kBase = kHeight - 50;  // the base line
constexpr std::int32_t kYDim = kHeight - 100;

// A canvas that draws nothing and keeps only what the sweep checks, in fixed fields, so
// that a drawing costs no allocation here: whether every point lay inside the area (the
// first one outside, if not), whether the drawing began by clearing the whole area white,
// and the height of every bar. A bar is a line drawn with the red pen 3 pixels wide.
class BoundsCanvas final : public TCanvas {
public:
    struct Point {
        std::int32_t x = 0, y = 0;
    };
    struct Bar {
        Point from, to;
    };

    void Reset() { *this = BoundsCanvas(); }

    std::int32_t Width() const override { return kWidth; }
    std::int32_t Height() const override { return kHeight; }
    void SetPenColor(TColor color) override { pen_.Color = color; }
    void SetPenWidth(std::int32_t width) override { pen_.Width = width; }
    void MoveTo(std::int32_t x, std::int32_t y) override {
        See(x, y);
        position_ = {x, y};
    }
    void LineTo(std::int32_t x, std::int32_t y) override {
        See(x, y);
        if (pen_.Color == clRed && pen_.Width == 3) {
            if (barCount < static_cast<int>(bars.size()))
                bars[barCount] = {position_, {x, y}};
            ++barCount;
        }
        position_ = {x, y};
    }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        if (points == 0 && pen_.Color == clWhite && x1 == 0 && y1 == 0 && x2 == kWidth && y2 == kHeight)
            clearedFirst = true;
        See(x1, y1);
        See(x2, y2);
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        See(x, y);
        emptyTexts += text.empty() ? 1 : 0;
    }

    const TPen& Pen() const { return pen_; }

    int points = 0;
    int pointsOutside = 0;
    Point firstOutside;
    bool clearedFirst = false;  // the first point drawn was the white rectangle (0, 0, w, h)
    int emptyTexts = 0;
    std::array<Bar, TVerteilung::kCapacity> bars{};
    int barCount = 0;

private:
    // The area's points, its right and bottom edge included: the clearing rectangle runs
    // to (w, h).
    void See(std::int32_t x, std::int32_t y) {
        ++points;
        if (x < 0 || x > kWidth || y < 0 || y > kHeight) {
            if (pointsOutside == 0)
                firstOutside = {x, y};
            ++pointsOutside;
        }
    }

    TPen pen_;
    Point position_;
};

// The six-byte values of p the sweep draws: an even grid over (0.01, 1), a grid even in
// the exponent and fraction (dense near 0.01), and the values next to both limits and
// next to 0.5.
const Real6 kLowestAccepted({0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23});   // 0.01 as stored
const Real6 kHighestAccepted({0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});  // the largest below 1

// The stored value `steps` units of the last fraction bit above p (below for negative
// steps), for positive values with the same exponent.
Real6 Neighbour(Real6 p, int steps) {
    return Real6::FromBits(p.Bits() + static_cast<std::uint64_t>(static_cast<std::int64_t>(steps) * 0x100));
}

std::vector<Real6> SweptPs() {
    std::vector<Real6> ps;
    constexpr int kEven = 5000;
    for (int i = 1; i <= kEven; ++i)
        ps.push_back(ExtendedToReal6(0.01_ext + 0.99_ext * i / (kEven + 1)));

    // Equal steps of the order key between the limits: equal steps of the logarithm,
    // roughly.
    constexpr int kLogarithmic = 1000;
    const std::int64_t low = kLowestAccepted.OrderKey();
    const std::int64_t high = kHighestAccepted.OrderKey();
    for (int i = 1; i < kLogarithmic; ++i) {
        const std::int64_t key = low + (high - low) / kLogarithmic * i;
        // Back from the key (exponent above the 39 fraction bits) to the six bytes.
        const auto exponent = static_cast<std::uint64_t>(key >> 39);
        const auto fraction = static_cast<std::uint64_t>(key) & ((std::uint64_t{1} << 39) - 1);
        ps.push_back(Real6::FromBits(exponent | fraction << 8));
    }

    const Real6 half({0x80, 0x00, 0x00, 0x00, 0x00, 0x00});
    const Real6 belowHalf({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
    for (int steps : {0, 1, 2, 3}) {
        ps.push_back(Neighbour(kLowestAccepted, steps));
        ps.push_back(Neighbour(kHighestAccepted, -steps));
        ps.push_back(Neighbour(half, steps));
        ps.push_back(Neighbour(belowHalf, -steps));
    }
    return ps;
}

std::string Describe(std::int32_t n, Real6 p) {
    char text[96];
    const Real6::Bytes b = p.bytes();
    std::snprintf(text, sizeof text, "n = %d, p = %.17g (%02X %02X %02X %02X %02X %02X)", n,
                  static_cast<double>(Real6ToExtended(p)), b[0], b[1], b[2], b[3], b[4], b[5]);
    return text;
}

class ChartSweep : public ::testing::Test {
protected:
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(ChartSweep, TheValuesNextToTheLimitsAreTheLastAccepted) {
    EXPECT_EQ(ExtendedToReal6(0.01_ext).bytes(), kLowestAccepted.bytes());
    EXPECT_TRUE(IsPInRange(kLowestAccepted));
    EXPECT_FALSE(IsPInRange(Neighbour(kLowestAccepted, -1)));
    EXPECT_TRUE(IsPInRange(kHighestAccepted));
    EXPECT_FALSE(IsPInRange(Real6({0x81, 0x00, 0x00, 0x00, 0x00, 0x00})));  // 1
}

// The canvas reads the bars of the chart of B(10, 0.5) as they are drawn: from the base
// line straight up, (10 choose k) × 277 / 252 high.
TEST_F(ChartSweep, TheCanvasReadsTheBarsAsDrawn) {
    BoundsCanvas canvas;
    DrawDistributionChart(canvas, 10, ExtendedToReal6(0.5_ext));
    const int heights[] = {1, 11, 49, 132, 231, 277, 231, 132, 49, 11, 1};
    ASSERT_EQ(canvas.barCount, 11);
    for (int k = 0; k <= 10; ++k) {
        const BoundsCanvas::Bar& bar = canvas.bars[k];
        EXPECT_EQ(bar.from.x, 50 + 49 * k);
        EXPECT_EQ(bar.to.x, bar.from.x);
        EXPECT_EQ(bar.from.y, kBase);
        EXPECT_EQ(bar.from.y - bar.to.y, heights[k]) << k;
    }
    EXPECT_TRUE(canvas.clearedFirst);
    EXPECT_EQ(canvas.pointsOutside, 0);
}

TEST_F(ChartSweep, EveryNWithThousandsOfPStaysInsideTheAreaWithTheTallestBarAtYDim) {
    const std::vector<Real6> ps = SweptPs();
    for (const Real6 p : ps)
        ASSERT_TRUE(IsPInRange(p)) << Describe(3, p);

    BoundsCanvas canvas;
    int pairs = 0;
    for (std::int32_t n = 3; n <= 100; ++n) {
        for (const Real6 p : ps) {
            canvas.Reset();
            try {
                DrawDistributionChart(canvas, n, p);
            } catch (const Exception& error) {
                FAIL() << Describe(n, p) << ": " << error.Message();
            }
            ++pairs;

            ASSERT_TRUE(canvas.clearedFirst) << Describe(n, p);
            ASSERT_EQ(canvas.pointsOutside, 0)
                << Describe(n, p) << ": first point outside (" << canvas.firstOutside.x << ", "
                << canvas.firstOutside.y << ")";
            ASSERT_EQ(canvas.emptyTexts, 0) << Describe(n, p);
            ASSERT_EQ(canvas.barCount, n + 1) << Describe(n, p);
            std::int32_t tallest = 0;
            for (int k = 0; k <= n; ++k) {
                const BoundsCanvas::Bar& bar = canvas.bars[k];
                const std::int32_t height = bar.from.y - bar.to.y;
                ASSERT_TRUE(bar.from.y == kBase && bar.to.x == bar.from.x && height >= 0 && height <= kYDim)
                    << Describe(n, p) << ", k = " << k << ": bar from (" << bar.from.x << ", " << bar.from.y
                    << ") to (" << bar.to.x << ", " << bar.to.y << ")";
                tallest = std::max(tallest, height);
            }
            ASSERT_EQ(tallest, kYDim) << Describe(n, p);
            ASSERT_EQ(canvas.Pen().Color, clBlack) << Describe(n, p);
            ASSERT_EQ(canvas.Pen().Width, 1) << Describe(n, p);
        }
    }
    RecordProperty("pairs", pairs);
}

}  // namespace
