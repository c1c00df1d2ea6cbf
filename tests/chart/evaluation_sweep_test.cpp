// Every n with many p: the sums and the regions against their definitions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/evaluation.h"

TEST(EvaluationSweep, SumsAndRegionsKeepTheirDefinitionsForEveryN) {
    constexpr int kSteps = 200;
    std::vector<Real6> ps;
    for (int i = 0; i < kSteps; ++i)
        ps.push_back(ExtendedToReal6(0.01_ext + 0.99_ext * (i + 0.5_ext) / kSteps));
    const Extended alphas[] = {0.01_ext, 0.05_ext, 0.1_ext};

    for (std::int32_t n = 3; n <= 100; ++n) {
        for (const Real6 p : ps) {
            const TEvaluation e = Evaluate(n, p);
            const double pd = static_cast<double>(Real6ToExtended(p));
            const Extended total = e.cdf[static_cast<std::size_t>(n)];
            // 101 roundings of at most half an ulp of 1 each.
            const Extended rounding = 101 * 0x1p-64_ext;
            ASSERT_NEAR(static_cast<double>(total), 1.0, 1e-9) << n << " " << pd;
            ASSERT_NEAR(static_cast<double>(e.sf[0] - total), 0.0, static_cast<double>(2 * rounding))
                << n << " " << pd;
            for (std::int32_t k = 0; k < n; ++k) {
                const auto i = static_cast<std::size_t>(k);
                ASSERT_LE(e.cdf[i], e.cdf[i + 1]) << n << " " << pd << " " << k;
                ASSERT_GE(e.sf[i], e.sf[i + 1]) << n << " " << pd << " " << k;
                ASSERT_NEAR(static_cast<double>(e.cdf[i] + e.sf[i + 1] - total), 0.0,
                            static_cast<double>(2 * rounding))
                    << n << " " << pd << " " << k;
            }

            // The modes of a binomial distribution lie in [(n + 1)p − 1, (n + 1)p]; at most
            // two, next to each other, and nothing in the table above them.
            const double peak = (n + 1) * pd;
            const auto modes = e.Modes();
            ASSERT_GE(modes.size(), 1u) << n << " " << pd;
            ASSERT_LE(modes.size(), 2u) << n << " " << pd;
            if (modes.size() == 2) {
                ASSERT_EQ(modes[1], modes[0] + 1) << n << " " << pd;
            }
            for (const std::int32_t m : modes) {
                ASSERT_GE(m, peak - 1 - 1e-6) << n << " " << pd;
                ASSERT_LE(m, peak + 1e-6) << n << " " << pd;
                for (std::int32_t k = 0; k <= n; ++k)
                    ASSERT_GE(e.pmf[static_cast<std::size_t>(m)], e.pmf[static_cast<std::size_t>(k)]);
            }

            for (const TSigmaInterval& s : e.sigmaIntervals) {
                // With c ≥ 1 the interval always holds a whole number of 0 to n.
                ASSERT_TRUE(s.range) << n << " " << pd << " c=" << static_cast<double>(s.c);
                const Extended low = e.mu - s.c * e.sigma, high = e.mu + s.c * e.sigma;
                ASSERT_GE(s.range->from, low);
                ASSERT_LE(s.range->to, high);
                ASSERT_TRUE(s.range->from == 0 || s.range->from - 1 < low);
                ASSERT_TRUE(s.range->to == n || s.range->to + 1 > high);
                ASSERT_EQ(s.probability, ProbabilityBetween(e, s.range->from, s.range->to));
            }

            for (const Extended alpha : alphas) {
                const TRejectionRegion left = LeftSidedTest(e, alpha);
                if (left.range) {
                    ASSERT_EQ(left.range->from, 0);
                    ASSERT_EQ(left.probability, ProbabilityBetween(e, 0, left.range->to));
                    ASSERT_LE(left.probability, alpha) << n << " " << pd;
                    if (left.range->to < n) {
                        ASSERT_GT(ProbabilityBetween(e, 0, left.range->to + 1), alpha) << n << " " << pd;
                    }
                } else {
                    ASSERT_GT(e.pmf[0], alpha) << n << " " << pd;
                }

                const TRejectionRegion right = RightSidedTest(e, alpha);
                if (right.range) {
                    ASSERT_EQ(right.range->to, n);
                    ASSERT_LE(right.probability, alpha) << n << " " << pd;
                    // The sum from the top, in the order the table's tail is added.
                    Extended tail = 0;
                    for (std::int32_t k = n; k >= right.range->from; --k)
                        tail += e.pmf[static_cast<std::size_t>(k)];
                    ASSERT_EQ(right.probability, tail);
                    if (right.range->from > 0) {
                        ASSERT_GT(tail + e.pmf[static_cast<std::size_t>(right.range->from - 1)], alpha)
                            << n << " " << pd;
                    }
                } else {
                    ASSERT_GT(e.pmf[static_cast<std::size_t>(n)], alpha) << n << " " << pd;
                }

                const TTwoSidedTest two = TwoSidedTest(e, alpha);
                const TRejectionRegion halfLeft = LeftSidedTest(e, alpha / 2);
                const TRejectionRegion halfRight = RightSidedTest(e, alpha / 2);
                ASSERT_EQ(two.left.probability, halfLeft.probability);
                ASSERT_EQ(two.right.probability, halfRight.probability);
                ASSERT_LE(two.probability, alpha) << n << " " << pd;
                ASSERT_EQ(two.probability, halfLeft.probability + halfRight.probability);
            }
        }
    }
}
