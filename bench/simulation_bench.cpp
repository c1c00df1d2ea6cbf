#include <benchmark/benchmark.h>

#include "chart/binomial.h"
#include "chart/simulation.h"

// Simulated runs: 10^6 runs of B(100; p), 10^8 trials (the goal: at most 200 ms), and the
// summary of a finished simulation at the largest n.

namespace {

Real6 Stored(Extended p) {
    return ExtendedToReal6(p);
}

}  // namespace

static void BM_Simulate1e6RunsOf100(benchmark::State& state) {
    for (auto _ : state) {
        TSimulation simulation(100, Stored(0.3_ext), 2026);
        simulation.Run(1'000'000);
        benchmark::DoNotOptimize(simulation.hits());
    }
    state.counters["trials/s"] =
        benchmark::Counter(1e8 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Simulate1e6RunsOf100)->Unit(benchmark::kMillisecond);

// 10^4 runs, what the window computes again when n or p changes.
static void BM_Simulate1e4RunsOf100(benchmark::State& state) {
    for (auto _ : state) {
        TSimulation simulation(100, Stored(0.3_ext), 2026);
        simulation.Run(10'000);
        benchmark::DoNotOptimize(simulation.hits());
    }
}
BENCHMARK(BM_Simulate1e4RunsOf100)->Unit(benchmark::kMillisecond);

static void BM_Summarize1000(benchmark::State& state) {
    const Real6 p = Stored(0.37_ext);
    TSimulation simulation(1000, p, 1);
    simulation.Run(1000);
    const TBinomial exact = Binomial(1000, p);
    for (auto _ : state)
        benchmark::DoNotOptimize(Summarize(simulation, exact));
}
BENCHMARK(BM_Summarize1000)->Unit(benchmark::kMicrosecond);
