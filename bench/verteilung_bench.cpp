#include <benchmark/benchmark.h>

#include "chart/verteilung.h"

static void BM_BerechneVerteilung(benchmark::State& state, Extended p) {
    const Real6 stored = ExtendedToReal6(p);
    for (auto _ : state) {
        TVerteilung t = BerechneVerteilung(100, stored);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK_CAPTURE(BM_BerechneVerteilung, n100_p0_5, 0.5_ext);
BENCHMARK_CAPTURE(BM_BerechneVerteilung, n100_p0_7, 0.7_ext);

// The power alone, the one step whose cost does not grow with n.
static void BM_Potenz(benchmark::State& state) {
    const Real6 x = ExtendedToReal6(0.5_ext);
    for (auto _ : state)
        benchmark::DoNotOptimize(Potenz(x, 100));
}
BENCHMARK(BM_Potenz);
