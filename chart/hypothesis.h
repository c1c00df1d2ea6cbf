#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "binomial.h"
#include "evaluation.h"

// The binomial test of H0: p = p₀ at level α on n trials: its rejection and acceptance
// regions from the tail sums of B(n, p₀) as the evaluation forms them (two-sided at α/2 on
// each side), the actual error of the first kind, the error of the second kind β for a true
// p₁, the operating characteristic β(p) with the power function 1 − β(p), and the decision
// for an observed number of hits.

enum class TTestSide { kLeft, kRight, kTwoSided };

struct THypothesisTest {
    std::int32_t n = 0;
    Real6 p0;
    TTestSide side = TTestSide::kLeft;
    Extended alpha = 0;

    // The parts of the rejection region; the side the test does not have stays empty.
    TRejectionRegion left;
    TRejectionRegion right;
    Extended actualAlpha = 0;  // P(rejection region) under B(n, p₀)
    // The k between the two parts; none where the rejection region takes the whole table.
    std::optional<TRange> acceptance;
};

// The regions' ends are those of the exact tails for p₀ and α as typed (TypedDecimalOf the
// stored values), so an observed k on the boundary is decided as the fractions decide it.
// Requires IsQuestionNInRange(n), 0 ≤ p₀ ≤ 1 and IsAlphaInRange(alpha)
// (std::invalid_argument otherwise).
THypothesisTest HypothesisTest(std::int32_t n, Real6 p0, TTestSide side, Extended alpha);
// The same on a table the caller already has, which must be Binomial(n, p₀).
THypothesisTest HypothesisTest(const TBinomial& null, TTestSide side, Extended alpha);

// Whether k, 0 ≤ k ≤ n, lies in the rejection region.
bool Rejects(const THypothesisTest& test, std::int32_t k);

// β = P(acceptance region) under B(n, p₁), summed as the region's tail: from n down for a
// left-sided test, from 0 up for a right-sided one, from its lower end up for a two-sided
// one. The power 1 − β is P(rejection region) under B(n, p₁), each part of the region summed
// from its own end, so that a small power keeps its digits and is never below 0. Both are
// clamped to [0, 1]. Without a rejection region β is 1 and the power 0.
struct TSecondKind {
    Real6 p1;
    Extended beta = 0;
    Extended power = 0;
};
TSecondKind ErrorOfSecondKind(const THypothesisTest& test, Real6 p1);
// The same on a table the caller already has, which must be Binomial(test.n, p₁).
TSecondKind ErrorOfSecondKind(const THypothesisTest& test, const TBinomial& alternative);

// β(p) and 1 − β(p) at samples + 1 evenly spaced p from 0 to 1, each p the six-byte value
// of i/samples written to 12 decimals as a field would store it typed (samples from 1 to
// 10000; for the 200 of the default, steps of 0,005, the decimals are exact).
// Each sample is exact at its p: the table of B(n, p) there, not an interpolation.
std::vector<TSecondKind> OperatingCharacteristic(const THypothesisTest& test, std::int32_t samples = 200);

// The six-byte value of a decimal numerator/10^decimals, as reading its text stores it.
Real6 StoredDecimal(std::int64_t numerator, std::int32_t decimals);

// Whether p₁ lies in H1 (p₁ < p₀ left-sided, p₁ > p₀ right-sided, p₁ ≠ p₀ two-sided), both as
// stored. Only there is accepting H0 an error, of the second kind; elsewhere β is no error.
bool IsInAlternative(const THypothesisTest& test, Real6 p1);
