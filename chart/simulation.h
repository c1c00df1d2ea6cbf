#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "binomial.h"
#include "hypothesis.h"
#include "random.h"
#include "real6.h"

// Simulated runs of B(n; p): each run is n trials, each trial one 64-bit draw u of the
// seeded generator, a hit where u < P with P = p·2^64 rounded down. P is exact for every
// six-byte p from 2^-25 up (its 40 significant bits shifted), so that the chance of a hit is
// the stored p itself. For p = 0 and p = 1 every trial is decided without a draw. All runs come from one
// sequence of draws: 100 runs and then 900 more are the same 1000 runs as 1000 at once.

inline constexpr std::int64_t kMaxSimulationRuns = 10'000'000;

constexpr bool IsSimulationRunsInRange(std::int64_t runs) {
    return runs >= 1 && runs <= kMaxSimulationRuns;
}

// The rule of a hit for p: u < limit, or every u for p = 1, whose 2^64 has no 64-bit limit.
struct THitThreshold {
    std::uint64_t limit = 0;
    bool always = false;
};
// Requires 0 ≤ p ≤ 1 (std::invalid_argument otherwise).
THitThreshold HitThreshold(Real6 p);

class TSimulation {
public:
    // Requires IsQuestionNInRange(n) and 0 ≤ p ≤ 1 (std::invalid_argument otherwise).
    TSimulation(std::int32_t n, Real6 p, std::uint64_t seed);

    std::int32_t n() const { return n_; }
    Real6 p() const { return p_; }
    std::uint64_t seed() const { return seed_; }
    std::int64_t runs() const { return runs_; }
    // How many runs ended with k hits, k = 0 … n.
    std::span<const std::uint64_t> counts() const { return counts_; }
    std::uint64_t hits() const { return hits_; }  // over all trials so far
    std::uint64_t trials() const {
        return static_cast<std::uint64_t>(runs_) * static_cast<std::uint64_t>(n_);
    }
    // Σk² over the runs, for their standard deviation.
    std::uint64_t squaredHits() const { return squaredHits_; }

    // m more runs, m ≥ 0, at most kMaxSimulationRuns in all (std::invalid_argument otherwise).
    void Run(std::int64_t m);
    // One more run, its trials in order in trials (true for a hit, resized to n), as a ball
    // falls through the rows of a Galton board; returns its number of hits.
    std::int32_t RunTrials(std::vector<bool>& trials);

private:
    bool Decided() const { return threshold_.always || threshold_.limit == 0; }
    void Count(std::int32_t k);

    std::int32_t n_;
    Real6 p_;
    std::uint64_t seed_;
    THitThreshold threshold_;
    TXoshiro256 generator_;
    std::int64_t runs_ = 0;
    std::vector<std::uint64_t> counts_;
    std::uint64_t hits_ = 0;
    std::uint64_t squaredHits_ = 0;
};

// What the runs so far show beside the exact distribution.
struct TSimulationSummary {
    std::vector<Extended> relative;   // h(k) = counts[k] / runs
    Extended mean = 0;                // of the runs' numbers of hits
    Extended sd = 0;                  // their standard deviation, dividing by the runs
    Extended mu = 0;                  // n·p and √(n·p·(1 − p)) of the stored p, as the
    Extended sigma = 0;               // evaluation forms them
    Extended maxDeviation = 0;        // max |h(k) − P(X = k)|
    std::int32_t maxDeviationAt = 0;  // the first k where it is taken
    Extended hitShare = 0;            // hits / trials
};
// Requires runs() ≥ 1 and exact = Binomial(n, p) of the simulation (std::invalid_argument
// where the sizes differ or no run was made).
TSimulationSummary Summarize(const TSimulation& simulation, const TBinomial& exact);

// The runs whose number of hits lies in the test's rejection region, and their share.
struct TRejectionShare {
    std::uint64_t rejected = 0;
    Extended share = 0;
};
// Requires runs() ≥ 1 and test.n = n (std::invalid_argument otherwise).
TRejectionShare RejectionShare(const TSimulation& simulation, const THypothesisTest& test);

// The three tests of H0: p = p₀ at level α, left-sided, right-sided and two-sided, on the
// runs of a simulation: the share of the runs each rejects, and what that share estimates,
// the test's actual α where the runs were made with p₀, or its power 1 − β at the runs' p.
struct TSimulatedTest {
    TTestSide side = TTestSide::kLeft;
    THypothesisTest test;
    TRejectionShare share;
    bool underNull = true;  // the runs' p is p₀
    Extended expected = 0;  // α of the test, or its power at the runs' p
};
// Requires runs() ≥ 1, null = Binomial(n, p₀) of the simulation's n and IsAlphaInRange(alpha)
// (std::invalid_argument otherwise).
std::vector<TSimulatedTest> SimulateTests(const TSimulation& simulation, const TBinomial& null,
                                          Extended alpha);

// A seed chosen by the program where none is given: from the system's source of entropy.
std::uint64_t PickSeed();

// A seed as typed: a whole number from 0 to 2^64 − 1, digits only, spaces around it
// allowed; nothing otherwise.
std::optional<std::uint64_t> ReadSeed(std::string_view text);
// The number of runs as typed: a whole number within IsSimulationRunsInRange.
std::optional<std::int64_t> ReadSimulationRuns(std::string_view text);

inline constexpr char kSeedMessage[] =
    "Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein!";
inline constexpr char kSimulationRunsMessage[] =
    "Die Anzahl der Wiederholungen muss eine ganze Zahl von 1 bis 10000000 sein!";
