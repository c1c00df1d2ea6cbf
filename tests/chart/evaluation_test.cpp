#include "chart/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "chart/binomial.h"
#include "chart/chartinput.h"
#include "chart/probabilitytext.h"
#include "tests/support/typedp.h"

// The reference figures come from exact rational arithmetic: binomial coefficients times
// powers of the stored p (the typed decimal rounded to 64 bits, then to the six-byte real),
// given here to 12 decimals. The entries of the chart's table drift from the exact values
// by up to 5e-10 relatively over the hundred steps of its recurrence, still far below the
// distances that decide a region or a bound.

namespace {

Real6 Stored(Extended typed) {
    return ExtendedToReal6(typed);
}

constexpr double kFigure = 1e-9;  // the table's drift

std::string Text(const std::optional<TRange>& range) {
    if (!range)
        return "none";
    return "{" + std::to_string(range->from) + ".." + std::to_string(range->to) + "}";
}

std::optional<TRange> Range(std::int32_t from, std::int32_t to) {
    return TRange{from, to};
}

}  // namespace

TEST(Evaluation, TailsOfTheWorkedExamples) {
    const TEvaluation b10 = EvaluateTyped(10, 0.2_ext);
    EXPECT_EQ(FormatDecimals(b10.cdf[3], 4, ','), "0,8791");
    EXPECT_NEAR(static_cast<double>(b10.cdf[3]), 0.879126118400, kFigure);
    EXPECT_EQ(FormatDecimals(ProbabilityBetween(b10, 1, 3), 4, ','), "0,7718");
    EXPECT_NEAR(static_cast<double>(ProbabilityBetween(b10, 1, 3)), 0.771751936000, kFigure);

    const TEvaluation b10s = EvaluateTyped(10, 0.7_ext);
    EXPECT_EQ(FormatDecimals(b10s.cdf[4], 4, ','), "0,0473");
    EXPECT_NEAR(static_cast<double>(b10s.cdf[4]), 0.047348987400, kFigure);

    // Tails far out keep their relative precision: each is summed from its own end.
    const TEvaluation b100 = EvaluateTyped(100, 0.4_ext);
    EXPECT_NEAR(static_cast<double>(b100.sf[80] / 3.420435841712920e-16_ext), 1.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(b100.cdf[10] / 2.338761768895265e-11_ext), 1.0, 1e-9);
    const TEvaluation halves = EvaluateTyped(100, 0.5_ext);
    // 1 − P(X ≤ 99) would have lost 2^-100 entirely.
    EXPECT_EQ(halves.sf[100], halves.pmf[100]);
    EXPECT_NEAR(static_cast<double>(halves.sf[100] / 0x1p-100_ext), 1.0, 1e-9);
    EXPECT_EQ(halves.cdf[0], 0x1p-100_ext);
}

TEST(Evaluation, ProbabilityBetweenSumsTheEntriesAndRefusesOtherBounds) {
    const TEvaluation e = EvaluateTyped(10, 0.2_ext);
    EXPECT_EQ(ProbabilityBetween(e, 4, 4), e.pmf[4]);
    EXPECT_EQ(ProbabilityBetween(e, 0, 10), e.cdf[10]);
    EXPECT_EQ(ProbabilityBetween(e, 0, 3), e.cdf[3]);

    struct Bounds {
        std::int32_t a, b;
    };
    for (const Bounds bad : {Bounds{-1, 3}, {4, 3}, {0, 11}, {11, 11}}) {
        EXPECT_FALSE(IsBetweenInRange(e.n, bad.a, bad.b)) << bad.a << " " << bad.b;
        EXPECT_THROW(ProbabilityBetween(e, bad.a, bad.b), std::invalid_argument) << bad.a << " " << bad.b;
    }
}

// Beyond the chart's n the values are those of the questions' table, up to n = 1000 and for
// a p next to 1, where that table is formed from the other end.
TEST(Evaluation, ValuesBeyondTheChartAreTheQuestionsTable) {
    for (const auto& [n, p] :
         {std::pair{101, 0.3_ext}, std::pair{1000, 0.5_ext}, std::pair{1000, 0.99_ext}}) {
        SCOPED_TRACE(n);
        const TEvaluation e = EvaluateTyped(n, p);
        const TBinomial b = Binomial(n, Stored(p));
        ASSERT_EQ(e.n, n);
        for (std::size_t k = 0; k <= static_cast<std::size_t>(n); ++k) {
            ASSERT_EQ(e.pmf[k], b.pmf[k]) << k;
            ASSERT_EQ(e.cdf[k], b.cdf[k]) << k;
            ASSERT_EQ(e.sf[k], b.sf[k]) << k;
        }
    }
}

TEST(Evaluation, RefusesValuesOutsideTheChartsRange) {
    EXPECT_THROW(EvaluateTyped(2, 0.5_ext), std::invalid_argument);
    EXPECT_THROW(EvaluateTyped(1001, 0.5_ext), std::invalid_argument);
    EXPECT_THROW(EvaluateTyped(10, 0.005_ext), std::invalid_argument);
    EXPECT_THROW(EvaluateTyped(10, 1.0_ext), std::invalid_argument);
    EXPECT_THROW(Evaluate(101, Stored(0.5_ext), TypedDecimal(0.5_ext), TVerteilung{}), std::invalid_argument);

    const TEvaluation e = EvaluateTyped(10, 0.2_ext);
    for (const Extended alpha : {0.0_ext, 1.0_ext, -0.05_ext, std::numeric_limits<Extended>::quiet_NaN()}) {
        EXPECT_FALSE(IsAlphaInRange(alpha));
        EXPECT_THROW(LeftSidedTest(e, alpha), std::invalid_argument);
        EXPECT_THROW(RightSidedTest(e, alpha), std::invalid_argument);
        EXPECT_THROW(TwoSidedTest(e, alpha), std::invalid_argument);
    }
}

// ---------------------------------------------------------------------------------------
// μ, σ, the Laplace condition and the σ intervals

namespace {

struct SigmaRow {
    const char* name;
    std::int32_t n;
    Extended p;
    double mu, sigma;
    bool laplace;
    // For the factors of kSigmaFactors in order: the bounds and the probability.
    struct Interval {
        std::int32_t from, to;
        double probability;
    };
    std::vector<Interval> intervals;
};

void PrintTo(const SigmaRow& row, std::ostream* os) {
    *os << row.name;
}

const SigmaRow kSigmaRows[] = {
    {"B25_0_3",
     25,
     0.3_ext,
     7.5,
     2.291287847478,
     false,
     {{6, 9, 0.617075534407},
      {3, 12, 0.973569731595},
      {1, 14, 0.998087488268},
      {4, 11, 0.922512986018},
      {4, 11, 0.922512986018},
      {2, 13, 0.992435046319}}},
    // p = 0.5 is stored exactly: μ = 50 and σ = 5, so the bounds of 1σ, 2σ and 3σ are
    // whole numbers and belong to the interval.
    {"B100_0_5_WholeBoundsIncluded",
     100,
     0.5_ext,
     50,
     5,
     true,
     {{45, 55, 0.728746975926},
      {40, 60, 0.964799799782},
      {35, 65, 0.998210069609},
      {42, 58, 0.911373919886},
      {41, 59, 0.943112066359},
      {38, 62, 0.987967024275}}},
    // The stored p lies 4.5e-14 above 0.2, which puts μ − σ at 16 + 4.2e-12; the bounds
    // are taken on the typed 0,2, with μ = 20 and σ = 4, so 16, 12 and 8 belong to them.
    {"B100_0_2_TypedPKeepsTheWholeBounds",
     100,
     0.2_ext,
     20,
     4,
     true,
     {{16, 24, 0.740141267828},
      {12, 28, 0.967404916920},
      {8, 32, 0.998172572545},
      {14, 26, 0.897255046001},
      {13, 27, 0.940519617140},
      {10, 30, 0.991607103533}}},
    // μ = 10 and σ = 3 exactly: the bounds are whole numbers, and σ > 3 is not met.
    {"B100_0_1_WholeBoundsAndSigmaThree",
     100,
     0.1_ext,
     10,
     3,
     false,
     {{7, 13, 0.758967591965},
      {4, 16, 0.971564702734},
      {1, 19, 0.997994877735},
      {6, 14, 0.869850148248},
      {5, 15, 0.936398390225},
      {3, 17, 0.988047836086}}},
    {"B100_0_9_WholeBoundsAndSigmaThree",
     100,
     0.9_ext,
     90,
     3,
     false,
     {{87, 93, 0.758967591965},
      {84, 96, 0.971564702734},
      {81, 99, 0.997994877735},
      {86, 94, 0.869850148248},
      {85, 95, 0.936398390225},
      {83, 97, 0.988047836086}}},
    // The whole interval would reach below 0; it is cut at 0.
    {"B5_0_02_CutAtZero",
     5,
     0.02_ext,
     0.1,
     0.313049516850,
     false,
     {{0, 0, 0.903920796800},
      {0, 0, 0.903920796800},
      {0, 1, 0.996157612800},
      {0, 0, 0.903920796800},
      {0, 0, 0.903920796800},
      {0, 0, 0.903920796800}}},
    // σ = 3 exactly: the condition σ > 3 is not met.
    {"B36_0_5_SigmaThreeIsNotEnough",
     36,
     0.5_ext,
     18,
     3,
     false,
     {{15, 21, 0.757015045965},
      {12, 24, 0.971183280344},
      {9, 27, 0.998806757038},
      {14, 22, 0.867501836037},
      {13, 23, 0.934754664777},
      {11, 25, 0.988669015816}}},
    {"B37_0_5",
     37,
     0.5_ext,
     18.5,
     3.041381265149,
     true,
     {{16, 21, 0.675991399912},
      {13, 24, 0.952968972560},
      {10, 27, 0.997436792008},
      {14, 23, 0.901128250407},
      {13, 24, 0.952968972560},
      {11, 26, 0.992367921397}}},
};

class SigmaIntervals : public ::testing::TestWithParam<SigmaRow> {};

}  // namespace

TEST_P(SigmaIntervals, MatchTheReference) {
    const SigmaRow& row = GetParam();
    const TEvaluation e = EvaluateTyped(row.n, row.p);
    EXPECT_NEAR(static_cast<double>(e.mu), row.mu, 1e-10);
    EXPECT_NEAR(static_cast<double>(e.sigma), row.sigma, 1e-11);
    EXPECT_EQ(e.laplace, row.laplace);
    ASSERT_EQ(row.intervals.size(), e.sigmaIntervals.size());
    for (std::size_t i = 0; i < e.sigmaIntervals.size(); ++i) {
        const TSigmaInterval& actual = e.sigmaIntervals[i];
        const auto& expected = row.intervals[i];
        EXPECT_EQ(actual.c, kSigmaFactors[i]);
        EXPECT_EQ(Text(actual.range), Text(Range(expected.from, expected.to)))
            << "c = " << static_cast<double>(actual.c);
        EXPECT_NEAR(static_cast<double>(actual.probability), expected.probability, kFigure)
            << "c = " << static_cast<double>(actual.c);
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluation, SigmaIntervals, ::testing::ValuesIn(kSigmaRows),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------
// The modes: two, (n + 1)p − 1 and (n + 1)p, where (n + 1)p is a whole number for p as
// typed, otherwise its whole part; the rounding of the stored p neither makes nor breaks
// the tie.

TEST(Evaluation, ModesFollowFromNPlusOneTimesTheTypedP) {
    struct Row {
        const char* name;
        std::int32_t n;
        Extended p;
        std::vector<std::int32_t> modes;
    };
    const Row rows[] = {
        {"B(3; 0,5): 3/8 twice, exactly", 3, 0.5_ext, {1, 2}},
        {"B(19; 0,5)", 19, 0.5_ext, {9, 10}},
        {"B(4; 0,4)", 4, 0.4_ext, {1, 2}},
        {"B(11; 0,25)", 11, 0.25_ext, {2, 3}},
        // 0,8⁴ = 4 · 0,2 · 0,8³: a tie at 0 and 1.
        {"B(4; 0,2)", 4, 0.2_ext, {0, 1}},
        // The stored p lies so far above 0.3 or 0.7 that the table's entries of the two
        // modes differ by a few six-byte steps.
        {"B(9; 0,3)", 9, 0.3_ext, {2, 3}},
        {"B(19; 0,3)", 19, 0.3_ext, {5, 6}},
        {"B(39; 0,7)", 39, 0.7_ext, {27, 28}},
        {"B(100; 0,5)", 100, 0.5_ext, {50}},
        // (n + 1)p = 6,0000000001 is not whole, though its stored p may make a tie.
        {"B(19; 0,300000000005)", 19, 0.300000000005_ext, {6}},
        // The head of the table underflows to zero; the mode is far from it.
        {"B(100; 0,99)", 100, 0.99_ext, {99}},
    };
    for (const Row& row : rows) {
        const TEvaluation e = EvaluateTyped(row.n, row.p);
        EXPECT_EQ(std::vector<std::int32_t>(e.Modes().begin(), e.Modes().end()), row.modes) << row.name;
    }
}

// Every typed digit counts, also those the six-byte value cannot hold: 0,2 and the p one
// unit in the 50th place beside it are stored alike, but with μ − σ = 16 + 92,5·ε and
// μ + σ = 24 + 107,5·ε the interval for c = 1 loses 16 above 0,2 and 24 below it; and
// (n + 1)p is whole only for 0,3 itself.
TEST(Evaluation, DecisionsTakeEveryTypedDigit) {
    struct Row {
        const char* p;
        std::int32_t n;
        std::optional<TRange> oneSigma;
        std::vector<std::int32_t> modes;
    };
    const std::string zeros(48, '0'), nines(48, '9');
    const Row rows[] = {
        {"0.2", 100, Range(16, 24), {20}},   {"0.2000", 100, Range(16, 24), {20}},
        {"2e-1", 100, Range(16, 24), {20}},  {nullptr, 100, Range(17, 24), {20}},  // 0,2 + 10^-50
        {nullptr, 100, Range(16, 23), {20}},                                       // 0,2 − 10^-50
        {"0.3", 19, Range(4, 7), {5, 6}},    {nullptr, 19, Range(4, 7), {6}},      // 0,3 + 10^-50
        {nullptr, 19, Range(4, 7), {5}},                                           // 0,3 − 10^-50
    };
    const std::string texts[] = {"0.2" + zeros + "1", "0.1" + nines + "9", "0.3" + zeros + "1",
                                 "0.2" + nines + "9"};
    std::size_t next = 0;
    for (const Row& row : rows) {
        const std::string p = row.p != nullptr ? row.p : texts[next++];
        const TChartInput input = ReadChartInput(std::to_string(row.n), p);
        ASSERT_TRUE(input.Accepted()) << p;
        EXPECT_EQ(input.p->bytes(), ExtendedToReal6(row.n == 19 ? 0.3_ext : 0.2_ext).bytes()) << p;
        const TEvaluation e = Evaluate(row.n, *input.p, *input.typedP);
        EXPECT_EQ(Text(e.sigmaIntervals[0].range), Text(row.oneSigma)) << p;
        EXPECT_EQ(std::vector<std::int32_t>(e.Modes().begin(), e.Modes().end()), row.modes) << p;
    }
}

// ---------------------------------------------------------------------------------------
// Rejection regions

namespace {

enum class Side { Left, Right };

struct OneSidedRow {
    const char* name;
    std::int32_t n;
    Extended p;
    Extended alpha;
    Side side;
    std::optional<TRange> range;
    double probability;
};

void PrintTo(const OneSidedRow& row, std::ostream* os) {
    *os << row.name;
}

const OneSidedRow kOneSidedRows[] = {
    {"B25_0_3_Left5", 25, 0.3_ext, 0.05_ext, Side::Left, Range(0, 3), 0.033240516591},
    {"B25_0_3_Right5", 25, 0.3_ext, 0.05_ext, Side::Right, Range(12, 25), 0.044246497391},
    {"B100_0_4_Right5", 100, 0.4_ext, 0.05_ext, Side::Right, Range(49, 100), 0.042301420189},
    {"B100_0_4_Left1", 100, 0.4_ext, 0.01_ext, Side::Left, Range(0, 28), 0.008432533444},
    {"B10_0_7_Left1", 10, 0.7_ext, 0.01_ext, Side::Left, Range(0, 2), 0.001590386400},
    {"B10_0_7_Right5_OnlyTheLastK", 10, 0.7_ext, 0.05_ext, Side::Right, Range(10, 10), 0.028247524900},
    {"B50_0_3_Right10", 50, 0.3_ext, 0.1_ext, Side::Right, Range(20, 50), 0.084802598554},
    // P(X = 0) = 0.107 > α already.
    {"B10_0_2_Left5_None", 10, 0.2_ext, 0.05_ext, Side::Left, std::nullopt, 0},
    {"B30_0_95_Right5_None", 30, 0.95_ext, 0.05_ext, Side::Right, std::nullopt, 0},
    {"B3_0_5_Left5_None", 3, 0.5_ext, 0.05_ext, Side::Left, std::nullopt, 0},
    // α equal to a tail: the tables of p = 0,5 hold C(n, k)/2^n exactly, and a tail of
    // exactly α belongs to the region (P ≤ α).
    {"B3_0_5_LeftAtItsTail", 3, 0.5_ext, 0.125_ext, Side::Left, Range(0, 0), 0.125},
    {"B3_0_5_RightAtItsTail", 3, 0.5_ext, 0.125_ext, Side::Right, Range(3, 3), 0.125},
    {"B4_0_5_LeftAtItsTail", 4, 0.5_ext, 0.0625_ext, Side::Left, Range(0, 0), 0.0625},
    {"B4_0_5_RightAtItsTail", 4, 0.5_ext, 0.0625_ext, Side::Right, Range(4, 4), 0.0625},
    {"B5_0_5_LeftAtItsTail", 5, 0.5_ext, 0.03125_ext, Side::Left, Range(0, 0), 0.03125},
    {"B5_0_5_RightAtItsTail", 5, 0.5_ext, 0.03125_ext, Side::Right, Range(5, 5), 0.03125},
    {"B5_0_5_LeftAtTwoEntries", 5, 0.5_ext, 0.1875_ext, Side::Left, Range(0, 1), 0.1875},  // 6/32
    {"B10_0_5_RightAtTwoEntries", 10, 0.5_ext, 0.0107421875_ext, Side::Right, Range(9, 10),
     0.0107421875},  // 11/1024
};

class OneSided : public ::testing::TestWithParam<OneSidedRow> {};

}  // namespace

TEST_P(OneSided, GivesTheRegionAndItsProbability) {
    const OneSidedRow& row = GetParam();
    const TEvaluation e = EvaluateTyped(row.n, row.p);
    const TRejectionRegion region =
        row.side == Side::Left ? LeftSidedTest(e, row.alpha) : RightSidedTest(e, row.alpha);
    EXPECT_EQ(Text(region.range), Text(row.range));
    EXPECT_NEAR(static_cast<double>(region.probability), row.probability, kFigure);
}

INSTANTIATE_TEST_SUITE_P(Evaluation, OneSided, ::testing::ValuesIn(kOneSidedRows),
                         [](const auto& row) { return std::string(row.param.name); });

namespace {

struct TwoSidedRow {
    const char* name;
    std::int32_t n;
    Extended p;
    Extended alpha;
    std::optional<TRange> left, right;
    double probability;
};

void PrintTo(const TwoSidedRow& row, std::ostream* os) {
    *os << row.name;
}

const TwoSidedRow kTwoSidedRows[] = {
    {"B100_0_4_At5", 100, 0.4_ext, 0.05_ext, Range(0, 30), Range(51, 100), 0.041544509620},
    {"B20_0_5_At5_Symmetric", 20, 0.5_ext, 0.05_ext, Range(0, 5), Range(15, 20), 0.041389465332},
    {"B25_0_3_At1", 25, 0.3_ext, 0.01_ext, Range(0, 1), Range(15, 25), 0.003349370968},
    {"B10_0_2_At5_RightOnly", 10, 0.2_ext, 0.05_ext, std::nullopt, Range(6, 10), 0.006369382400},
    {"B30_0_95_At5_LeftOnly", 30, 0.95_ext, 0.05_ext, Range(0, 25), std::nullopt, 0.015635510129},
    {"B3_0_5_At10_None", 3, 0.5_ext, 0.1_ext, std::nullopt, std::nullopt, 0},
    // α/2 equal to each tail.
    {"B3_0_5_AtTwiceItsTails", 3, 0.5_ext, 0.25_ext, Range(0, 0), Range(3, 3), 0.25},
    {"B10_0_5_AtTwiceItsTails", 10, 0.5_ext, 0.021484375_ext, Range(0, 1), Range(9, 10), 0.021484375},
};

class TwoSided : public ::testing::TestWithParam<TwoSidedRow> {};

}  // namespace

TEST_P(TwoSided, TakesHalfTheLevelOnEachSide) {
    const TwoSidedRow& row = GetParam();
    const TEvaluation e = EvaluateTyped(row.n, row.p);
    const TTwoSidedTest test = TwoSidedTest(e, row.alpha);
    EXPECT_EQ(Text(test.left.range), Text(row.left));
    EXPECT_EQ(Text(test.right.range), Text(row.right));
    EXPECT_NEAR(static_cast<double>(test.probability), row.probability, kFigure);
}

INSTANTIATE_TEST_SUITE_P(Evaluation, TwoSided, ::testing::ValuesIn(kTwoSidedRows),
                         [](const auto& row) { return std::string(row.param.name); });
