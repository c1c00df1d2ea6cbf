#include "hypothesis.h"

#include <stdexcept>
#include <string>

#include "platform/runtime/convert.h"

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
    switch (side) {
        case TTestSide::kLeft:
            test.left = LeftSidedRegion(null.Cdf(), alpha);
            test.actualAlpha = test.left.probability;
            break;
        case TTestSide::kRight:
            test.right = RightSidedRegion(null.Sf(), alpha);
            test.actualAlpha = test.right.probability;
            break;
        case TTestSide::kTwoSided: {
            const TTwoSidedTest both = TwoSidedRegions(null.Cdf(), null.Sf(), alpha);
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
            result.beta = alternative.sf[static_cast<std::size_t>(a.from)];
        else if (a.from == 0)
            result.beta = alternative.cdf[static_cast<std::size_t>(a.to)];
        else
            result.beta = ProbabilityBetween(alternative, a.from, a.to);
    }
    result.power = 1 - result.beta;
    return result;
}

namespace {

// β from the entries alone, summed as ErrorOfSecondKind sums the table's own tails: the same
// additions in the same order, so the same bits, without the sums the test does not need.
Extended BetaOfEntries(const THypothesisTest& test, const std::vector<Real6>& entries) {
    if (!test.acceptance)
        return 0;
    const TRange a = *test.acceptance;
    if (a.from == 0 && a.to == test.n)
        return 1;
    Extended sum = 0;
    if (a.to == test.n) {
        for (std::int32_t k = test.n; k >= a.from; --k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
    } else {
        for (std::int32_t k = a.from; k <= a.to; ++k)
            sum += Real6ToExtended(entries[static_cast<std::size_t>(k)]);
    }
    return sum;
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
        const Extended beta = BetaOfEntries(test, BinomialEntries(test.n, p));
        curve.push_back(TSecondKind{p, beta, 1 - beta});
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
