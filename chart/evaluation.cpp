#include "evaluation.h"

#include <stdexcept>

#include "inputrange.h"

// The sums below add at most 101 entries between 0 and 1 and cannot overflow or meet an
// invalid operand, so they use the plain operators rather than the checked ones.

namespace {

void CheckAlpha(Extended alpha) {
    if (!IsAlphaInRange(alpha))
        throw std::invalid_argument("significance level outside 0 < alpha < 1");
}

Extended SumUp(const TEvaluation& e, std::int32_t a, std::int32_t b) {
    Extended sum = 0;
    for (std::int32_t k = a; k <= b; ++k)
        sum += e.pmf[static_cast<std::size_t>(k)];
    return sum;
}

TSigmaInterval SigmaInterval(const TEvaluation& e, Extended c) {
    TSigmaInterval interval;
    interval.c = c;
    const Extended halfWidth = c * e.sigma;
    // With n ≤ 100 and σ ≤ 5 both bounds lie within −15 and 115: the conversions are exact.
    const auto from = static_cast<std::int32_t>(Ceil(e.mu - halfWidth));
    const auto to = static_cast<std::int32_t>(Floor(e.mu + halfWidth));
    const std::int32_t first = from < 0 ? 0 : from;
    const std::int32_t last = to > e.n ? e.n : to;
    if (first <= last) {
        interval.range = TRange{first, last};
        interval.probability = SumUp(e, first, last);
    }
    return interval;
}

}  // namespace

TEvaluation Evaluate(std::int32_t n, Real6 p) {
    if (!IsNInRange(n) || !IsPInRange(p))
        throw std::invalid_argument("Evaluate: n or p outside the chart's range");
    return Evaluate(n, p, BerechneVerteilung(n, p));
}

TEvaluation Evaluate(std::int32_t n, Real6 p, const TVerteilung& table) {
    const Extended pe = Real6ToExtended(p);
    if (n < 0 || n >= TVerteilung::kCapacity || !(pe >= 0 && pe <= 1))
        throw std::invalid_argument("Evaluate: n or p outside the table");

    TEvaluation e;
    e.n = n;
    e.p = p;
    const auto last = static_cast<std::size_t>(n);

    Extended sum = 0;
    for (std::size_t k = 0; k <= last; ++k) {
        const Real6 entry = table.Verteilung[k];
        e.pmf[k] = Real6ToExtended(entry);
        sum += e.pmf[k];
        e.cdf[k] = sum;
        if (entry == table.MaxWert)
            e.modes[static_cast<std::size_t>(e.modeCount++)] = static_cast<std::int32_t>(k);
    }
    sum = 0;
    for (std::size_t k = last + 1; k-- > 0;) {
        sum += e.pmf[k];
        e.sf[k] = sum;
    }

    e.mu = static_cast<Extended>(n) * pe;
    e.sigma = Sqrt(e.mu * (1 - pe));
    e.laplace = e.sigma > 3;

    for (std::size_t i = 0; i < kSigmaFactors.size(); ++i)
        e.sigmaIntervals[i] = SigmaInterval(e, kSigmaFactors[i]);
    return e;
}

Extended ProbabilityBetween(const TEvaluation& e, std::int32_t a, std::int32_t b) {
    if (!IsBetweenInRange(e.n, a, b))
        throw std::invalid_argument("ProbabilityBetween: bounds outside 0 <= a <= b <= n");
    return SumUp(e, a, b);
}

// The tail sums grow monotonically towards the other end (each step adds an entry ≥ 0 and
// rounding to nearest keeps the order), so the first k that misses α ends the region.

TRejectionRegion LeftSidedTest(const TEvaluation& e, Extended alpha) {
    CheckAlpha(alpha);
    std::int32_t k = 0;
    while (k <= e.n && e.cdf[static_cast<std::size_t>(k)] <= alpha)
        ++k;
    TRejectionRegion region;
    if (k > 0) {
        region.range = TRange{0, k - 1};
        region.probability = e.cdf[static_cast<std::size_t>(k - 1)];
    }
    return region;
}

TRejectionRegion RightSidedTest(const TEvaluation& e, Extended alpha) {
    CheckAlpha(alpha);
    std::int32_t k = e.n;
    while (k >= 0 && e.sf[static_cast<std::size_t>(k)] <= alpha)
        --k;
    TRejectionRegion region;
    if (k < e.n) {
        region.range = TRange{k + 1, e.n};
        region.probability = e.sf[static_cast<std::size_t>(k + 1)];
    }
    return region;
}

TTwoSidedTest TwoSidedTest(const TEvaluation& e, Extended alpha) {
    CheckAlpha(alpha);
    TTwoSidedTest test;
    test.left = LeftSidedTest(e, alpha / 2);
    test.right = RightSidedTest(e, alpha / 2);
    if (test.left.range && test.right.range && test.left.range->to >= test.right.range->from) {
        // Only for an α next to 1, where the tails together hold more than the rounded
        // total: then the union is the whole table.
        test.probability = e.cdf[static_cast<std::size_t>(e.n)];
    } else {
        test.probability = test.left.probability + test.right.probability;
    }
    return test;
}
