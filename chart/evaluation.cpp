#include "evaluation.h"

#include <stdexcept>

#include "binomial.h"
#include "exacttail.h"
#include "inputrange.h"

// The sums below add at most 1001 entries between 0 and 1 and cannot overflow or meet an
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

TSigmaInterval SigmaInterval(const TEvaluation& e, const TDecimal& typedP, std::size_t factor) {
    TSigmaInterval interval;
    interval.c = kSigmaFactors[factor];
    // The interval is one run of whole numbers: the first k in it and the last.
    std::optional<TRange> range;
    for (std::int32_t k = 0; k <= e.n; ++k) {
        if (IsWithinSigmas(k, e.n, typedP, kSigmaFactorHundredths[factor])) {
            if (!range)
                range = TRange{k, k};
            range->to = k;
        } else if (range) {
            break;
        }
    }
    if (range) {
        interval.range = range;
        interval.probability = SumUp(e, range->from, range->to);
    }
    return interval;
}

// The values of the table's entries 0 to n.
TEvaluation EvaluateEntries(std::int32_t n, Real6 p, const TDecimal& typedP, std::span<const Real6> entries) {
    const Extended pe = Real6ToExtended(p);
    TEvaluation e;
    e.n = n;
    e.p = p;
    e.typedP = typedP;
    const auto last = static_cast<std::size_t>(n);

    Extended sum = 0;
    for (std::size_t k = 0; k <= last; ++k) {
        e.pmf[k] = Real6ToExtended(entries[k]);
        sum += e.pmf[k];
        e.cdf[k] = sum;
    }
    sum = 0;
    for (std::size_t k = last + 1; k-- > 0;) {
        sum += e.pmf[k];
        e.sf[k] = sum;
    }

    e.mu = static_cast<Extended>(n) * pe;
    e.sigma = Sqrt(e.mu * (1 - pe));
    e.laplace = IsVarianceAbove(n, typedP, 3 * 3);

    // For 0 < p < 1, (n + 1)p lies between 0 and n + 1, so both lie in 0 to n; the table of
    // p = 0 or 1 has its one mode at 0 or n.
    const TModeBound peak = ModeBoundOf(n, typedP);
    if (peak.whole && peak.floor > 0)
        e.modes[static_cast<std::size_t>(e.modeCount++)] = peak.floor - 1;
    if (peak.floor <= n)
        e.modes[static_cast<std::size_t>(e.modeCount++)] = peak.floor;

    for (std::size_t i = 0; i < kSigmaFactors.size(); ++i)
        e.sigmaIntervals[i] = SigmaInterval(e, typedP, i);
    return e;
}

}  // namespace

TEvaluation Evaluate(std::int32_t n, Real6 p, const TDecimal& typedP) {
    if (!IsValuesNInRange(n) || !IsPInRange(p))
        throw std::invalid_argument("Evaluate: n or p outside the range of the values");
    if (IsNInRange(n))
        return Evaluate(n, p, typedP, BerechneVerteilung(n, p));
    const std::vector<Real6> entries = BinomialEntries(n, p);
    return EvaluateEntries(n, p, typedP, entries);
}

TEvaluation Evaluate(std::int32_t n, Real6 p, const TDecimal& typedP, const TVerteilung& table) {
    const Extended pe = Real6ToExtended(p);
    if (n < 0 || n >= TVerteilung::kCapacity || !(pe >= 0 && pe <= 1))
        throw std::invalid_argument("Evaluate: n or p outside the table");
    return EvaluateEntries(n, p, typedP,
                           std::span<const Real6>(table.Verteilung).first(static_cast<std::size_t>(n) + 1));
}

Extended ProbabilityBetween(const TEvaluation& e, std::int32_t a, std::int32_t b) {
    if (!IsBetweenInRange(e.n, a, b))
        throw std::invalid_argument("ProbabilityBetween: bounds outside 0 <= a <= b <= n");
    return SumUp(e, a, b);
}

// The region's end is decided on the exact tails for p and α as typed (TTailJudge): they
// grow strictly towards the other end, so the first k that misses α ends the region, and
// halving finds it. The probability shown is the table's, on the side of α on which the
// exact one lies (ShownAgainst).

namespace {

// The first k in [0, n + 1) at which misses(k) holds, n + 1 where it holds nowhere; misses
// is false up to some k and true from there on.
template <class Misses>
std::int32_t FirstMissing(std::int32_t n, Misses misses) {
    std::int32_t low = 0;
    std::int32_t high = n + 1;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (misses(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

TRejectionRegion LeftRegion(std::span<const Extended> cdf, const TThreshold& alpha, const TTailJudge& judge) {
    const auto n = static_cast<std::int32_t>(cdf.size()) - 1;
    const std::int32_t k = FirstMissing(
        n, [&](std::int32_t i) { return judge.AtMostOrder(i, cdf[static_cast<std::size_t>(i)], alpha) > 0; });
    TRejectionRegion region;
    if (k > 0) {
        region.range = TRange{0, k - 1};
        const Extended tail = cdf[static_cast<std::size_t>(k - 1)];
        region.probability = ShownAgainst(tail, judge.AtMostOrder(k - 1, tail, alpha), alpha);
    }
    return region;
}

TRejectionRegion RightRegion(std::span<const Extended> sf, const TThreshold& alpha, const TTailJudge& judge) {
    const auto n = static_cast<std::int32_t>(sf.size()) - 1;
    // Counted from the top: step j looks at k = n − j.
    const std::int32_t j = FirstMissing(n, [&](std::int32_t i) {
        return judge.AtLeastOrder(n - i, sf[static_cast<std::size_t>(n - i)], alpha) > 0;
    });
    TRejectionRegion region;
    if (j > 0) {
        region.range = TRange{n - j + 1, n};
        const Extended tail = sf[static_cast<std::size_t>(n - j + 1)];
        region.probability = ShownAgainst(tail, judge.AtLeastOrder(n - j + 1, tail, alpha), alpha);
    }
    return region;
}

void CheckTable(std::span<const Extended> sums, const TTailJudge& judge) {
    if (static_cast<std::int32_t>(sums.size()) != judge.n() + 1)
        throw std::invalid_argument("a rejection region: the table and the judge have another n");
}

}  // namespace

Extended ClampedToOne(Extended sum) {
    return sum > 1 ? Extended(1) : sum;
}

TRejectionRegion LeftSidedRegion(std::span<const Extended> cdf, Extended alpha, const TTailJudge& judge) {
    CheckAlpha(alpha);
    CheckTable(cdf, judge);
    return LeftRegion(cdf, ThresholdOf(alpha), judge);
}

TRejectionRegion RightSidedRegion(std::span<const Extended> sf, Extended alpha, const TTailJudge& judge) {
    CheckAlpha(alpha);
    CheckTable(sf, judge);
    return RightRegion(sf, ThresholdOf(alpha), judge);
}

TTwoSidedTest TwoSidedRegions(std::span<const Extended> cdf, std::span<const Extended> sf, Extended alpha,
                              const TTailJudge& judge) {
    CheckAlpha(alpha);
    CheckTable(cdf, judge);
    CheckTable(sf, judge);
    const TThreshold half = HalfOf(ThresholdOf(alpha));
    TTwoSidedTest test;
    test.left = LeftRegion(cdf, half, judge);
    test.right = RightRegion(sf, half, judge);
    if (test.left.range && test.right.range && test.left.range->to >= test.right.range->from) {
        // Only for an α next to 1, where the tails together hold more than the rounded
        // total: then the union is the whole table.
        test.probability = cdf.back();
    } else {
        test.probability = ClampedToOne(test.left.probability + test.right.probability);
    }
    return test;
}

namespace {

std::span<const Extended> Table(const std::array<Extended, kEvaluationCapacity>& sums, std::int32_t n) {
    return std::span<const Extended>(sums).first(static_cast<std::size_t>(n) + 1);
}

}  // namespace

TRejectionRegion LeftSidedTest(const TEvaluation& e, Extended alpha) {
    return LeftSidedRegion(Table(e.cdf, e.n), alpha, TTailJudge(e.n, e.typedP));
}

TRejectionRegion RightSidedTest(const TEvaluation& e, Extended alpha) {
    return RightSidedRegion(Table(e.sf, e.n), alpha, TTailJudge(e.n, e.typedP));
}

TTwoSidedTest TwoSidedTest(const TEvaluation& e, Extended alpha) {
    return TwoSidedRegions(Table(e.cdf, e.n), Table(e.sf, e.n), alpha, TTailJudge(e.n, e.typedP));
}
