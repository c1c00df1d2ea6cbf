#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "chartdata.h"
#include "exactdecimal.h"
#include "exacttail.h"
#include "inputrange.h"
#include "real6.h"
#include "verteilung.h"

// The evaluation values of a chart. The probabilities are all taken from the table the
// chart shows (the six-byte entries of BerechneVerteilung, widened exactly) and summed in
// extended: the point probabilities, the cumulative sums in both directions, interval
// probabilities, the probabilities of the σ intervals and the rejection regions of the
// significance tests. Every tail sum is added up from its own end of the table, never
// formed as one minus the other tail, so a small tail keeps its digits.
//
// The whole numbers that have a closed form are decided exactly on p as typed, not on the
// stored value, whose rounding would move a bound that lies on a whole number: the modes
// from (n + 1)·p, the ends of the σ intervals and the Laplace condition σ > 3.

// The whole numbers from `from` to `to`, from ≤ to.
struct TRange {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// The factors c of the σ intervals [μ − cσ, μ + cσ], in the order they are listed, in
// hundredths (exact) and as numbers.
inline constexpr std::array<std::int32_t, 6> kSigmaFactorHundredths = {100, 200, 300, 164, 196, 258};
inline constexpr std::array<Extended, 6> kSigmaFactors = {1, 2, 3, 1.64_ext, 1.96_ext, 2.58_ext};

// The whole numbers k in 0 to n with μ − cσ ≤ k ≤ μ + cσ for p as typed, and their
// probability. Without such a k there is no range and the probability is 0.
struct TSigmaInterval {
    Extended c = 0;
    std::optional<TRange> range;
    Extended probability = 0;
};

// The entries an evaluation holds: k = 0 … n for n up to kMaxValuesN.
inline constexpr std::size_t kEvaluationCapacity = kMaxValuesN + 1;

struct TEvaluation {
    std::int32_t n = 0;
    Real6 p;
    TDecimal typedP;  // p as typed, on which the decisions are taken

    // Index k from 0 to n; entries above n stay zero.
    std::array<Extended, kEvaluationCapacity> pmf{};  // P(X = k), the table's entry
    std::array<Extended, kEvaluationCapacity> cdf{};  // P(X ≤ k), summed from k = 0 up
    std::array<Extended, kEvaluationCapacity> sf{};   // P(X ≥ k), summed from k = n down

    Extended mu = 0;       // n·p of the stored p
    Extended sigma = 0;    // √(n·p·(1 − p))
    bool laplace = false;  // σ > 3 for p as typed: the normal approximation may be used

    // The modes of p as typed, ascending, modeCount of them: (n + 1)p − 1 and (n + 1)p
    // where (n + 1)p is a whole number, otherwise the whole part of (n + 1)p. The table's
    // entries of two modes are equal only as far as its rounding lets them be.
    std::array<std::int32_t, 2> modes{};
    std::int32_t modeCount = 0;

    // One per factor of kSigmaFactors, in its order.
    std::array<TSigmaInterval, kSigmaFactors.size()> sigmaIntervals{};

    std::span<const std::int32_t> Modes() const {
        return {modes.data(), static_cast<std::size_t>(modeCount)};
    }
};

// The values of B(n, p) for p stored from the decimal typedP, as ReadChartInput gives both.
// Requires IsValuesNInRange(n) and IsPInRange(p); other values raise std::invalid_argument.
// Up to the chart's n of 100 the table is the chart's own (BerechneVerteilung), beyond it
// that of the questions (Binomial), which forms the same entries where both exist.
TEvaluation Evaluate(std::int32_t n, Real6 p, const TDecimal& typedP);

// The same from a table the caller already has, which must be BerechneVerteilung(n, p).
// Requires 0 ≤ n ≤ 100, 0 ≤ p ≤ 1 and typedP ≤ 1; other values raise std::invalid_argument.
TEvaluation Evaluate(std::int32_t n, Real6 p, const TDecimal& typedP, const TVerteilung& table);

// The values of a drawn chart.
inline TEvaluation Evaluate(const TChartData& chart) {
    return Evaluate(chart.n, chart.p, chart.typedP, chart.table);
}

// 0 ≤ a ≤ b ≤ n: the bounds ProbabilityBetween accepts. A field or an option that reads a
// and b checks them with this and reports its own message.
constexpr bool IsBetweenInRange(std::int32_t n, std::int32_t a, std::int32_t b) {
    return a >= 0 && a <= b && b <= n;
}

// P(a ≤ X ≤ b), summed from a up. Bounds outside IsBetweenInRange raise
// std::invalid_argument.
Extended ProbabilityBetween(const TEvaluation& e, std::int32_t a, std::int32_t b);

// The significance level of a test: 0 < α < 1. A NaN is refused.
constexpr bool IsAlphaInRange(Extended alpha) {
    return alpha > 0 && alpha < 1;
}

inline constexpr Extended kDefaultAlpha = 0.05_ext;

// A rejection region and its probability under B(n, p), the actual error of the first
// kind. Where no k qualifies there is no region and the probability is 0.
struct TRejectionRegion {
    std::optional<TRange> range;
    Extended probability = 0;
};

// Both tails at α/2 each; probability is that of the union of the two regions.
struct TTwoSidedTest {
    TRejectionRegion left;
    TRejectionRegion right;
    Extended probability = 0;
};

// The tests raise std::invalid_argument for an α outside IsAlphaInRange.

// A sum of the table's entries, which may pass 1 in its last bits, as a probability: at most 1.
Extended ClampedToOne(Extended sum);

// The regions from the tail sums of a table of n + 1 entries, cdf[k] = P(X ≤ k) summed from
// 0 up and sf[k] = P(X ≥ k) summed from n down, for every table that has them, with the judge
// of that table: each end is where the exact tail for p and α as typed passes α (α/2 on each
// side of the two-sided test), the probabilities the table's. A judge of another n raises
// std::invalid_argument.
TRejectionRegion LeftSidedRegion(std::span<const Extended> cdf, Extended alpha, const TTailJudge& judge);
TRejectionRegion RightSidedRegion(std::span<const Extended> sf, Extended alpha, const TTailJudge& judge);
TTwoSidedTest TwoSidedRegions(std::span<const Extended> cdf, std::span<const Extended> sf, Extended alpha,
                              const TTailJudge& judge);

// {0, …, k_L} with k_L the largest k such that P(X ≤ k) ≤ α.
TRejectionRegion LeftSidedTest(const TEvaluation& e, Extended alpha = kDefaultAlpha);
// {k_R, …, n} with k_R the smallest k such that P(X ≥ k) ≤ α.
TRejectionRegion RightSidedTest(const TEvaluation& e, Extended alpha = kDefaultAlpha);
TTwoSidedTest TwoSidedTest(const TEvaluation& e, Extended alpha = kDefaultAlpha);
