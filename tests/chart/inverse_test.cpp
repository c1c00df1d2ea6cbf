#include "chart/inverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "chart/hypothesis.h"
#include "chart/questiontext.h"
#include "tests/chart/exactbinomial.h"

namespace {

Real6 Stored(Extended p) {
    return ExtendedToReal6(p);
}

// Whether the exact tail of B(n, p) for p as typed meets q as typed.
bool MeetsExactly(TCondition condition, std::int32_t n, Real6 p, std::int32_t k, Extended q) {
    return Meets(condition,
                 TailOrder(Binomial(n, p), TTailJudge(n, TypedDecimalOf(p)), condition, k, ThresholdOf(q)));
}

// The proof every answer carries: it meets the condition, its neighbour does not, decided on
// the exact tails; the table's tails straddle q up to their rounding.
void ExpectStraddles(TCondition condition, std::int32_t k, Real6 p, const TWholeAnswer& answer, Extended q) {
    EXPECT_TRUE(MeetsExactly(condition, answer.value, p, k, q)) << answer.value;
    EXPECT_TRUE(Meets(condition, answer.probability, q) ||
                std::abs(static_cast<double>(answer.probability - q)) < 1e-12)
        << answer.value;
    if (answer.previous) {
        EXPECT_FALSE(MeetsExactly(condition, answer.value - 1, p, k, q)) << answer.value;
        EXPECT_TRUE(!Meets(condition, *answer.previous, q) ||
                    std::abs(static_cast<double>(*answer.previous - q)) < 1e-12)
            << answer.value;
    }
}

}  // namespace

// The papers' figures: the "Dreimal-mindestens-Aufgabe" with p = 0,1 and q = 0,9 gives 22,
// 1 − 0,9²² = 0,9015 against 1 − 0,9²¹ = 0,8906; with p = 0,05 and q = 0,95 it gives 59.
TEST(SmallestN, TextbookAnswers) {
    const auto dreimal = SmallestN(TCondition::kAtLeastReaches, 1, Stored(0.1_ext), 0.9_ext);
    ASSERT_TRUE(dreimal);
    EXPECT_EQ(dreimal->value, 22);
    EXPECT_NEAR(static_cast<double>(dreimal->probability), 1 - std::pow(0.9, 22), 1e-9);
    ASSERT_TRUE(dreimal->previous);
    EXPECT_NEAR(static_cast<double>(*dreimal->previous), 1 - std::pow(0.9, 21), 1e-9);
    EXPECT_EQ(SmallestNText(TCondition::kAtLeastReaches, 1, 0.9_ext, dreimal, 4, ','),
              "Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 22; P(X ≥ 1) = 0,9015, bei n = 21: P(X ≥ 1) = 0,8906");

    EXPECT_EQ(SmallestN(TCondition::kAtLeastReaches, 1, Stored(0.05_ext), 0.95_ext)->value, 59);
    // The same question from the other tail: P(X ≤ 0) ≤ 0,1.
    EXPECT_EQ(SmallestN(TCondition::kAtMostStaysBelow, 0, Stored(0.1_ext), 0.1_ext)->value, 22);
    // P(X ≥ 2) ≥ 0,9 for p = 0,1: 1 − 0,9^n − n·0,1·0,9^(n − 1) first reaches 0,9 at n = 38.
    EXPECT_EQ(SmallestN(TCondition::kAtLeastReaches, 2, Stored(0.1_ext), 0.9_ext)->value, 38);

    // Where no n up to 1000 will do, and where the first n already does.
    const auto none = SmallestN(TCondition::kAtLeastReaches, 1, Stored(0.001_ext), 0.9_ext);
    EXPECT_FALSE(none);
    EXPECT_EQ(SmallestNText(TCondition::kAtLeastReaches, 1, 0.9_ext, none, 4, ','),
              "Kein n bis 1000 erfüllt P(X ≥ 1) ≥ 0,9.");
    const auto first = SmallestN(TCondition::kAtLeastReaches, 0, Stored(0.3_ext), 0.5_ext);
    EXPECT_EQ(first->value, 1);
    EXPECT_FALSE(first->previous);

    // p next to 1, whose tables from n = 1000 on start from the other end: P(X ≥ 1000) is 0
    // below n = 1000 and 0,99999^1000 = 0,99005 there.
    const auto far = SmallestN(TCondition::kAtLeastReaches, 1000, Stored(0.99999_ext), 0.9_ext);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->value, 1000);
    EXPECT_NEAR(static_cast<double>(far->probability), std::pow(0.99999, 1000), 1e-9);
    EXPECT_EQ(*far->previous, 0);

    EXPECT_THROW(SmallestN(TCondition::kAtLeastReaches, -1, Stored(0.5_ext), 0.9_ext), std::invalid_argument);
    EXPECT_THROW(SmallestN(TCondition::kAtLeastReaches, 1, Stored(0.5_ext), 1), std::invalid_argument);
}

// Over k, p and q: the answer and n − 1 straddle q, and the answer is the first n whose
// closed-form tail (log-gamma in long double) meets q, where q is not within the table's
// rounding of a tail.
TEST(SmallestN, NeighboursStraddleTheThresholdOverASweep) {
    int answered = 0;
    for (const std::int32_t k : {0, 1, 3, 10, 40}) {
        for (const Extended p : {0.011_ext, 0.05_ext, 0.3_ext, 0.5_ext, 0.9_ext}) {
            for (const Extended q : {0.05_ext, 0.5_ext, 0.9_ext, 0.99_ext}) {
                for (const TCondition condition :
                     {TCondition::kAtLeastReaches, TCondition::kAtMostStaysBelow}) {
                    const auto answer = SmallestN(condition, k, Stored(p), q);
                    if (!answer)
                        continue;
                    ++answered;
                    ExpectStraddles(condition, k, Stored(p), *answer, q);
                    EXPECT_EQ(answer->previous.has_value(), answer->value > 1);
                    // The tail of the answer from the table it is read from, on the side of q
                    // on which the exact tail lies.
                    const TBinomial table = Binomial(answer->value, Stored(p));
                    const TThreshold threshold = ThresholdOf(q);
                    EXPECT_EQ(
                        answer->probability,
                        ShownAgainst(TailOf(table, condition, k),
                                     TailOrder(table, TTailJudge(answer->value, TypedDecimalOf(Stored(p))),
                                               condition, k, threshold),
                                     threshold));
                }
            }
        }
    }
    EXPECT_GT(answered, 120);
}

// n = 20, p = 0,5: P(X ≤ 12) = 0,8684 and P(X ≤ 13) = 0,9423; by symmetry P(X ≥ 7) = 0,9423
// and P(X ≥ 8) = 0,8684.
TEST(QuantileK, TextbookAnswersAndExactFractions) {
    const auto smallest = SmallestKWithCdfAtLeast(20, Stored(0.5_ext), 0.9_ext);
    EXPECT_EQ(SmallestKText(0.9_ext, smallest, 4, ','),
              "Kleinstes k mit P(X ≤ k) ≥ 0,9: k = 13; P(X ≤ 13) = 0,9423, P(X ≤ 12) = 0,8684");
    const auto largest = LargestKWithSfAtLeast(20, Stored(0.5_ext), 0.9_ext);
    EXPECT_EQ(LargestKText(0.9_ext, largest, 4, ','),
              "Größtes k mit P(X ≥ k) ≥ 0,9: k = 7; P(X ≥ 7) = 0,9423, P(X ≥ 8) = 0,8684");

    // Against exact fractions for n up to 30: the smallest k whose P(X ≤ k) ≥ q and the
    // largest whose P(X ≥ k) ≥ q.
    for (std::int32_t n = 1; n <= 30; ++n) {
        for (const auto& [p, a] :
             std::vector<std::pair<Extended, int>>{{0.1_ext, 1}, {0.4_ext, 4}, {0.8_ext, 8}}) {
            const TExactBinomial exact{n, a, 10};
            for (const auto& [q, qn] :
                 std::vector<std::pair<Extended, int>>{{0.05_ext, 5}, {0.5_ext, 50}, {0.95_ext, 95}}) {
                std::int32_t low = 0;  // exact: P(X ≤ low) ≥ q, i.e. not P(X ≤ low) < q
                while (exact.Between(0, low) * 100 < qn * exact.Total())
                    ++low;
                std::int32_t high = n;
                while (exact.Between(high, n) * 100 < qn * exact.Total())
                    --high;
                const auto s = SmallestKWithCdfAtLeast(n, Stored(p), q);
                const auto l = LargestKWithSfAtLeast(n, Stored(p), q);
                ASSERT_TRUE(s && l);
                EXPECT_EQ(s->value, low) << n << " " << a << " " << qn;
                EXPECT_EQ(l->value, high) << n << " " << a << " " << qn;
                EXPECT_EQ(s->previous.has_value(), low > 0);
                EXPECT_EQ(l->previous.has_value(), high < n);
                if (s->previous) {
                    EXPECT_LT(*s->previous, q);
                }
                if (l->previous) {
                    EXPECT_LT(*l->previous, q);
                }
            }
        }
    }
    EXPECT_THROW(SmallestKWithCdfAtLeast(0, Stored(0.5_ext), 0.9_ext), std::invalid_argument);
}

// n = 10, P(X ≥ 1) ≥ 0,9: 1 − (1 − p)^10 ≥ 0,9 from p = 1 − 0,1^0,1 = 0,20567… on, so four
// decimals give 0,2057, rounded up (P = 0,90003), and 0,2056 misses.
TEST(PForCondition, RoundsUpToTheFirstDecimalThatMeetsTheCondition) {
    const auto answer = PForCondition(TCondition::kAtLeastReaches, 10, 1, 0.9_ext, 4);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->numerator, 2057);
    EXPECT_EQ(answer->p.Bits(), Stored(0.2057_ext).Bits());
    EXPECT_EQ(PText(TCondition::kAtLeastReaches, 1, 0.9_ext, answer, 4, ','),
              "P(X ≥ 1) ≥ 0,9 ab p = 0,2057 (auf 4 Dezimalen aufgerundet, damit die Bedingung sicher erfüllt "
              "ist); P(X ≥ 1) = 0,9000, bei p = 0,2056: P(X ≥ 1) = 0,8999");
    EXPECT_EQ(PForCondition(TCondition::kAtMostStaysBelow, 10, 0, 0.1_ext, 4)->numerator, 2057);
    EXPECT_EQ(PForCondition(TCondition::kAtLeastReaches, 10, 1, 0.9_ext, 1)->numerator, 3);

    // P(X ≤ n) is the whole table, never below q; P(X ≥ 0) holds from p = 0 on.
    EXPECT_FALSE(PForCondition(TCondition::kAtMostStaysBelow, 10, 10, 0.5_ext, 3));
    const auto zero = PForCondition(TCondition::kAtLeastReaches, 10, 0, 0.5_ext, 3);
    EXPECT_EQ(zero->numerator, 0);
    EXPECT_FALSE(zero->previous);

    // Over a sweep, up to n = 1000: the answer meets the condition, the decimal below misses.
    for (const std::int32_t n : {1, 7, 50, 300, 1000}) {
        for (const std::int32_t k : {0, 1, n / 3, n / 2, n}) {
            for (const Extended q : {0.05_ext, 0.5_ext, 0.95_ext}) {
                for (const TCondition condition :
                     {TCondition::kAtLeastReaches, TCondition::kAtMostStaysBelow}) {
                    const auto p = PForCondition(condition, n, k, q, 3);
                    if (!p)
                        continue;
                    EXPECT_TRUE(MeetsExactly(condition, n, p->p, k, q)) << n << " " << k;
                    if (p->previous) {
                        EXPECT_FALSE(MeetsExactly(condition, n, StoredDecimal(p->numerator - 1, 3), k, q))
                            << n << " " << k;
                    }
                }
            }
        }
    }
    EXPECT_THROW(PForCondition(TCondition::kAtLeastReaches, 10, 11, 0.9_ext, 4), std::invalid_argument);
    EXPECT_THROW(PForCondition(TCondition::kAtLeastReaches, 10, 1, 0.9_ext, 7), std::invalid_argument);
}
