#include "chart/evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/probabilitytext.h"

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
    const TEvaluation b10 = Evaluate(10, Stored(0.2_ext));
    EXPECT_EQ(FormatDecimals(b10.cdf[3], 4, ','), "0,8791");
    EXPECT_NEAR(static_cast<double>(b10.cdf[3]), 0.879126118400, kFigure);
    EXPECT_EQ(FormatDecimals(ProbabilityBetween(b10, 1, 3), 4, ','), "0,7718");
    EXPECT_NEAR(static_cast<double>(ProbabilityBetween(b10, 1, 3)), 0.771751936000, kFigure);

    const TEvaluation b10s = Evaluate(10, Stored(0.7_ext));
    EXPECT_EQ(FormatDecimals(b10s.cdf[4], 4, ','), "0,0473");
    EXPECT_NEAR(static_cast<double>(b10s.cdf[4]), 0.047348987400, kFigure);

    // Tails far out keep their relative precision: each is summed from its own end.
    const TEvaluation b100 = Evaluate(100, Stored(0.4_ext));
    EXPECT_NEAR(static_cast<double>(b100.sf[80] / 3.420435841712920e-16_ext), 1.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(b100.cdf[10] / 2.338761768895265e-11_ext), 1.0, 1e-9);
    const TEvaluation halves = Evaluate(100, Stored(0.5_ext));
    // 1 − P(X ≤ 99) would have lost 2^-100 entirely.
    EXPECT_EQ(halves.sf[100], halves.pmf[100]);
    EXPECT_NEAR(static_cast<double>(halves.sf[100] / 0x1p-100_ext), 1.0, 1e-9);
    EXPECT_EQ(halves.cdf[0], 0x1p-100_ext);
}

TEST(Evaluation, ProbabilityBetweenSumsTheEntriesAndRefusesOtherBounds) {
    const TEvaluation e = Evaluate(10, Stored(0.2_ext));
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

TEST(Evaluation, RefusesValuesOutsideTheChartsRange) {
    EXPECT_THROW(Evaluate(2, Stored(0.5_ext)), std::invalid_argument);
    EXPECT_THROW(Evaluate(101, Stored(0.5_ext)), std::invalid_argument);
    EXPECT_THROW(Evaluate(10, Stored(0.005_ext)), std::invalid_argument);
    EXPECT_THROW(Evaluate(10, Stored(1.0_ext)), std::invalid_argument);
    EXPECT_THROW(Evaluate(101, Stored(0.5_ext), TVerteilung{}), std::invalid_argument);

    const TEvaluation e = Evaluate(10, Stored(0.2_ext));
    for (const Extended alpha : {0.0_ext, 1.0_ext, -0.05_ext, Extended::QuietNan()}) {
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
    // The stored p lies 4.5e-14 above 0.2: μ − σ = 16 + 4.2e-12, so 16 is outside.
    {"B100_0_2_StoredPMovesTheBound",
     100,
     0.2_ext,
     20,
     4,
     true,
     {{17, 24, 0.676309198069},
      {13, 28, 0.954651040046},
      {9, 32, 0.997594161084},
      {14, 26, 0.897255046000},
      {13, 27, 0.940519617140},
      {10, 30, 0.991607103533}}},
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
    const TEvaluation e = Evaluate(row.n, Stored(row.p));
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
// The modes: the six-byte entries equal to MaxWert

TEST(Evaluation, ModesAreTheEntriesEqualToMaxWert) {
    struct Row {
        const char* name;
        std::int32_t n;
        Extended p;
        std::vector<std::int32_t> modes;
    };
    const Row rows[] = {
        {"B(3; 0,5): 3/8 twice, exactly", 3, 0.5_ext, {1, 2}},
        {"B(19; 0,5)", 19, 0.5_ext, {9, 10}},
        // (n + 1)p is whole, so the exact B(n, 0.4) has two equal maxima; the stored p
        // lies above 0.4, but less than half a six-byte step apart, and both narrow alike.
        {"B(4; 0,4)", 4, 0.4_ext, {1, 2}},
        {"B(11; 0,25)", 11, 0.25_ext, {2, 3}},
        // Here the stored p lies so far above 0.3 that the exact P(3) exceeds P(2) by two
        // six-byte steps: one mode.
        {"B(9; 0,3): the stored p breaks the tie", 9, 0.3_ext, {3}},
        {"B(100; 0,5)", 100, 0.5_ext, {50}},
        // The head of the table underflows to zero; the mode is far from it.
        {"B(100; 0,99)", 100, 0.99_ext, {99}},
    };
    for (const Row& row : rows) {
        const TEvaluation e = Evaluate(row.n, Stored(row.p));
        EXPECT_EQ(std::vector<std::int32_t>(e.Modes().begin(), e.Modes().end()), row.modes) << row.name;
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
};

class OneSided : public ::testing::TestWithParam<OneSidedRow> {};

}  // namespace

TEST_P(OneSided, GivesTheRegionAndItsProbability) {
    const OneSidedRow& row = GetParam();
    const TEvaluation e = Evaluate(row.n, Stored(row.p));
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
};

class TwoSided : public ::testing::TestWithParam<TwoSidedRow> {};

}  // namespace

TEST_P(TwoSided, TakesHalfTheLevelOnEachSide) {
    const TwoSidedRow& row = GetParam();
    const TEvaluation e = Evaluate(row.n, Stored(row.p));
    const TTwoSidedTest test = TwoSidedTest(e, row.alpha);
    EXPECT_EQ(Text(test.left.range), Text(row.left));
    EXPECT_EQ(Text(test.right.range), Text(row.right));
    EXPECT_NEAR(static_cast<double>(test.probability), row.probability, kFigure);
}

INSTANTIATE_TEST_SUITE_P(Evaluation, TwoSided, ::testing::ValuesIn(kTwoSidedRows),
                         [](const auto& row) { return std::string(row.param.name); });
