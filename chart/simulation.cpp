/*
 * Simulates runs of B(n; p) and sets them against the exact distribution and the tests.
 * HitThreshold turns p into a 64-bit limit, and each draw of the generator below it counts as a
 * hit. Run and RunTrials both take their draws from the one generator state kept in the
 * simulation, so later calls continue the same sequence, and both tally each run through Count
 * into the per-k counts, the total hits and the sum of squared hits. Summarize, RejectionShare and
 * SimulateTests only read those tallies against a table or test of the same n.
 */
#include "simulation.h"

#include <random>
#include <stdexcept>

namespace {

using extended_detail::U128;

constexpr int kReal6Bias = 129;
constexpr int kSignificandBits = 40;  // hidden bit included

// The value of a text of decimal digits, nothing where it holds another character or
// exceeds 2^64 − 1.
std::optional<std::uint64_t> ReadUnsigned(std::string_view text) {
    // Spaces are trimmed at both ends only; an empty or all-space text gives nothing, and a space
    // between digits fails the digit check.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // value·10 + digit fits exactly when value ≤ (2^64 − 1 − digit) / 10, rounded down. For
        // value 1844674407370955161, digit 5 passes and gives 18446744073709551615, while digit 6
        // gives nothing.
        if (value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// An unsigned 128-bit integer as an extended value, rounded once.
Extended ToExtended(U128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const auto low = static_cast<std::uint64_t>(value);
    if (high == 0)
        return Extended(low);
    // high < 2^63 here, so high·2^64 is exact and the sum is the one rounding.
    return Scale(Extended(high), 64) + Extended(low);
}

}  // namespace

THitThreshold HitThreshold(Real6 p) {
    // Byte 0 zero is the value zero whatever the other bytes hold, so a zero limit means no trial
    // ever hits.
    if (p.Exponent() == 0)
        return {};
    if (real6_detail::IsNegative(p) || Real6ToExtended(p) > 1)
        throw std::invalid_argument("HitThreshold: p outside [0, 1]");
    if (Real6ToExtended(p) == 1)
        return {0, true};
    // p = S·2^(E − 129 − 39) with the 40-bit significand S, so p·2^64 = S·2^(E − 104).
    const std::uint64_t significand = real6_detail::Significand(p);
    // For p = 0,5, E = 128 and S = 2^39, so shift = 128 − 129 − 39 + 64 = 24 and the limit is
    // 2^63, half of 2^64.
    const int shift = p.Exponent() - kReal6Bias - (kSignificandBits - 1) + 64;
    if (shift >= 0)
        return {significand << shift, false};  // p < 1: E ≤ 128, S·2^24 < 2^64
    // S < 2^40, so from here on every bit would be shifted out; returning early also avoids a
    // shift by 64 or more, which C++ leaves undefined.
    if (shift <= -kSignificandBits)
        return {0, false};
    // Dropped low bits round the limit down.
    return {significand >> -shift, false};
}

TSimulation::TSimulation(std::int32_t n, Real6 p, std::uint64_t seed)
    : n_(n), p_(p), seed_(seed), threshold_(HitThreshold(p)), generator_(seed) {
    // threshold_ is initialised before this body runs, so a p outside [0, 1] throws from
    // HitThreshold before n is checked.
    if (!IsQuestionNInRange(n))
        throw std::invalid_argument("TSimulation: n outside 1 to 1000");
    counts_.assign(static_cast<std::size_t>(n) + 1, 0);
}

void TSimulation::Count(std::int32_t k) {
    ++counts_[static_cast<std::size_t>(k)];
    hits_ += static_cast<std::uint64_t>(k);
    squaredHits_ += static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(k);
}

void TSimulation::Run(std::int64_t m) {
    // Comparing m with the room left, instead of adding m to runs_, keeps the check itself from
    // overflowing.
    if (m < 0 || m > kMaxSimulationRuns - runs_)
        throw std::invalid_argument("TSimulation::Run: more than 10^7 runs");
    // The generator in a local, so that its state stays in registers through the loops.
    TXoshiro256 generator = generator_;
    const std::uint64_t limit = threshold_.limit;
    for (std::int64_t run = 0; run < m; ++run) {
        std::int32_t k = 0;
        // For p = 1 and for a zero limit no draw is taken, so the generator advances only when p
        // lies strictly between its decided cases.
        if (threshold_.always)
            k = n_;
        else if (limit != 0)
            for (std::int32_t trial = 0; trial < n_; ++trial)
                k += generator.Next() < limit;
        Count(k);
    }
    // Storing the advanced state back makes the next call continue the sequence.
    generator_ = generator;
    runs_ += m;
}

std::int32_t TSimulation::RunTrials(std::vector<bool>& trials) {
    if (runs_ >= kMaxSimulationRuns)
        throw std::invalid_argument("TSimulation::RunTrials: more than 10^7 runs");
    trials.resize(static_cast<std::size_t>(n_));
    std::int32_t k = 0;
    for (std::int32_t trial = 0; trial < n_; ++trial) {
        // Decided runs take no draw either, matching Run, so mixing the two calls still follows
        // one sequence.
        const bool hit = Decided() ? threshold_.always : generator_.Next() < threshold_.limit;
        trials[static_cast<std::size_t>(trial)] = hit;
        k += hit;
    }
    Count(k);
    ++runs_;
    return k;
}

TSimulationSummary Summarize(const TSimulation& simulation, const TBinomial& exact) {
    const std::int32_t n = simulation.n();
    if (simulation.runs() < 1 || exact.n != n || exact.pmf.size() != static_cast<std::size_t>(n) + 1)
        throw std::invalid_argument("Summarize: no runs, or a table of another n");
    const auto runs = static_cast<std::uint64_t>(simulation.runs());
    const Extended m(runs);
    TSimulationSummary s;
    s.relative.resize(static_cast<std::size_t>(n) + 1);
    for (std::int32_t k = 0; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        s.relative[i] = Extended(simulation.counts()[i]) / m;
        const Extended deviation = Abs(s.relative[i] - exact.pmf[i]);
        // The strict comparison keeps the first k where the largest deviation occurs.
        if (deviation > s.maxDeviation) {
            s.maxDeviation = deviation;
            s.maxDeviationAt = k;
        }
    }
    s.mean = Extended(simulation.hits()) / m;
    // m·Σk² − (Σk)² is a whole number, up to 10^7·10^13 and so beyond 64 bits: formed exactly,
    // then divided by m² once.
    const U128 spread = static_cast<U128>(runs) * simulation.squaredHits() -
                        static_cast<U128>(simulation.hits()) * simulation.hits();
    s.sd = Sqrt(ToExtended(spread) / (m * m));
    const Extended pe = Real6ToExtended(simulation.p());
    s.mu = static_cast<Extended>(n) * pe;
    s.sigma = Sqrt(s.mu * (1 - pe));
    s.hitShare = Extended(simulation.hits()) / Extended(simulation.trials());
    return s;
}

TRejectionShare RejectionShare(const TSimulation& simulation, const THypothesisTest& test) {
    if (simulation.runs() < 1 || test.n != simulation.n())
        throw std::invalid_argument("RejectionShare: no runs, or a test of another n");
    TRejectionShare share;
    for (std::int32_t k = 0; k <= test.n; ++k)
        if (Rejects(test, k))
            share.rejected += simulation.counts()[static_cast<std::size_t>(k)];
    share.share = Extended(share.rejected) / Extended(static_cast<std::uint64_t>(simulation.runs()));
    return share;
}

std::vector<TSimulatedTest> SimulateTests(const TSimulation& simulation, const TBinomial& null,
                                          Extended alpha) {
    if (null.n != simulation.n())
        throw std::invalid_argument("SimulateTests: a table of another n");
    std::vector<TSimulatedTest> tests;
    for (const TTestSide side : {TTestSide::kLeft, TTestSide::kRight, TTestSide::kTwoSided}) {
        TSimulatedTest t;
        t.side = side;
        t.test = HypothesisTest(null, side, alpha);
        t.share = RejectionShare(simulation, t.test);
        // Exact equality of the stored p values decides whether the share estimates α or the
        // power.
        t.underNull = simulation.p() == null.p;
        t.expected = t.underNull ? t.test.actualAlpha : ErrorOfSecondKind(t.test, simulation.p()).power;
        tests.push_back(t);
    }
    return tests;
}

std::uint64_t PickSeed() {
    std::random_device device;
    std::uint64_t seed = 0;
    // Two 32-bit outputs of the device fill the high and the low half of the seed.
    for (int i = 0; i < 2; ++i)
        seed = seed << 32 | static_cast<std::uint32_t>(device());
    return seed;
}

std::optional<std::uint64_t> ReadSeed(std::string_view text) {
    return ReadUnsigned(text);
}

std::optional<std::int64_t> ReadSimulationRuns(std::string_view text) {
    const std::optional<std::uint64_t> value = ReadUnsigned(text);
    // Zero and values above 10^7 are refused, as well as text that is not a number.
    if (!value || *value > static_cast<std::uint64_t>(kMaxSimulationRuns) || *value < 1)
        return std::nullopt;
    return static_cast<std::int64_t>(*value);
}
