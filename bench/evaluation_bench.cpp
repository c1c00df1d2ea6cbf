#include <benchmark/benchmark.h>

#include "chart/evaluation.h"

// Everything the window shows for one chart: the table, the evaluation values and the
// three tests at the default level.
static void BM_Evaluate(benchmark::State& state, Extended p) {
    const Real6 stored = ExtendedToReal6(p);
    for (auto _ : state) {
        const TEvaluation e = Evaluate(100, stored);
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(LeftSidedTest(e));
        benchmark::DoNotOptimize(RightSidedTest(e));
        benchmark::DoNotOptimize(TwoSidedTest(e));
    }
}
BENCHMARK_CAPTURE(BM_Evaluate, n100_p0_5, 0.5_ext);
BENCHMARK_CAPTURE(BM_Evaluate, n100_p0_7, 0.7_ext);

// The evaluation alone, from the table the chart already has.
static void BM_EvaluateTable(benchmark::State& state) {
    const Real6 p = ExtendedToReal6(0.5_ext);
    const TVerteilung table = BerechneVerteilung(100, p);
    for (auto _ : state) {
        const TEvaluation e = Evaluate(100, p, table);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EvaluateTable);
