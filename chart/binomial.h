#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "real6.h"

// The table of B(n, p) for the questions about a test or about n, p or k, whose n may run
// far beyond the chart's: entry k holds P(X = k) as the chain of the chart's table forms it,
// widened exactly, with the tail sums each added up from its own end.

inline constexpr std::int32_t kMaxQuestionN = 1000;

// 1 to 1000 trials: the n a question may ask about or test with.
constexpr bool IsQuestionNInRange(std::int32_t n) {
    return n >= 1 && n <= kMaxQuestionN;
}

struct TBinomial {
    std::int32_t n = 0;
    Real6 p;
    // Formed as the table of B(n, 1 − p) read backwards: for p next to 1 the chain's first
    // entry (1 − p)^n lies below the extended range, while p^n, the first entry of the
    // mirrored chain, always lies within it (p > 1/2 there, and 2^−1000 is far inside).
    bool fromOtherEnd = false;

    std::vector<Extended> pmf;  // P(X = k), k = 0 … n
    // P(X ≤ k), summed from k = 0 up, and P(X ≥ k), summed from k = n down; the sums of the
    // rounded entries may pass 1 in their last bits, so an answer shows them clamped.
    std::vector<Extended> cdf;
    std::vector<Extended> sf;

    std::span<const Extended> Cdf() const { return cdf; }
    std::span<const Extended> Sf() const { return sf; }
};

// B(n, p) for 0 ≤ n ≤ kMaxQuestionN and 0 ≤ p ≤ 1 (std::invalid_argument otherwise). For the
// chart's n and p its entries are those of BerechneVerteilung, bit for bit.
TBinomial Binomial(std::int32_t n, Real6 p);

// The entries alone, as Binomial has them before widening, for a caller that sums only part
// of the table; fromOtherEnd tells how they were formed. Same requirements as Binomial.
std::vector<Real6> BinomialEntries(std::int32_t n, Real6 p, bool* fromOtherEnd = nullptr);

// P(a ≤ X ≤ b) summed from a up, 0 ≤ a ≤ b ≤ n; an empty sum (a > b) is 0.
Extended ProbabilityBetween(const TBinomial& b, std::int32_t from, std::int32_t to);
