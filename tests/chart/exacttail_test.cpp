#include "chart/exacttail.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "chart/binomial.h"
#include "chart/cumulativetables.h"
#include "chart/hypothesis.h"
#include "chart/inverse.h"
#include "chart/natural.h"
#include "platform/runtime/convert.h"
#include "tests/chart/exactbinomial.h"

namespace {

using Int = TExactBinomial::Int;

// A decimal text as a field stores it: read to extended, narrowed for p.
Extended Read(const std::string& text) {
    return ValueOfFloatText(ReadFloatText(text, '.')).value;
}
Real6 StoredP(const std::string& text) {
    return ExtendedToReal6(Read(text));
}

std::string DigitsOf(Int value) {
    std::string digits;
    for (; value > 0; value /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    return digits.empty() ? "0" : digits;
}

// weight/10^scale as a text.
std::string Text(Int weight, int scale) {
    return DigitsOf(weight) + "e-" + std::to_string(scale);
}

TDecimal Decimal(const std::string& text) {
    return *ReadDecimal(text, '.');
}

}  // namespace

// Against 128-bit integers: products, quotients and the order, over seeded operands.
TEST(Natural, ArithmeticAgreesWithWideIntegers) {
    std::mt19937_64 random(20261218);
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const auto factor = static_cast<std::uint32_t>(random() >> (32 + random() % 32));
        const std::uint64_t b = random() >> (random() % 64);
        const Int product = static_cast<Int>(a) * factor;
        TNatural n(a);
        n *= factor;
        EXPECT_EQ(n.Digits(), DigitsOf(product));
        EXPECT_EQ((TNatural(a) * TNatural(b)).Digits(), DigitsOf(static_cast<Int>(a) * b));
        TNatural sum(a);
        sum += TNatural(b);
        EXPECT_EQ(sum.Digits(), DigitsOf(static_cast<Int>(a) + b));
        EXPECT_EQ(TNatural(a) <=> TNatural(b), a <=> b);
        if (factor != 0) {
            n.DivideExactly(factor);
            EXPECT_EQ(n, TNatural(a));
        }
        if (a >= b) {
            EXPECT_EQ((TNatural(a) - TNatural(b)).Digits(), DigitsOf(static_cast<Int>(a - b)));
        }
    }
    TNatural seven(7);
    EXPECT_THROW(seven.DivideExactly(2), std::invalid_argument);
    EXPECT_THROW(TNatural(1) - TNatural(2), std::invalid_argument);
}

// A decimal comes back as typed from its stored value, p from six bytes and q from ten.
TEST(TypedDecimal, ComesBackAsTyped) {
    for (const char* p : {"0.1", "0.19", "0.05", "0.0625", "0.37", "0.8486", "0.99", "0.999999", "0.000001",
                          "0.5", "1", "0.12345678901"})
        EXPECT_EQ(TypedDecimalOf(StoredP(p)), Decimal(p)) << p;
    for (const char* q : {"0.19", "0.05", "0.999999999999", "0.9999999999999999", "0.40951", "0.000001",
                          "0.123456789012345678", "1e-300"})
        EXPECT_EQ(TypedDecimalOf(Read(q)), Decimal(q)) << q;
    EXPECT_EQ(TypedDecimalOf(Extended(0)), TDecimal{});
    EXPECT_EQ(HalfOf(ThresholdOf(Read("0.05"))).exact, Decimal("0.025"));
    EXPECT_THROW(TypedDecimalOf(Extended(-0.5)), std::invalid_argument);
}

// Every interval of B(n, a/100) and B(n, a/10) against its own exact value and the decimals
// one unit of its last place beside it.
TEST(ExactSum, OrderAgreesWithExactFractions) {
    for (const int b : {10, 100}) {
        const int scale = b == 10 ? 1 : 2;
        for (std::int32_t n = 0; n <= (b == 10 ? 12 : 7); ++n) {
            for (int a = 0; a <= b; a += b == 10 ? 1 : 3) {
                const TExactBinomial exact{n, a, b};
                const TDecimal p = Decimal(std::to_string(a) + "e-" + std::to_string(scale));
                for (std::int32_t from = 0; from <= n; ++from)
                    for (std::int32_t to = from; to <= n; ++to) {
                        const Int weight = exact.Between(from, to);
                        const int qScale = scale * n;
                        EXPECT_EQ(ExactSumOrder(n, p, from, to, Decimal(Text(weight, qScale))),
                                  std::strong_ordering::equal);
                        EXPECT_EQ(ExactSumOrder(n, p, from, to, Decimal(Text(weight + 1, qScale))),
                                  std::strong_ordering::less);
                        if (weight > 0) {
                            EXPECT_EQ(ExactSumOrder(n, p, from, to, Decimal(Text(weight - 1, qScale))),
                                      std::strong_ordering::greater)
                                << n << " " << a << " " << from << " " << to;
                        }
                    }
            }
        }
    }
    EXPECT_THROW(ExactSumOrder(3, Decimal("0.5"), 2, 1, Decimal("0.5")), std::invalid_argument);
}

// Where the table decides, it decides as the exact sum does: thresholds a few error bounds
// beside the table's tail, over seeded n up to 400 and p of up to four decimals.
TEST(TailJudge, FastPathAgreesWithTheExactSum) {
    std::mt19937 random(1812);
    int decidedByTable = 0;
    for (int i = 0; i < 150; ++i) {
        const auto n = static_cast<std::int32_t>(1 + random() % 400);
        const int scale = 1 + static_cast<int>(random() % 4);
        const std::int64_t one = scale == 1 ? 10 : scale == 2 ? 100 : scale == 3 ? 1000 : 10000;
        const auto a = static_cast<std::int64_t>(1 + random() % static_cast<std::uint32_t>(one - 1));
        const std::string pText = std::to_string(a) + "e-" + std::to_string(scale);
        const TBinomial b = Binomial(n, StoredP(pText));
        const TTailJudge judge(n, Decimal(pText));
        const auto k = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n + 1));
        const Extended tail = b.sf[static_cast<std::size_t>(k)];
        const double bound = judge.ErrorBound(tail);
        for (const double factor : {-4.0, 4.0}) {
            const double q = static_cast<double>(tail) + factor * bound;
            if (!(q > 0 && q < 1))
                continue;
            const TThreshold threshold = ThresholdOf(Extended(q));
            const std::int32_t before = judge.ExactDecisions();
            const auto order = judge.AtLeastOrder(k, tail, threshold);
            decidedByTable += judge.ExactDecisions() == before ? 1 : 0;
            EXPECT_EQ(order, ExactSumOrder(n, judge.p(), k, n, threshold.exact))
                << n << " " << pText << " " << k;
        }
    }
    EXPECT_GT(decidedByTable, 150);
}

// Ties found by exact enumeration: every tail of B(n, a/10) and B(n, a/100) that is a decimal
// of at most 18 digits is a threshold at which each question's answer is decided exactly,
// the expected answers found by scanning exact fractions.
TEST(TailJudge, EveryQuestionDecidesExactTiesAsTheFractions) {
    int ties = 0;
    for (const int b : {10, 100}) {
        const int scale = b == 10 ? 1 : 2;
        for (std::int32_t n = 1; n <= (b == 10 ? 12 : 7); ++n) {
            for (int a = 1; a < b; a += b == 10 ? 1 : 7) {
                const std::string pText = std::to_string(a) + "e-" + std::to_string(scale);
                const Real6 p = StoredP(pText);
                const TExactBinomial exact{n, a, b};
                const TBinomial table = Binomial(n, p);
                const TTailJudge judge(n, Decimal(pText));
                for (std::int32_t k = 0; k <= n; ++k) {
                    for (const bool lower : {true, false}) {
                        const Int weight = lower ? exact.Between(0, k) : exact.Between(k, n);
                        const Int total = exact.Total();
                        if (weight == 0 || weight == total)
                            continue;
                        const std::string qText = Text(weight, scale * n);
                        const Extended q = Read(qText);
                        ++ties;
                        // Expected, from the fractions: q = weight/total.
                        auto cdfAtLeast = [&](std::int32_t i) { return exact.Between(0, i) >= weight; };
                        auto sfAtLeast = [&](std::int32_t i) { return exact.Between(i, n) >= weight; };
                        auto cdfAtMost = [&](std::int32_t i) { return exact.Between(0, i) <= weight; };
                        auto sfAtMost = [&](std::int32_t i) { return exact.Between(i, n) <= weight; };
                        std::int32_t smallest = 0;
                        while (!cdfAtLeast(smallest))
                            ++smallest;
                        std::int32_t largest = n;
                        while (!sfAtLeast(largest))
                            --largest;
                        const auto s = SmallestKWithCdfAtLeast(n, p, q);
                        const auto l = LargestKWithSfAtLeast(n, p, q);
                        ASSERT_TRUE(s && l) << n << " " << pText << " " << qText;
                        EXPECT_EQ(s->value, smallest) << n << " " << pText << " " << qText;
                        EXPECT_EQ(l->value, largest) << n << " " << pText << " " << qText;

                        if (q < 1) {
                            std::int32_t leftEnd = -1;  // the region {0 … leftEnd}
                            while (leftEnd < n && cdfAtMost(leftEnd + 1))
                                ++leftEnd;
                            std::int32_t rightStart = n + 1;
                            while (rightStart > 0 && sfAtMost(rightStart - 1))
                                --rightStart;
                            const TRejectionRegion left = LeftSidedRegion(table.Cdf(), q, judge);
                            const TRejectionRegion right = RightSidedRegion(table.Sf(), q, judge);
                            EXPECT_EQ(left.range ? left.range->to : -1, leftEnd)
                                << n << " " << pText << " " << qText;
                            EXPECT_EQ(right.range ? right.range->from : n + 1, rightStart)
                                << n << " " << pText << " " << qText;
                        }
                        // The smallest n at which P(X ≥ k) reaches the tail of n itself is n:
                        // P(X ≥ k) grows strictly with n for 0 < p < 1 and k ≥ 1.
                        if (!lower && k >= 1) {
                            const auto smallestN = SmallestN(TCondition::kAtLeastReaches, k, p, q);
                            ASSERT_TRUE(smallestN);
                            EXPECT_EQ(smallestN->value, n) << k << " " << pText << " " << qText;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(ties, 1000);
}

// The cases a teacher met, each exact at its threshold.
TEST(TailJudge, BoundaryCasesOfTheQuestions) {
    struct NCase {
        std::int32_t k;
        const char* p;
        const char* q;
        std::int32_t n;
    };
    for (const NCase& c : std::vector<NCase>{{1, "0.1", "0.19", 2},
                                             {1, "0.1", "0.271", 3},
                                             {1, "0.1", "0.3439", 4},
                                             {2, "0.1", "0.01", 2},
                                             {1, "0.9", "0.9", 1},
                                             {51, "0.5", "0.5", 101},
                                             {500, "0.5", "0.5", 999},
                                             {1, "0.37", "0.9999999999999999", 80},
                                             {1, "0.99", "0.9999999999999999", 8},
                                             // B(n; 0,5) reaching 1/2, 3/4, 1/16 and 5/16 exactly
                                             {1, "0.5", "0.5", 1},
                                             {1, "0.5", "0.75", 2},
                                             {4, "0.5", "0.0625", 4},
                                             {3, "0.5", "0.3125", 4}}) {
        const auto answer = SmallestN(TCondition::kAtLeastReaches, c.k, StoredP(c.p), Read(c.q));
        ASSERT_TRUE(answer) << c.p << " " << c.q;
        EXPECT_EQ(answer->value, c.n) << c.k << " " << c.p << " " << c.q;
        EXPECT_LE(answer->probability, 1);
    }
    // P(X ≤ 0) ≤ 1/16 for p = 0,5 first at n = 4.
    EXPECT_EQ(SmallestN(TCondition::kAtMostStaysBelow, 0, StoredP("0.5"), Read("0.0625"))->value, 4);

    struct KCase {
        std::int32_t n;
        const char* p;
        const char* q;
        std::int32_t smallest;  // P(X ≤ k) ≥ q
        std::int32_t largest;   // P(X ≥ k) ≥ q
    };
    for (const KCase& c : std::vector<KCase>{{99, "0.5", "0.5", 49, 50},
                                             {4, "0.1", "0.6561", 0, 0},
                                             {100, "0.5", "0.999999999999", 84, 16},
                                             {4, "0.5", "0.0625", 0, 4},
                                             {4, "0.5", "0.3125", 1, 3},
                                             {1, "0.5", "0.5", 0, 1},
                                             {2, "0.5", "0.75", 1, 1}}) {
        const auto s = SmallestKWithCdfAtLeast(c.n, StoredP(c.p), Read(c.q));
        const auto l = LargestKWithSfAtLeast(c.n, StoredP(c.p), Read(c.q));
        ASSERT_TRUE(s && l) << c.n << " " << c.q;
        EXPECT_EQ(s->value, c.smallest) << c.n << " " << c.p << " " << c.q;
        EXPECT_EQ(l->value, c.largest) << c.n << " " << c.p << " " << c.q;
    }

    // p answers: the exact bound is p = 0,5 itself, P(X ≥ 4) = p⁴ = 1/16 and
    // P(X ≤ 0) = (1 − p)⁴ = 1/16 there, and P(X ≥ 1) = 1 − (1 − p)² = 3/4.
    struct PCase {
        TCondition condition;
        std::int32_t n;
        std::int32_t k;
        const char* q;
    };
    for (const PCase& c : std::vector<PCase>{{TCondition::kAtLeastReaches, 4, 4, "0.0625"},
                                             {TCondition::kAtMostStaysBelow, 4, 0, "0.0625"},
                                             {TCondition::kAtLeastReaches, 2, 1, "0.75"},
                                             {TCondition::kAtLeastReaches, 4, 3, "0.3125"}}) {
        for (std::int32_t decimals = 1; decimals <= kMaxPDecimals; ++decimals) {
            const auto answer = PForCondition(c.condition, c.n, c.k, Read(c.q), decimals);
            ASSERT_TRUE(answer) << c.q;
            std::int64_t half = 5;
            for (std::int32_t i = 1; i < decimals; ++i)
                half *= 10;
            EXPECT_EQ(answer->numerator, half) << c.n << " " << c.k << " " << c.q << " " << decimals;
        }
    }
}

// The tests' regions where a tail equals α, and the power summed from its own end.
TEST(TailJudge, BoundaryCasesOfTheTest) {
    struct RegionCase {
        std::int32_t n;
        const char* p0;
        TTestSide side;
        const char* alpha;
        std::int32_t leftEnd;     // −1: none
        std::int32_t rightStart;  // n + 1: none
    };
    for (const RegionCase& c : std::vector<RegionCase>{{3, "0.2", TTestSide::kLeft, "0.512", 0, 4},
                                                       {3, "0.2", TTestSide::kRight, "0.008", -1, 3},
                                                       {3, "0.2", TTestSide::kRight, "0.104", -1, 2},
                                                       {5, "0.9", TTestSide::kLeft, "0.40951", 4, 6},
                                                       {4, "0.5", TTestSide::kLeft, "0.0625", 0, 5},
                                                       {4, "0.5", TTestSide::kRight, "0.3125", -1, 3},
                                                       {4, "0.5", TTestSide::kTwoSided, "0.125", 0, 4}}) {
        const THypothesisTest test = HypothesisTest(c.n, StoredP(c.p0), c.side, Read(c.alpha));
        EXPECT_EQ(test.left.range ? test.left.range->to : -1, c.leftEnd)
            << c.n << " " << c.p0 << " " << c.alpha;
        EXPECT_EQ(test.right.range ? test.right.range->from : c.n + 1, c.rightStart)
            << c.n << " " << c.p0 << " " << c.alpha;
        // The observed k on the boundary is decided with the region.
        if (c.leftEnd >= 0) {
            EXPECT_TRUE(Rejects(test, c.leftEnd));
        }
        if (c.rightStart <= c.n) {
            EXPECT_TRUE(Rejects(test, c.rightStart));
        }
    }

    // The power where it is tiny: the left tail of B(21; 0,9999), no rounding noise of 1 − β.
    const THypothesisTest left = HypothesisTest(21, StoredP("0.8486"), TTestSide::kLeft, Read("0.05"));
    ASSERT_TRUE(left.left.range);
    const TBinomial alternative = Binomial(21, StoredP("0.9999"));
    const TSecondKind second = ErrorOfSecondKind(left, alternative);
    EXPECT_EQ(second.power, alternative.cdf[static_cast<std::size_t>(left.left.range->to)]);
    EXPECT_GT(second.power, 0);
    EXPECT_LT(second.power, 1e-20);
    // And over the curve: never below 0 or above 1, and each sample's power its tail.
    for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
        const THypothesisTest test = HypothesisTest(200, StoredP("0.5"), side, Read("0.05"));
        for (const TSecondKind& sample : OperatingCharacteristic(test, 50)) {
            EXPECT_GE(sample.power, 0);
            EXPECT_LE(sample.power, 1);
            EXPECT_LE(sample.beta, 1);
        }
    }
}

// The answers show the table's sums clamped to 1, which the rounded entries pass in their
// last bits (B(500; 0,7) sums to 1,0000000000038).
TEST(TailJudge, AnswersStayWithinOne) {
    const Real6 p = StoredP("0.7");
    ASSERT_GT(Binomial(500, p).cdf.back(), 1);
    const Extended q = Read("0.999999999999");
    EXPECT_LE(SmallestKWithCdfAtLeast(500, p, q)->probability, 1);
    EXPECT_LE(LargestKWithSfAtLeast(500, p, q)->probability, 1);
    EXPECT_LE(SmallestN(TCondition::kAtLeastReaches, 1, p, Read("0.9999999999999999"))->probability, 1);
    const THypothesisTest test = HypothesisTest(500, StoredP("0.9"), TTestSide::kRight, Read("0.05"));
    EXPECT_LE(ErrorOfSecondKind(test, p).beta, 1);
}

// Cells whose exact value lies on a dropped 5 round up, as in the books: B(3; 0,05) has
// F(1) = 0,99275 and B(6; 0,1) has F(2) = 0,98415 exactly.
TEST(RoundingSafe, ExactTiesRoundUp) {
    struct Case {
        std::int32_t n;
        const char* p;
        std::int32_t k;
        const char* cell;
    };
    const std::vector<TTableColumn> columns = StandardTableColumns('.');
    for (const Case& c : std::vector<Case>{{3, "0.05", 1, "0.9928"}, {6, "0.1", 2, "0.9842"}}) {
        std::size_t column = 0;
        while (columns[column].label != c.p)
            ++column;
        const TTableBook book = MakeTableBook({c.n}, columns, '.');
        EXPECT_EQ(TableCellText(book, 0, column, c.k), c.cell) << c.n << " " << c.p;
    }
    // Away from a midpoint the table's own value stays.
    const TBinomial b = Binomial(10, StoredP("0.3"));
    const TTailJudge judge(10, Decimal("0.3"));
    EXPECT_EQ(RoundingSafe(judge, 0, 4, b.cdf[4], 4), b.cdf[4]);
    // A tie at six decimals: P(X = 0) of B(1; 0,0000005) is 0,9999995, up to 1,000000.
    const TTailJudge tiny(1, Decimal("0.0000005"));
    EXPECT_GT(RoundingSafe(tiny, 0, 0, Read("0.9999995"), 6), Read("0.9999995"));
}
