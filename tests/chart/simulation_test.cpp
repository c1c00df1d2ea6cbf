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

#include "chart/bargeometry.h"
#include "chart/binomial.h"
#include "chart/hypothesis.h"
#include "chart/probabilitytext.h"
#include "chart/random.h"
#include "chart/real6.h"
#include "chart/simulationchart.h"
#include "chart/simulationtext.h"
#include "chart/verteilung.h"
#include "tests/chart/recordingcanvas.h"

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

// The texts with the decimal separator in force, the singular of one run, the share of
// rejections beside α under p₀ and beside the power under another p.
TEST(SimulationText, WritesTheValuesInGerman) {
    const Real6 p = Stored(0.5_ext);
    TSimulation one(4, p, 7);
    one.Run(1);
    EXPECT_EQ(SimulationHeadingText(one, ','), "1 Wiederholung von B(4; 0,5), Startwert 7");
    TSimulation runs(4, p, 7);
    runs.Run(8);
    const TBinomial exact = Binomial(4, p);
    const TSimulationSummary s = Summarize(runs, exact);
    EXPECT_EQ(SimulationHeadingText(runs, '.'), "8 Wiederholungen von B(4; 0.5), Startwert 7");
    EXPECT_EQ(HitShareText(runs, s, std::nullopt, ','),
              "Anteil der Treffer: " + std::to_string(runs.hits()) +
                  " von 32 Versuchen = " + FormatSignificant(s.hitShare, ',') + " (p = 0,5)");
    EXPECT_EQ(FrequencyLineText(runs, s, exact, 0, 4, ','),
              "k = 0: " + std::to_string(runs.counts()[0]) +
                  "-mal, h = " + FormatDecimals(s.relative[0], 4, ',') + " (P(X = 0) = 0,0625)");
    const std::string summary = SimulationSummaryText(runs, s, exact, std::nullopt, ',');
    EXPECT_NE(summary.find("Mittelwert der Trefferzahlen: " + FormatSignificant(s.mean, ',') + " (μ = 2)\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("  k = 4: "), std::string::npos) << "a line for every k";

    const std::vector<TSimulatedTest> underNull = SimulateTests(runs, exact, 0.1_ext);
    ASSERT_EQ(underNull.size(), 3u);
    const std::string tests = SimulatedTestsText(runs, underNull, 0.1_ext, 4, ',');
    EXPECT_EQ(tests.substr(0, tests.find('\n')), "Simulierte Tests zum Signifikanzniveau α = 0,1:");
    EXPECT_NE(tests.find("  linksseitig: " + std::to_string(underNull[0].share.rejected) +
                         " von 8 Wiederholungen abgelehnt = " +
                         FormatDecimals(underNull[0].share.share, 4, ',') + " (α = 0,0625)\n"),
              std::string::npos)
        << tests;
    EXPECT_NE(tests.find("In etwa α der Fälle irrt sich der Test."), std::string::npos);

    TSimulation other(4, Stored(0.25_ext), 7);
    other.Run(8);
    const std::vector<TSimulatedTest> underP1 = SimulateTests(other, exact, 0.1_ext);
    EXPECT_FALSE(underP1[0].underNull);
    EXPECT_EQ(underP1[0].expected, ErrorOfSecondKind(underP1[0].test, Stored(0.25_ext)).power);
    const std::string power = SimulatedTestsText(other, underP1, 0.1_ext, std::nullopt, ',');
    EXPECT_NE(power.find("unter p₁ = 0,25 (8 Wiederholungen von B(4; 0,25), Startwert 7):"),
              std::string::npos)
        << power;
    EXPECT_NE(power.find("(Güte 1 − β = "), std::string::npos);
    EXPECT_NE(power.find("In etwa 1 − β der Fälle erkennt der Test, dass H0 nicht zutrifft."),
              std::string::npos);
}

// Over the chart of B(10; 0,5) on 593 × 377 pixels (bars 49 pixels apart, 277 pixels for
// MaxWert): a cap at the height the bar of h(k) would have, none for a k never counted,
// and a cap above the value axis's tip cut there with an arrow.
TEST(SimulationChart, CapsStandWhereTheBarsOfTheFrequenciesWouldEnd) {
    const Real6 p = Stored(0.5_ext);
    const TVerteilung table = BerechneVerteilung(10, p);
    const Extended maxWert = Real6ToExtended(table.MaxWert);  // P(X = 5) = 252/1024
    TSimulatedBars bars{std::vector<Extended>(11, Extended(0)), "h(k): 4 Wiederholungen, Startwert 1"};
    bars.relative[5] = maxWert;  // a cap on the top of its bar
    bars.relative[6] = maxWert / 2;
    bars.relative[7] = 1;  // far above the tip
    RecordingCanvas canvas(593, 377);
    DrawSimulatedBars(canvas, 10, table, bars);
    const auto has = [&](const std::string& op) {
        return std::find(canvas.ops.begin(), canvas.ops.end(), op) != canvas.ops.end();
    };
    const std::int32_t x5 = BarX(10, 593, 5);
    const std::int32_t x6 = BarX(10, 593, 6);
    const std::int32_t x7 = BarX(10, 593, 7);
    EXPECT_TRUE(has("MoveTo " + std::to_string(x5 - 3) + " 50")) << "327 − 277";
    EXPECT_TRUE(has("LineTo " + std::to_string(x5 + 3) + " 50"));
    EXPECT_TRUE(has("MoveTo " + std::to_string(x6 - 3) + " 189")) << "327 − 138, 138,5 rounded to even";
    EXPECT_TRUE(has("MoveTo " + std::to_string(x7 - 3) + " 30")) << "cut at the tip";
    EXPECT_TRUE(has("LineTo " + std::to_string(x7 + 3) + " 33")) << "the arrow";
    EXPECT_FALSE(has("MoveTo " + std::to_string(BarX(10, 593, 4) - 3) + " 327")) << "no cap for a zero";
    EXPECT_TRUE(has("TextOut 80 13 " + bars.legend));
    EXPECT_EQ(canvas.ops.back(), "TextOut 80 13 " + bars.legend);
    EXPECT_TRUE(has("PenColor C85000"));
    EXPECT_THROW(DrawSimulatedBars(canvas, 9, table, bars), std::invalid_argument);
}
