#include "chart/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/binomial.h"
#include "chart/hypothesis.h"
#include "chart/random.h"
#include "chart/real6.h"

namespace {

Real6 Stored(Extended p) {
    return ExtendedToReal6(p);
}

// A six-byte value from its biased exponent and the 39 stored bits of its fraction.
Real6 Pattern(int exponent, std::uint64_t fraction) {
    return Real6::FromBits(static_cast<std::uint64_t>(exponent) | fraction << 8);
}

}  // namespace

// The published outputs: SplitMix64 from the seed 1234567, and xoshiro256** from the
// state {1, 2, 3, 4}, as its authors' reference code gives them.
TEST(Random, GivesThePublishedReferenceOutputs) {
    std::uint64_t state = 1234567;
    for (const std::uint64_t expected : std::initializer_list<std::uint64_t>{
             6457827717110365317u, 3203168211198807973u, 9817491932198370423u, 4593380528125082431u,
             16408922859458223821u})
        EXPECT_EQ(SplitMix64(state), expected);

    TXoshiro256 generator = TXoshiro256::FromState({1, 2, 3, 4});
    for (const std::uint64_t expected : std::initializer_list<std::uint64_t>{
             11520u, 0u, 1509978240u, 1215971899390074240u, 1216172134540287360u, 607988272756665600u,
             16172922978634559625u, 8476171486693032832u, 10595114339597558777u, 2904607092377533576u})
        EXPECT_EQ(generator.Next(), expected);
}

// A seed fills the state with the next four SplitMix64 outputs.
TEST(Random, SeedsTheStateThroughSplitMix64) {
    std::uint64_t state = 1234567;
    const TXoshiro256::State expected{SplitMix64(state), SplitMix64(state), SplitMix64(state),
                                      SplitMix64(state)};
    EXPECT_EQ(TXoshiro256(1234567).state(), expected);
}

// P = p·2^64 rounded down, against the extended value scaled by 2^64.
TEST(Simulation, HitThresholdIsPTimesTwoToTheSixtyFourRoundedDown) {
    struct Case {
        const char* name;
        Real6 p;
        std::uint64_t limit;
        bool always;
    };
    const Case cases[] = {
        {"0", Real6(), 0, false},
        {"1/2", Stored(0.5_ext), std::uint64_t{1} << 63, false},
        {"1", Stored(1), 0, true},
        // 2^-25·(1 + 2^-39): the last of its 40 bits lands on the last bit of P.
        {"ends in 1", Pattern(104, 1), (std::uint64_t{1} << 39) + 1, false},
        // One exponent lower the last bit falls below P's and is cut off.
        {"cut", Pattern(103, 1), std::uint64_t{1} << 38, false},
        {"below 1", Pattern(128, (std::uint64_t{1} << 39) - 1), ~std::uint64_t{0} << 24, false},
        {"below 2^-64", Pattern(64, 5), 0, false},
    };
    for (const Case& c : cases) {
        const THitThreshold t = HitThreshold(c.p);
        EXPECT_EQ(t.limit, c.limit) << c.name;
        EXPECT_EQ(t.always, c.always) << c.name;
    }
    // Every exponent from p·2^64 < 1 up to p < 1, with fractions of every pattern.
    TXoshiro256 random(5);
    for (int exponent = 60; exponent <= 128; ++exponent) {
        for (int i = 0; i < 200; ++i) {
            const Real6 p = Pattern(exponent, random.Next() >> 25);
            const Extended scaled = Floor(Scale(Real6ToExtended(p), 64));
            EXPECT_EQ(HitThreshold(p).limit, static_cast<std::uint64_t>(scaled)) << exponent;
        }
    }
    EXPECT_THROW(HitThreshold(Stored(-0.5_ext)), std::invalid_argument);
    EXPECT_THROW(HitThreshold(Stored(1.5_ext)), std::invalid_argument);
}

// The first draw of the seed 57297425 is 0x9744510F6A000000, which has 40 significant bits:
// as p = u/2^64 its trial is a miss (u < P fails at u = P), and at the next six-byte p a hit.
TEST(Simulation, TrialAtTheThresholdIsAMiss) {
    constexpr std::uint64_t kSeed = 57297425;
    constexpr std::uint64_t kDraw = 0x9744510F6A000000;
    ASSERT_EQ(TXoshiro256(kSeed).Next(), kDraw);
    const Real6 atDraw = Stored(Scale(Extended(kDraw), -64));
    ASSERT_EQ(HitThreshold(atDraw).limit, kDraw);
    const Real6 above = Real6::FromBits(atDraw.Bits() + 0x100);
    for (const auto& [p, hits] : {std::pair{atDraw, 0u}, std::pair{above, 1u}}) {
        TSimulation simulation(1, p, kSeed);
        simulation.Run(1);
        EXPECT_EQ(simulation.hits(), hits);
    }
}

// Runs in pieces, single runs with their trials among them, are the runs of one long
// sequence.
TEST(Simulation, ContinuedRunsEqualOneLongRun) {
    const Real6 p = Stored(0.3_ext);
    TSimulation whole(37, p, 2026);
    whole.Run(1000);
    const std::vector<std::vector<std::int64_t>> pieces = {
        {100, 900}, {1, 0, 999}, {500, -1, 499}, {-1, -1, 998}};
    for (const std::vector<std::int64_t>& piece : pieces) {
        TSimulation continued(37, p, 2026);
        std::vector<bool> trials;
        for (const std::int64_t m : piece) {
            if (m < 0) {  // one run trial by trial
                const std::int32_t k = continued.RunTrials(trials);
                ASSERT_EQ(trials.size(), 37u);
                EXPECT_EQ(std::count(trials.begin(), trials.end(), true), k);
            } else {
                continued.Run(m);
            }
        }
        ASSERT_EQ(continued.runs(), 1000);
        EXPECT_TRUE(std::equal(continued.counts().begin(), continued.counts().end(), whole.counts().begin(),
                               whole.counts().end()));
        EXPECT_EQ(continued.hits(), whole.hits());
        EXPECT_EQ(continued.squaredHits(), whole.squaredHits());
    }
}

// Another seed gives other runs; the same seed the same.
TEST(Simulation, SeedDecidesTheRuns) {
    const auto counts = [](std::uint64_t seed) {
        TSimulation s(20, Stored(0.5_ext), seed);
        s.Run(200);
        return std::vector<std::uint64_t>(s.counts().begin(), s.counts().end());
    };
    EXPECT_EQ(counts(7), counts(7));
    EXPECT_NE(counts(7), counts(8));
}

TEST(Simulation, RefusesWhatItCannotRun) {
    EXPECT_THROW(TSimulation(0, Stored(0.5_ext), 1), std::invalid_argument);
    EXPECT_THROW(TSimulation(1001, Stored(0.5_ext), 1), std::invalid_argument);
    TSimulation s(1, Stored(0.5_ext), 1);
    EXPECT_THROW(s.Run(-1), std::invalid_argument);
    s.Run(kMaxSimulationRuns - 1);
    std::vector<bool> trials;
    s.RunTrials(trials);
    EXPECT_THROW(s.Run(1), std::invalid_argument);
    EXPECT_THROW(s.RunTrials(trials), std::invalid_argument);
    EXPECT_EQ(s.runs(), kMaxSimulationRuns);
    EXPECT_THROW(Summarize(TSimulation(5, Stored(0.5_ext), 1), Binomial(5, Stored(0.5_ext))),
                 std::invalid_argument);
    EXPECT_THROW(Summarize(s, Binomial(2, Stored(0.5_ext))), std::invalid_argument);
}

// The mean and the standard deviation against those of the runs' numbers of hits taken one
// by one, the deviation against the largest difference found by hand.
TEST(Simulation, SummaryDescribesTheRuns) {
    const Real6 p = Stored(0.3_ext);
    TSimulation simulation(50, p, 99);
    std::vector<bool> trials;
    std::vector<long double> ks;
    for (int run = 0; run < 1000; ++run)
        ks.push_back(simulation.RunTrials(trials));
    long double sum = 0;
    for (const long double k : ks)
        sum += k;
    const long double mean = sum / ks.size();
    long double squares = 0;
    for (const long double k : ks)
        squares += (k - mean) * (k - mean);
    const TBinomial exact = Binomial(50, p);
    const TSimulationSummary s = Summarize(simulation, exact);
    EXPECT_NEAR(static_cast<double>(s.mean), static_cast<double>(mean), 1e-12);
    EXPECT_NEAR(static_cast<double>(s.sd), std::sqrt(static_cast<double>(squares / ks.size())), 1e-12);
    EXPECT_EQ(s.mu, 50 * Real6ToExtended(p));
    EXPECT_EQ(s.hitShare, s.mean / 50);
    double largest = 0;
    std::int32_t at = -1;
    for (std::int32_t k = 0; k <= 50; ++k) {
        EXPECT_NEAR(static_cast<double>(s.relative[k]), simulation.counts()[k] / 1000.0, 1e-15) << k;
        const double d = std::fabs(static_cast<double>(s.relative[k]) - static_cast<double>(exact.pmf[k]));
        if (d > largest) {
            largest = d;
            at = k;
        }
    }
    EXPECT_EQ(s.maxDeviationAt, at);
    EXPECT_NEAR(static_cast<double>(s.maxDeviation), largest, 1e-15);
}

// At p = 1 every one of 10^7 runs of 1000 trials hits 1000 times: the spread m·Σk² − (Σk)²,
// 10^20 − 10^20, lies beyond 64 bits and must still come out 0.
TEST(Simulation, StandardDeviationBeyondSixtyFourBits) {
    TSimulation simulation(1000, Stored(1), 3);
    simulation.Run(kMaxSimulationRuns);
    const TSimulationSummary s = Summarize(simulation, Binomial(1000, Stored(1)));
    EXPECT_EQ(s.mean, 1000);
    EXPECT_EQ(s.sd, 0);
    EXPECT_EQ(s.hitShare, 1);
    EXPECT_EQ(s.maxDeviation, 0);
}

// Every relative frequency of B(20; 0,3) within 5 σ of P(X = k) at 10^6 runs, and the share
// of hits within 5 σ of p, for p = 0,3 and p = 1/2. A frequency moves in steps of one run,
// 1/m, which at the far tail (P(X = 18) ≈ 3,6·10^-8, 0,04 runs expected) exceeds 5 σ: the
// band takes that one step in.
TEST(Simulation, FrequenciesSettleOnTheExactDistribution) {
    constexpr std::int64_t kRuns = 1'000'000;
    for (const Extended literal : {0.3_ext, 0.5_ext}) {
        const Real6 p = Stored(literal);
        TSimulation simulation(20, p, 20261218);
        simulation.Run(kRuns);
        const TBinomial exact = Binomial(20, p);
        const TSimulationSummary s = Summarize(simulation, exact);
        for (std::int32_t k = 0; k <= 20; ++k) {
            const double pk = static_cast<double>(exact.pmf[k]);
            EXPECT_NEAR(static_cast<double>(s.relative[k]), pk,
                        5 * std::sqrt(pk * (1 - pk) / kRuns) + 1.0 / kRuns)
                << k;
        }
        const double pd = static_cast<double>(literal);
        EXPECT_NEAR(static_cast<double>(s.hitShare), pd, 5 * std::sqrt(pd * (1 - pd) / (20.0 * kRuns)));
    }
}

// A test at α = 0,05 rejects in about its actual α of the runs under p₀, and in about its
// power under p₁: within 5 σ at 10^5 runs.
TEST(Simulation, RejectionShareSettlesOnAlphaAndPower) {
    constexpr std::int64_t kRuns = 100'000;
    const Real6 p0 = Stored(0.5_ext);
    const Real6 p1 = Stored(0.6_ext);
    for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
        const THypothesisTest test = HypothesisTest(100, p0, side, 0.05_ext);
        const double power = static_cast<double>(ErrorOfSecondKind(test, p1).power);
        const double alpha = static_cast<double>(test.actualAlpha);
        for (const auto& [p, expected] : {std::pair{p0, alpha}, std::pair{p1, power}}) {
            TSimulation simulation(100, p, 77);
            simulation.Run(kRuns);
            const TRejectionShare share = RejectionShare(simulation, test);
            EXPECT_NEAR(static_cast<double>(share.share), expected,
                        5 * std::sqrt(expected * (1 - expected) / kRuns))
                << static_cast<int>(side);
        }
    }
    TSimulation other(50, p0, 1);
    other.Run(1);
    EXPECT_THROW(RejectionShare(other, HypothesisTest(100, p0, TTestSide::kLeft, 0.05_ext)),
                 std::invalid_argument);
}

TEST(Simulation, ReadsSeedsAndRuns) {
    struct Case {
        const char* text;
        std::optional<std::uint64_t> seed;
        std::optional<std::int64_t> runs;
    };
    const Case cases[] = {
        {"0", 0u, std::nullopt},
        {"1", 1u, 1},
        {" 42 ", 42u, 42},
        {"10000000", 10000000u, 10000000},
        {"10000001", 10000001u, std::nullopt},
        {"18446744073709551615", 18446744073709551615u, std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"-1", std::nullopt, std::nullopt},
        {"+1", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadSeed(c.text), c.seed) << '"' << c.text << '"';
        EXPECT_EQ(ReadSimulationRuns(c.text), c.runs) << '"' << c.text << '"';
    }
}
