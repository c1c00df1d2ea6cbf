#include "hypothesis.h"

#include <stdexcept>
#include <string>

#include "exacttail.h"
#include "platform/runtime/convert.h"

namespace {

// The power from the sum of the region's tails under p₁, each summed from its own end.
Extended RegionPower(const THypothesisTest& test, Extended tails) {
    // Where the two parts meet, the region is the whole table.
    if (!test.acceptance)
        return 1;
    return ClampedToOne(tails);
}

}  // namespace

THypothesisTest HypothesisTest(std::int32_t n, Real6 p0, TTestSide side, Extended alpha) {
    if (!IsQuestionNInRange(n))
        throw std::invalid_argument("HypothesisTest: n outside 1 … 1000");
    return HypothesisTest(Binomial(n, p0), side, alpha);
}

THypothesisTest HypothesisTest(const TBinomial& null, TTestSide side, Extended alpha) {
    THypothesisTest test;
    test.n = null.n;
    test.p0 = null.p;
    test.side = side;
    test.alpha = alpha;
    const TTailJudge judge(null.n, TypedDecimalOf(null.p));
    switch (side) {
        case TTestSide::kLeft:
            test.left = LeftSidedRegion(null.Cdf(), alpha, judge);
            test.actualAlpha = test.left.probability;
            break;
        case TTestSide::kRight:
            test.right = RightSidedRegion(null.Sf(), alpha, judge);
            test.actualAlpha = test.right.probability;
            break;
        case TTestSide::kTwoSided: {
            const TTwoSidedTest both = TwoSidedRegions(null.Cdf(), null.Sf(), alpha, judge);
            test.left = both.left;
            test.right = both.right;
            test.actualAlpha = both.probability;
            break;
        }
    }
    const std::int32_t from = test.left.range ? test.left.range->to + 1 : 0;
    const std::int32_t to = test.right.range ? test.right.range->from - 1 : test.n;
    if (from <= to)
        test.acceptance = TRange{from, to};
    return test;
}

bool Rejects(const THypothesisTest& test, std::int32_t k) {
    if (k < 0 || k > test.n)
        throw std::invalid_argument("Rejects: k outside 0 … n");
    return (test.left.range && k <= test.left.range->to) || (test.right.range && k >= test.right.range->from);
}

TSecondKind ErrorOfSecondKind(const THypothesisTest& test, Real6 p1) {
    return ErrorOfSecondKind(test, Binomial(test.n, p1));
}

TSecondKind ErrorOfSecondKind(const THypothesisTest& test, const TBinomial& alternative) {
    if (alternative.n != test.n)
        throw std::invalid_argument("ErrorOfSecondKind: the table has another n");
    TSecondKind result;
    result.p1 = alternative.p;
    if (test.acceptance) {
        const TRange a = *test.acceptance;
        // Without a rejection region every outcome is accepted: β is 1, not the rounded sum
        // of the whole table.
        if (a.from == 0 && a.to == test.n)
            result.beta = 1;
        else if (a.to == test.n)
            result.beta = ClampedToOne(alternative.sf[static_cast<std::size_t>(a.from)]);
        else if (a.from == 0)
            result.beta = ClampedToOne(alternative.cdf[static_cast<std::size_t>(a.to)]);
        else
            result.beta = ClampedToOne(ProbabilityBetween(alternative, a.from, a.to));
    }
    // The power is the rejection region's own tails, each from its end.
    Extended power = 0;
    if (test.left.range)
        power += ClampedToOne(alternative.cdf[static_cast<std::size_t>(test.left.range->to)]);
    if (test.right.range)
        power += ClampedToOne(alternative.sf[static_cast<std::size_t>(test.right.range->from)]);
    result.power = RegionPower(test, power);
    return result;
}

namespace {

// β and the power from the entries alone, summed as ErrorOfSecondKind sums the table's own
// tails: the same additions in the same order, so the same bits, without the sums the test
// does not need.
TSecondKind OfEntries(const THypothesisTest& test, Real6 p, const std::vector<Real6>& entries) {
    TSecondKind result{p, 1, 0};
    Extended power = 0;
    if (test.left.range) {
        Extended sum = 0;
        for (std::int32_t k = 0; k <= test.left.range->to; ++k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
        power += ClampedToOne(sum);
    }
    if (test.right.range) {
        Extended sum = 0;
        for (std::int32_t k = test.n; k >= test.right.range->from; --k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
        power += ClampedToOne(sum);
    }
    result.power = RegionPower(test, power);
    if (!test.acceptance) {
        result.beta = 0;
        return result;
    }
    const TRange a = *test.acceptance;
    if (a.from == 0 && a.to == test.n)
        return result;
    Extended sum = 0;
    if (a.to == test.n) {
        for (std::int32_t k = test.n; k >= a.from; --k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
    } else {
        for (std::int32_t k = a.from; k <= a.to; ++k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
    }
    result.beta = ClampedToOne(sum);
    return result;
}

}  // namespace

Real6 StoredDecimal(std::int64_t numerator, std::int32_t decimals) {
    const std::string text = std::to_string(numerator) + "e-" + std::to_string(decimals);
    return ExtendedToReal6(ValueOfFloatText(ReadFloatText(text, '.')).value);
}

std::vector<TSecondKind> OperatingCharacteristic(const THypothesisTest& test, std::int32_t samples) {
    if (samples < 1 || samples > 10000)
        throw std::invalid_argument("OperatingCharacteristic: samples outside 1 … 10000");
    std::vector<TSecondKind> curve;
    curve.reserve(static_cast<std::size_t>(samples) + 1);
    // i/samples as a decimal: samples divides a power of ten only for some counts, so the
    // p is formed as the decimal text of the quotient to 12 places, which for the counts
    // that do divide (200: 0,005 steps) is exact.
    for (std::int32_t i = 0; i <= samples; ++i) {
        const std::int64_t twelfths = (std::int64_t{i} * 1000000000000 + samples / 2) / samples;
        const Real6 p = StoredDecimal(twelfths, 12);
        curve.push_back(OfEntries(test, p, BinomialEntries(test.n, p)));
    }
    return curve;
}

bool IsInAlternative(const THypothesisTest& test, Real6 p1) {
    const Extended p = Real6ToExtended(p1);
    const Extended p0 = Real6ToExtended(test.p0);
    switch (test.side) {
        case TTestSide::kLeft:
            return p < p0;
        case TTestSide::kRight:
            return p > p0;
        case TTestSide::kTwoSided:
            break;
    }
    return p != p0;
}
