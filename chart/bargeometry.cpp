/*
 * Turns n, the canvas size and a table into the pixels of the bar chart: the step and x of each
 * bar along the count axis, bar heights scaled so that MaxWert fills the plot, the pixels each bar
 * covers and, in reverse, the k under a point.
 */
#include "bargeometry.h"

#include "platform/runtime/exception.h"

using namespace chart_geometry;

// Example: width 600 and n = 40 give 500 / 40 = 12.5, which rounds to 12.
std::int32_t BarStep(std::int32_t n, std::int32_t width) {
    // An exact half rounds to the even neighbour.
    return Round(Divide(width - kPlotMargin, n));
}

std::int32_t BarX(std::int32_t n, std::int32_t width, std::int32_t k) {
    return kAxisX + k * BarStep(n, width);
}

std::int32_t BarHeight(const TVerteilung& table, std::int32_t height, std::int32_t k) {
    const std::int32_t ydim = height - kPlotMargin;
    return Round(Divide(Multiply(Real6ToExtended(table.Verteilung[static_cast<std::size_t>(k)]), ydim),
                        Real6ToExtended(table.MaxWert)));
}

std::optional<TBarRect> BarRect(std::int32_t n, const TVerteilung& table, std::int32_t width,
                                std::int32_t height, std::int32_t k) {
    if (n < 3 || n >= TVerteilung::kCapacity || k < 0 || k > n || table.MaxWert.IsZero())
        return std::nullopt;
    const std::int32_t x = BarX(n, width, k);
    const std::int32_t base = height - kAxisMargin;
    const std::int32_t b = BarHeight(table, height, k);
    // A band of odd width centred on x; a bar of height 0 is still the one row of the base.
    const std::int32_t top = base - (b > 0 ? b : 0);
    // A negative height extends the band below the base line by its size instead.
    const std::int32_t bottom = (b < 0 ? base - b : base) + 1;
    // Example: x = 50 gives left 49 and right 52 (excluded), so columns 49 to 51.
    return TBarRect{x - kBarWidth / 2, top, x + kBarWidth / 2 + 1, bottom};
}

std::optional<std::int32_t> BarAt(std::int32_t n, std::int32_t width, std::int32_t height, std::int32_t x,
                                  std::int32_t y) {
    if (n < 3 || n >= TVerteilung::kCapacity)
        return std::nullopt;
    const std::int32_t base = height - kAxisMargin;
    if (y < kValueAxisTop || y > base)
        return std::nullopt;
    const std::int32_t step = BarStep(n, width);
    // Each bar reaches at least one pixel to either side, so a step of 0 or 1 still finds a bar.
    const std::int32_t reach = step / 2 > kBarWidth / 2 ? step / 2 : kBarWidth / 2;
    // The scan runs upward, so where two reaches share a pixel (an even step, such as 6 with reach
    // 3) the lower k wins.
    for (std::int32_t k = 0; k <= n; ++k) {
        const std::int32_t bar = kAxisX + k * step;
        if (x >= bar - reach && x <= bar + reach)
            return k;
    }
    return std::nullopt;
}
