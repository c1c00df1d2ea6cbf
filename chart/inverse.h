#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "binomial.h"
#include "exacttail.h"

// The inverse questions on B(n, p): the smallest n, the p and the k for which a tail
// probability reaches a threshold q. Every answer carries its neighbour as the proof: the
// condition holds at the answer and fails at the neighbour on the side the search came
// from, with both probabilities. The probabilities are those of the table (Binomial), each
// tail summed from its own end, each shown on the side of q on which its exact tail lies
// (ShownAgainst); whether the condition holds is decided on the exact tail for p and q as
// typed (TTailJudge), so a q that a tail reaches exactly is met there.

// Which tail a condition is about: P(X ≥ k) ≥ q, or P(X ≤ k) ≤ q.
enum class TCondition { kAtLeastReaches, kAtMostStaysBelow };

// A threshold q: 0 < q < 1. A NaN is refused.
constexpr bool IsThresholdInRange(Extended q) {
    return q > 0 && q < 1;
}

// The tail the condition is about, P(X ≥ k) or P(X ≤ k), from the table (0 beyond n for
// P(X ≥ k), the whole sum for P(X ≤ k) with k ≥ n); k ≥ 0.
Extended TailOf(const TBinomial& b, TCondition condition, std::int32_t k);
// Whether the table's tail meets q in the condition's direction.
bool Meets(TCondition condition, Extended tail, Extended q);
// Whether a tail in this order against q meets it: P(X ≥ k) ≥ q, or P(X ≤ k) ≤ q.
bool Meets(TCondition condition, std::strong_ordering tailAgainstQ);
// The exact order of the tail TailOf gives against q, decided by the judge of the table b.
std::strong_ordering TailOrder(const TBinomial& b, const TTailJudge& judge, TCondition condition,
                               std::int32_t k, const TThreshold& q);

// An answer n or k, the tail there, and the tail at the neighbour (n − 1, or k ∓ 1 toward
// the side that fails); no neighbour where the answer is the first value of its range.
struct TWholeAnswer {
    std::int32_t value = 0;
    Extended probability = 0;
    std::optional<Extended> previous;
};

// The smallest n from 1 to 1000 with the condition for k ≥ 0, 0 ≤ p ≤ 1 and
// IsThresholdInRange(q); nothing where no such n exists up to 1000. Other arguments raise
// std::invalid_argument.
std::optional<TWholeAnswer> SmallestN(TCondition condition, std::int32_t k, Real6 p, Extended q);

// The smallest k with P(X ≤ k) ≥ q, and the largest k with P(X ≥ k) ≥ q, for
// IsQuestionNInRange(n), 0 ≤ p ≤ 1 and IsThresholdInRange(q); nothing where the table's sums
// reach q nowhere. The neighbour is k − 1 for the first and k + 1 for the second.
std::optional<TWholeAnswer> SmallestKWithCdfAtLeast(std::int32_t n, Real6 p, Extended q);
std::optional<TWholeAnswer> LargestKWithSfAtLeast(std::int32_t n, Real6 p, Extended q);

// The p for which the condition holds, to `decimals` decimals: the smallest decimal
// p = numerator/10^decimals in 0 … 1 at which it holds (both tails move so that the
// condition holds from some p on). The exact bound lies between the answer and the decimal
// below it, so the answer is the bound rounded up, the safe direction: at it, the condition
// is met. Nothing where it holds nowhere up to p = 1.
inline constexpr std::int32_t kMaxPDecimals = 6;
struct TPAnswer {
    std::int64_t numerator = 0;
    std::int32_t decimals = 0;
    Real6 p;  // the decimal as a field stores it
    Extended probability = 0;
    std::optional<Extended> previous;  // at the decimal below; none at p = 0
};
// Requires IsQuestionNInRange(n), 0 ≤ k ≤ n, IsThresholdInRange(q) and 1 ≤ decimals ≤
// kMaxPDecimals (std::invalid_argument otherwise).
std::optional<TPAnswer> PForCondition(TCondition condition, std::int32_t n, std::int32_t k, Extended q,
                                      std::int32_t decimals);
