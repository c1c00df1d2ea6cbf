#pragma once

#include <compare>
#include <cstdint>

#include "chart/exactdecimal.h"
#include "chart/real6.h"

// The discrete decisions on B(n, p) against a threshold q (a region's end at α, the smallest
// n, a quantile k, a p answer, a rounded value), taken as the exact fractions of p and q as
// typed decide them, not as the table's rounded sums happen to fall.
//
// A decision first looks at the table's value of the sum: where it lies farther from q than
// the proven bound of the table's error (below), the table decides. Only otherwise is the sum
// formed exactly in whole numbers, Σ C(n, i)·aⁱ·(10ˢ − a)ⁿ⁻ⁱ for p = a/10ˢ, and compared
// with q's own integer.

// The decimal that a stored value was typed as: the shortest decimal that the program reads
// to the same stored value (the nearer of two of equal length). A typed p of up to 11
// significant digits, and a typed q or α of up to 18, is the only decimal of so few digits
// that stores so, so it comes back as typed. value ≥ 0 and finite (std::invalid_argument
// otherwise).
TDecimal TypedDecimalOf(Real6 value);
TDecimal TypedDecimalOf(Extended value);

// A threshold: as stored, and as typed.
struct TThreshold {
    Extended value = 0;
    TDecimal exact;
};
TThreshold ThresholdOf(Extended value);
// q/2, as the two-sided test puts α/2 on each side: halving is exact in both forms.
TThreshold HalfOf(const TThreshold& q);

// The exact order of P(from ≤ X ≤ to) under B(n, p) against q, 0 ≤ from ≤ to ≤ n, p ≤ 1
// (std::invalid_argument otherwise).
std::strong_ordering ExactSumOrder(std::int32_t n, const TDecimal& p, std::int32_t from, std::int32_t to,
                                   const TDecimal& q);

// The decisions for one table of B(n, p): the entries of the chain of verteilung.h for the
// stored p (BerechneVerteilung, or Binomial from either end), with sums of its entries
// added in extended.
class TTailJudge {
public:
    // p as typed, p ≤ 1 (std::invalid_argument otherwise); 0 ≤ n ≤ kMaxQuestionN.
    TTailJudge(std::int32_t n, const TDecimal& p);

    std::int32_t n() const { return n_; }
    const TDecimal& p() const { return p_; }

    // The order of P(from ≤ X ≤ to) against q, where tableSum is the table's sum of those
    // entries (or that sum clamped to [0, 1]).
    std::strong_ordering Order(std::int32_t from, std::int32_t to, Extended tableSum,
                               const TThreshold& q) const;
    // P(X ≤ k) and P(X ≥ k) against q, from the table's tail sum there.
    std::strong_ordering AtMostOrder(std::int32_t k, Extended tableCdf, const TThreshold& q) const {
        return Order(0, k, tableCdf, q);
    }
    std::strong_ordering AtLeastOrder(std::int32_t k, Extended tableSf, const TThreshold& q) const {
        return Order(k, n_, tableSf, q);
    }

    // The bound of the table's error for a sum of the table's value `tableSum`: the exact sum
    // lies within it. Infinite where the bound is not small (p next to 0 or 1 in a way the
    // table does not follow to its digits): then every decision is exact.
    double ErrorBound(Extended tableSum) const;

    // How many decisions took the exact path so far.
    std::int32_t ExactDecisions() const { return exactDecisions_; }

private:
    std::int32_t n_ = 0;
    TDecimal p_;
    double relative_ = 0;  // ρ below; infinite where there is no fast path
    mutable std::int32_t exactDecisions_ = 0;
};

// The table's value of a sum to be shown beside q, on the side of q on which the exact sum
// lies (exactOrder, the exact sum against q), so that what is shown never contradicts the
// decision: q itself where the exact sum is q, and q moved by a factor 1 ± 2^−50 (beyond a
// double's digits, within the table's error) where the table's value lies on the other side
// or on q; the table's value otherwise, clamped to 1.
Extended ShownAgainst(Extended tableValue, std::strong_ordering exactOrder, const TThreshold& q);

// The value to print at `decimals` decimals (1 … 12) for the table's sum P(from ≤ X ≤ to): the
// table's value itself, or, where that lies so near a midpoint between two printed results
// that its error may have carried it across, a value just beside the midpoint on the side of
// the exact sum, an exact midpoint counting as above (a dropped 5 rounds up, as in the
// books).
Extended RoundingSafe(const TTailJudge& judge, std::int32_t from, std::int32_t to, Extended tableSum,
                      int decimals);
