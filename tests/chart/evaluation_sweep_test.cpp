// Every n with many p: the sums, the modes, the σ intervals and the regions against their
// definitions, each worked out here from the table and from p as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chart/chartinput.h"
#include "chart/evaluation.h"
#include "chart/exacttail.h"
#include "chart/verteilung.h"

namespace {

// p is typed as j/200, "0.015" to "0.995": every two-decimal p and the halves between them
// (0,125 and 0,375 among them).
constexpr std::int64_t kDenominator = 200;

std::string TypedText(std::int64_t j) {
    const std::int64_t thousandths = j * 5;
    std::string digits = std::to_string(thousandths);
    digits.insert(0, 3 - digits.size(), '0');
    return "0." + digits;
}

struct Region {
    std::optional<TRange> range;
    Extended probability = 0;
};

std::string Text(const std::optional<TRange>& range) {
    if (!range)
        return "none";
    return "{" + std::to_string(range->from) + ".." + std::to_string(range->to) + "}";
}

// The k whose sum ≤ alpha, where sums[k] is the tail from the region's end to k; they must
// form one run that starts at that end.
Region RegionOf(const std::vector<Extended>& sums, Extended alpha, bool fromZero) {
    Region region;
    const auto n = static_cast<std::int32_t>(sums.size()) - 1;
    for (std::int32_t k = 0; k <= n; ++k) {
        if (sums[static_cast<std::size_t>(k)] > alpha)
            continue;
        if (!region.range)
            region.range = TRange{k, k};
        region.range->to = k;
    }
    if (region.range) {
        region.probability = sums[static_cast<std::size_t>(fromZero ? region.range->to : region.range->from)];
        if ((fromZero && region.range->from != 0) || (!fromZero && region.range->to != n))
            region.range = TRange{-1, -1};  // not at its end: no region of a test
    }
    return region;
}

// The region as the exact tails for p and the level as typed decide it: the k whose tail is
// at most the level, by the table's tail where it lies clearly apart from the level, and by
// the exact fraction where the two lie within 10⁻⁹ of each other, as at a level that is a
// tail of the table itself, or the same tail of the other end (p = 0,5).
Region ExactRegion(const std::vector<Extended>& sums, const TThreshold& level, bool fromZero, std::int32_t n,
                   const TDecimal& typedP) {
    std::vector<Extended> decided(sums);
    std::vector<Extended> shown(sums);
    for (std::int32_t k = 0; k <= n; ++k) {
        const Extended tail = sums[static_cast<std::size_t>(k)];
        const double apart = static_cast<double>(tail - level.value);
        if (std::abs(apart) > 1e-9 * static_cast<double>(level.value))
            continue;
        const auto order = fromZero ? ExactSumOrder(n, typedP, 0, k, level.exact)
                                    : ExactSumOrder(n, typedP, k, n, level.exact);
        // A stand-in on the same side of the level as the exact tail.
        decided[static_cast<std::size_t>(k)] = order <= 0 ? level.value : 2 * level.value;
        shown[static_cast<std::size_t>(k)] = ShownAgainst(tail, order, level);
    }
    Region region = RegionOf(decided, level.value, fromZero);
    if (region.range && region.range->from >= 0)
        region.probability =
            shown[static_cast<std::size_t>(fromZero ? region.range->to : region.range->from)];
    return region;
}

// Every p by default; STABPLOT_SWEEP_STRIDE = s takes every s-th, for the instrumented run,
// where each evaluation costs a few hundred times as much.
std::int64_t Stride() {
    const char* text = std::getenv("STABPLOT_SWEEP_STRIDE");
    const std::int64_t stride = text ? std::atoll(text) : 1;
    return stride > 0 ? stride : 1;
}

}  // namespace

TEST(EvaluationSweep, EverythingKeepsItsDefinitionForEveryNAndTypedP) {
    const Extended alphas[] = {0.01_ext, 0.05_ext, 0.1_ext};

    for (std::int32_t n = 3; n <= 100; ++n) {
        for (std::int64_t j = 3 + n % Stride(); j < kDenominator; j += Stride()) {
            const std::string typed = TypedText(j);
            const std::string where = "B(" + std::to_string(n) + "; " + typed + ")";
            const TChartInput input = ReadChartInput(std::to_string(n), typed);
            ASSERT_TRUE(input.Accepted()) << where;
            const TEvaluation e = Evaluate(n, *input.p, *input.typedP);

            // The probabilities are the table's, summed from either end.
            const TVerteilung table = BerechneVerteilung(n, *input.p);
            std::vector<Extended> pmf, fromZero(static_cast<std::size_t>(n) + 1),
                fromN(static_cast<std::size_t>(n) + 1);
            Extended sum = 0;
            for (std::int32_t k = 0; k <= n; ++k) {
                pmf.push_back(Real6ToExtended(table.Verteilung[static_cast<std::size_t>(k)]));
                sum += pmf.back();
                fromZero[static_cast<std::size_t>(k)] = sum;
            }
            sum = 0;
            for (std::int32_t k = n; k >= 0; --k) {
                sum += pmf[static_cast<std::size_t>(k)];
                fromN[static_cast<std::size_t>(k)] = sum;
            }
            for (std::int32_t k = 0; k <= n; ++k) {
                const auto i = static_cast<std::size_t>(k);
                ASSERT_EQ(e.pmf[i], pmf[i]) << where << " k=" << k;
                ASSERT_EQ(e.cdf[i], fromZero[i]) << where << " k=" << k;
                ASSERT_EQ(e.sf[i], fromN[i]) << where << " k=" << k;
            }

            // The modes from (n + 1)·j/200 in whole numbers.
            const std::int64_t peak = (n + 1) * j;
            std::vector<std::int32_t> modes;
            if (peak % kDenominator == 0) {
                modes = {static_cast<std::int32_t>(peak / kDenominator - 1),
                         static_cast<std::int32_t>(peak / kDenominator)};
            } else {
                modes = {static_cast<std::int32_t>(peak / kDenominator)};
            }
            ASSERT_EQ(std::vector<std::int32_t>(e.Modes().begin(), e.Modes().end()), modes) << where;

            // μ = n·j/200 and σ² = n·j·(200 − j)/200²; with c = h/100, k lies in the
            // interval where (200k − n·j)²·100² ≤ h²·n·j·(200 − j). All below 2^63.
            const std::int64_t variance200 = n * j * (kDenominator - j);
            ASSERT_EQ(e.laplace, variance200 > 9 * kDenominator * kDenominator) << where;
            for (std::size_t i = 0; i < kSigmaFactorHundredths.size(); ++i) {
                const std::int64_t h = kSigmaFactorHundredths[i];
                std::optional<TRange> expected;
                for (std::int32_t k = 0; k <= n; ++k) {
                    const std::int64_t distance = kDenominator * k - n * j;
                    if (distance * distance * 100 * 100 <= h * h * variance200) {
                        if (!expected)
                            expected = TRange{k, k};
                        expected->to = k;
                    }
                }
                const TSigmaInterval& s = e.sigmaIntervals[i];
                ASSERT_EQ(Text(s.range), Text(expected)) << where << " c=" << h;
                // With c ≥ 1 the interval always holds a whole number of 0 to n.
                ASSERT_TRUE(expected) << where << " c=" << h;
                Extended probability = 0;
                for (std::int32_t k = expected->from; k <= expected->to; ++k)
                    probability += pmf[static_cast<std::size_t>(k)];
                ASSERT_EQ(s.probability, probability) << where << " c=" << h;
            }

            // The regions at the usual levels and at levels equal to the largest tail
            // below each, where "≤ α" takes in the k whose exact tail is α as typed.
            std::vector<Extended> levels(std::begin(alphas), std::end(alphas));
            for (const Extended alpha : alphas) {
                for (const std::vector<Extended>* tails : {&fromZero, &fromN}) {
                    Extended largest = 0;
                    for (const Extended tail : *tails)
                        if (tail <= alpha && tail > largest)
                            largest = tail;
                    if (largest > 0) {
                        levels.push_back(largest);
                        levels.push_back(2 * largest);  // for the two-sided test
                    }
                }
            }
            for (const Extended alpha : levels) {
                const TDecimal typedP = *ReadDecimal(typed, '.');
                const TThreshold level = ThresholdOf(alpha);
                const TThreshold half = HalfOf(level);
                const Region left = ExactRegion(fromZero, level, true, n, typedP);
                const TRejectionRegion actualLeft = LeftSidedTest(e, alpha);
                ASSERT_EQ(Text(actualLeft.range), Text(left.range))
                    << where << " alpha=" << static_cast<double>(alpha);
                ASSERT_EQ(actualLeft.probability, left.probability)
                    << where << " alpha=" << static_cast<double>(alpha);

                const Region right = ExactRegion(fromN, level, false, n, typedP);
                const TRejectionRegion actualRight = RightSidedTest(e, alpha);
                ASSERT_EQ(Text(actualRight.range), Text(right.range))
                    << where << " alpha=" << static_cast<double>(alpha);
                ASSERT_EQ(actualRight.probability, right.probability)
                    << where << " alpha=" << static_cast<double>(alpha);

                const Region halfLeft = ExactRegion(fromZero, half, true, n, typedP);
                const Region halfRight = ExactRegion(fromN, half, false, n, typedP);
                const TTwoSidedTest two = TwoSidedTest(e, alpha);
                ASSERT_EQ(Text(two.left.range), Text(halfLeft.range))
                    << where << " alpha=" << static_cast<double>(alpha);
                ASSERT_EQ(Text(two.right.range), Text(halfRight.range))
                    << where << " alpha=" << static_cast<double>(alpha);
                ASSERT_EQ(two.probability, halfLeft.probability + halfRight.probability)
                    << where << " alpha=" << static_cast<double>(alpha);
            }
        }
    }
}
