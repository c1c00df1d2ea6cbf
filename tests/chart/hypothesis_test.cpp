#include "chart/hypothesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/binomial.h"
#include "chart/questiontext.h"
#include "chart/verteilung.h"
#include "tests/chart/exactbinomial.h"
#include "tests/support/typedp.h"

namespace {

Real6 Stored(Extended p) {
    return ExtendedToReal6(p);
}

// ln P(X = k) from the log-gamma function in long double, a reference independent of the
// chain's recurrence.
long double LogPmf(std::int32_t n, std::int32_t k, long double p) {
    return std::lgammal(n + 1.0L) - std::lgammal(k + 1.0L) - std::lgammal(n - k + 1.0L) + k * std::log(p) +
           (n - k) * std::log1p(-p);
}

// A type II error exists only where H1 holds: p₁ below p₀ left-sided, above it right-sided,
// apart from it two-sided; p₁ = p₀ is in no H1.
TEST(HypothesisTest, P1LiesInH1OnlyOnItsSide) {
    const struct {
        TTestSide side;
        Extended p1;
        bool inAlternative;
    } cases[] = {
        {TTestSide::kLeft, 0.4_ext, true},          {TTestSide::kLeft, 0.5_ext, false},
        {TTestSide::kLeft, 0.6_ext, false},         {TTestSide::kRight, 0.4_ext, false},
        {TTestSide::kRight, 0.5_ext, false},        {TTestSide::kRight, 0.6_ext, true},
        {TTestSide::kTwoSided, 0.4_ext, true},      {TTestSide::kTwoSided, 0.5_ext, false},
        {TTestSide::kTwoSided, 0.500001_ext, true},
    };
    for (const auto& c : cases) {
        const THypothesisTest test = HypothesisTest(20, Stored(0.5_ext), c.side, 0.05_ext);
        EXPECT_EQ(IsInAlternative(test, Stored(c.p1)), c.inAlternative)
            << static_cast<int>(c.side) << " " << static_cast<double>(c.p1);
    }
}

}  // namespace

// Within the chart's range the table of a question is the chart's table, bit for bit, with
// the evaluation's sums.
TEST(Binomial, IsTheChartsTableWithinItsRange) {
    for (const std::int32_t n : {3, 17, 64, 100}) {
        for (const Extended p : {0.011_ext, 0.2_ext, 0.5_ext, 0.73_ext, 0.999_ext}) {
            const TEvaluation e = EvaluateTyped(n, p);
            const TBinomial b = Binomial(n, Stored(p));
            ASSERT_EQ(b.pmf.size(), static_cast<std::size_t>(n) + 1);
            EXPECT_FALSE(b.fromOtherEnd);
            for (std::size_t k = 0; k <= static_cast<std::size_t>(n); ++k) {
                EXPECT_EQ(b.pmf[k], e.pmf[k]) << n << " " << k;
                EXPECT_EQ(b.cdf[k], e.cdf[k]) << n << " " << k;
                EXPECT_EQ(b.sf[k], e.sf[k]) << n << " " << k;
            }
        }
    }
}

// Up to n = 1000 every entry worth a digit agrees with the log-gamma reference, also where
// (1 − p)^n lies below the extended range (1 − p = 10^−5: 10^−5000) or among its denormals
// (1 − p = 1,15·10^−5: about 10^−4939), where the table is formed from its other end.
TEST(Binomial, LargeNAgreesWithTheReferenceAlsoWhereTheFirstEntryUnderflows) {
    struct Case {
        std::int32_t n;
        Extended p;
        bool fromOtherEnd;
    };
    for (const Case c :
         {Case{1000, 0.5_ext, false}, Case{1000, 0.011_ext, false}, Case{777, 0.3_ext, false},
          Case{1000, 0.9999_ext, false}, Case{1000, 0.99999_ext, true}, Case{1000, 0.9999885_ext, true},
          Case{1000, 0.9999999_ext, true}, Case{400, 0.9999999_ext, false}}) {
        const Real6 p = Stored(c.p);
        const TBinomial b = Binomial(c.n, p);
        EXPECT_EQ(b.fromOtherEnd, c.fromOtherEnd) << c.n << " " << static_cast<double>(c.p);
        EXPECT_EQ(VerteilungsKette(c.n, p).has_value(), !c.fromOtherEnd);
        EXPECT_NEAR(static_cast<double>(b.cdf.back()), 1.0, 1e-9);
        EXPECT_NEAR(static_cast<double>(b.sf.front()), 1.0, 1e-9);
        const auto pl = static_cast<long double>(static_cast<double>(Real6ToExtended(p)));  // 40 bits: exact
        for (std::int32_t k = 0; k <= c.n; ++k) {
            const long double reference = std::exp(LogPmf(c.n, k, pl));
            if (reference < 1e-30L)
                continue;
            EXPECT_NEAR(
                static_cast<double>(b.pmf[static_cast<std::size_t>(k)]) / static_cast<double>(reference), 1.0,
                1e-9)
                << "n " << c.n << " p " << static_cast<double>(c.p) << " k " << k;
        }
    }
    EXPECT_THROW(Binomial(1001, Stored(0.5_ext)), std::invalid_argument);
    EXPECT_THROW(Binomial(10, Stored(1.5_ext)), std::invalid_argument);
}

// Against exact fractions for n up to 30 and decimal p₀, p₁: every region is the largest
// with P ≤ α (α/2 on each side for the two-sided test), α and β are the fractions' values.
TEST(HypothesisTest, RegionsAlphaAndBetaMatchExactFractions) {
    struct Level {
        Extended alpha;
        std::int32_t num;  // α = num/1000
    };
    const std::vector<Level> levels = {{0.05_ext, 50}, {0.1_ext, 100}, {0.01_ext, 10}};
    const std::vector<std::pair<Extended, std::int32_t>> ps = {
        {0.1_ext, 1}, {0.3_ext, 3}, {0.5_ext, 5}, {0.7_ext, 7}, {0.9_ext, 9}};
    int checked = 0;
    for (std::int32_t n = 4; n <= 30; n += 2) {
        for (const auto& [p0, a0] : ps) {
            const TExactBinomial exact{n, a0, 10};
            for (const Level level : levels) {
                for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
                    const THypothesisTest test = HypothesisTest(n, Stored(p0), side, level.alpha);
                    // The bound each tail must keep: α, or α/2 for two sides.
                    const TExactBinomial::Int num = level.num;
                    const TExactBinomial::Int den = side == TTestSide::kTwoSided ? 2000 : 1000;
                    std::int32_t kl = -1;  // largest k with P(X ≤ k) ≤ bound
                    while (kl < n && exact.AtMost(exact.Between(0, kl + 1), num, den))
                        ++kl;
                    std::int32_t kr = n + 1;  // smallest k with P(X ≥ k) ≤ bound
                    while (kr > 0 && exact.AtMost(exact.Between(kr - 1, n), num, den))
                        --kr;
                    const bool hasLeft = side != TTestSide::kRight && kl >= 0;
                    const bool hasRight = side != TTestSide::kLeft && kr <= n;
                    EXPECT_EQ(test.left.range.has_value(), hasLeft) << n << " " << a0 << " " << level.num;
                    EXPECT_EQ(test.right.range.has_value(), hasRight) << n << " " << a0 << " " << level.num;
                    if (hasLeft) {
                        EXPECT_EQ(test.left.range->to, kl) << n << " " << a0 << " " << level.num;
                    }
                    if (hasRight) {
                        EXPECT_EQ(test.right.range->from, kr) << n << " " << a0 << " " << level.num;
                    }
                    const TExactBinomial::Int rejected =
                        (hasLeft ? exact.Between(0, kl) : 0) + (hasRight ? exact.Between(kr, n) : 0);
                    EXPECT_NEAR(static_cast<double>(test.actualAlpha), exact.Probability(rejected), 1e-9);

                    for (const auto& [p1, a1] : ps) {
                        const TExactBinomial alternative{n, a1, 10};
                        const TSecondKind second = ErrorOfSecondKind(test, Stored(p1));
                        const TExactBinomial::Int accepted =
                            test.acceptance ? alternative.Between(test.acceptance->from, test.acceptance->to)
                                            : 0;
                        EXPECT_NEAR(static_cast<double>(second.beta), alternative.Probability(accepted),
                                    1e-9);
                        // The power is the region's own tails under p₁, to their digits.
                        const TExactBinomial::Int rejectedUnderP1 =
                            (hasLeft ? alternative.Between(0, kl) : 0) +
                            (hasRight ? alternative.Between(kr, n) : 0);
                        const double power = alternative.Probability(rejectedUnderP1);
                        EXPECT_NEAR(static_cast<double>(second.power), power, 1e-9 * power);
                    }
                    for (std::int32_t k = 0; k <= n; ++k)
                        EXPECT_EQ(Rejects(test, k), (hasLeft && k <= kl) || (hasRight && k >= kr));
                    ++checked;
                }
            }
        }
    }
    EXPECT_EQ(checked, 14 * 5 * 3 * 3);
}

// Over n up to 1000: each region is maximal on the table's own sums, α never exceeds the
// level, and β(p) of the sampled curve moves one way on each one-sided test, from its ends'
// values at p = 0 and p = 1.
TEST(HypothesisTest, RegionsAreMaximalAndBetaIsMonotoneOverSweeps) {
    for (const std::int32_t n : {5, 50, 200, 613, 1000}) {
        for (const Extended p0 : {0.02_ext, 0.25_ext, 0.5_ext, 0.8_ext, 0.97_ext}) {
            const TBinomial null = Binomial(n, Stored(p0));
            for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
                const THypothesisTest test = HypothesisTest(null, side, 0.05_ext);
                const Extended bound = side == TTestSide::kTwoSided ? 0.025_ext : 0.05_ext;
                EXPECT_LE(test.actualAlpha, 0.05_ext);
                const std::int32_t kl = test.left.range ? test.left.range->to : -1;
                if (side != TTestSide::kRight && kl < n) {
                    EXPECT_GT(null.cdf[static_cast<std::size_t>(kl + 1)], bound) << n;
                }
                const std::int32_t kr = test.right.range ? test.right.range->from : n + 1;
                if (side != TTestSide::kLeft && kr > 0) {
                    EXPECT_GT(null.sf[static_cast<std::size_t>(kr - 1)], bound) << n;
                }

                const std::vector<TSecondKind> curve = OperatingCharacteristic(test);
                ASSERT_EQ(curve.size(), 201u);
                for (std::size_t i = 0; i < curve.size(); ++i) {
                    EXPECT_GE(curve[i].power, 0);
                    EXPECT_NEAR(static_cast<double>(curve[i].power + curve[i].beta), 1, 1e-9);
                }
                // At p = 0 only k = 0 occurs, at p = 1 only k = n.
                EXPECT_EQ(curve.front().beta, Rejects(test, 0) ? 0 : 1);
                EXPECT_EQ(curve.back().beta, Rejects(test, n) ? 0 : 1);
                if (side == TTestSide::kTwoSided)
                    continue;
                // Near 1, β is nearly the whole table, whose sum carries the rounding of its
                // entries (below 10^−9 for a thousand of them): the order holds up to that.
                const Extended drift = 1e-9_ext;
                for (std::size_t i = 1; i < curve.size(); ++i) {
                    if (side == TTestSide::kLeft) {
                        EXPECT_GE(curve[i].beta + drift, curve[i - 1].beta) << n << " " << i;
                    } else
                        EXPECT_LE(curve[i].beta, curve[i - 1].beta + drift) << n << " " << i;
                }
            }
        }
    }
}

// The curve's p are the decimals i/200, stored as the field stores them typed.
TEST(HypothesisTest, CurveSamplesAreTheTypedDecimals) {
    const THypothesisTest test = HypothesisTest(50, Stored(0.5_ext), TTestSide::kRight, 0.05_ext);
    const std::vector<TSecondKind> curve = OperatingCharacteristic(test);
    EXPECT_EQ(curve[1].p1.Bits(), Stored(0.005_ext).Bits());
    EXPECT_EQ(curve[60].p1.Bits(), Stored(0.3_ext).Bits());
    EXPECT_EQ(curve[100].p1.Bits(), Stored(0.5_ext).Bits());
    EXPECT_EQ(curve[100].beta, ErrorOfSecondKind(test, Stored(0.5_ext)).beta);
    EXPECT_EQ(curve[100].power, ErrorOfSecondKind(test, Stored(0.5_ext)).power);
    EXPECT_EQ(curve[100].power, test.actualAlpha);
    EXPECT_THROW(OperatingCharacteristic(test, 0), std::invalid_argument);
    // Each sample is β of its p as ErrorOfSecondKind forms it from the whole table, bit for
    // bit, on every side, also where the tables start from their other end.
    for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
        const THypothesisTest large = HypothesisTest(1000, Stored(0.5_ext), side, 0.05_ext);
        const std::vector<TSecondKind> samples = OperatingCharacteristic(large, 1000);
        for (const std::size_t i : {0u, 1u, 433u, 500u, 503u, 999u, 1000u}) {
            const TSecondKind whole = ErrorOfSecondKind(large, samples[i].p1);
            EXPECT_EQ(samples[i].beta, whole.beta) << i;
            EXPECT_EQ(samples[i].power, whole.power) << i;
        }
    }
}

TEST(HypothesisTest, RuleAndDecisionInWords) {
    struct Case {
        std::int32_t n;
        Extended p0;
        TTestSide side;
        Extended alpha;
        const char* rule;
    };
    const Case cases[] = {
        {20, 0.5_ext, TTestSide::kLeft, 0.05_ext,
         "Ablehnungsbereich {0; …; 5}: Wenn höchstens 5 Treffer eintreten, wird H0 abgelehnt."},
        {20, 0.5_ext, TTestSide::kRight, 0.05_ext,
         "Ablehnungsbereich {15; …; 20}: Wenn mindestens 15 Treffer eintreten, wird H0 abgelehnt."},
        {20, 0.5_ext, TTestSide::kTwoSided, 0.05_ext,
         "Ablehnungsbereich {0; …; 5} ∪ {15; …; 20}: Wenn höchstens 5 oder mindestens 15 Treffer eintreten, "
         "wird H0 abgelehnt."},
        {10, 0.5_ext, TTestSide::kLeft, 0.01_ext,
         "Ablehnungsbereich {0}: Wenn kein Treffer eintritt, wird H0 abgelehnt."},
        {10, 0.5_ext, TTestSide::kTwoSided, 0.01_ext,
         "Ablehnungsbereich {0} ∪ {10}: Wenn kein Treffer oder mindestens 10 Treffer eintreten, wird H0 "
         "abgelehnt."},
        {5, 0.001_ext, TTestSide::kRight, 0.05_ext,
         "Ablehnungsbereich {1; …; 5}: Wenn mindestens 1 Treffer eintritt, wird H0 abgelehnt."},
        {3, 0.5_ext, TTestSide::kLeft, 0.05_ext,
         "Kein Ablehnungsbereich: H0 wird bei keinem Ergebnis abgelehnt."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecisionRuleText(HypothesisTest(c.n, Stored(c.p0), c.side, c.alpha)), c.rule);

    // n = 100, p₀ = 0,5, left at 5 %: P(X ≤ 41) = 0,0443, P(X ≤ 42) = 0,0666.
    const THypothesisTest test = HypothesisTest(100, Stored(0.5_ext), TTestSide::kLeft, 0.05_ext);
    EXPECT_EQ(HypothesesText(test, ','), "H0: p = 0,5 gegen H1: p < 0,5");
    EXPECT_EQ(AcceptanceText(test), "Annahmebereich {42; …; 100}");
    EXPECT_EQ(FirstKindText(test, 4, ','), "Fehler 1. Art: α = P(X ≤ 41) = 0,0443 (Signifikanzniveau 0,05)");
    EXPECT_EQ(SecondKindText(test, ErrorOfSecondKind(test, Stored(0.4_ext)), 4, ','),
              "Fehler 2. Art für p₁ = 0,4: β = P(X ≥ 42) = 0,3775; Güte 1 − β = 0,6225");
    EXPECT_EQ(TestChartCaption(100, Stored(0.5_ext), ','), "B(100; 0,5), Ablehnungsbereich blau gestreift");
    EXPECT_EQ(
        TestChartCaption(100, Stored(0.5_ext), ',', Stored(0.4_ext)),
        "B(100; 0,5), Ablehnungsbereich blau gestreift; daneben B(100; 0,4), orange im Annahmebereich (β), "
        "braun im Ablehnungsbereich");
    EXPECT_EQ(SecondKindText(test, ErrorOfSecondKind(test, Stored(0.6_ext)), 4, ','),
              "Fehler 2. Art für p₁ = 0,6: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler");
    EXPECT_EQ(DecisionText(test, 41), "k = 41 liegt im Ablehnungsbereich: H0 wird abgelehnt.");
    EXPECT_EQ(DecisionText(test, 42), "k = 42 liegt im Annahmebereich: H0 wird nicht abgelehnt.");
    EXPECT_THROW(Rejects(test, 101), std::invalid_argument);
    // Without a region every outcome is accepted, whatever the table's rounded total.
    const THypothesisTest none = HypothesisTest(10, Stored(0.1_ext), TTestSide::kLeft, 0.05_ext);
    EXPECT_EQ(ErrorOfSecondKind(none, Stored(0.3_ext)).beta, 1);
    EXPECT_EQ(ErrorOfSecondKind(none, Stored(0.3_ext)).power, 0);
    EXPECT_THROW(HypothesisTest(1001, Stored(0.5_ext), TTestSide::kLeft, 0.05_ext), std::invalid_argument);
    EXPECT_THROW(HypothesisTest(10, Stored(0.5_ext), TTestSide::kLeft, 0), std::invalid_argument);
}
