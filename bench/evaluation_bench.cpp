#include <benchmark/benchmark.h>

#include "chart/chartinput.h"
#include "chart/evaluation.h"

// Everything the window shows for one chart: the table, the evaluation values and the
// three tests at the default level; and the same for the exporter's largest n.
static void BM_Evaluate(benchmark::State& state, const char* n, const char* p) {
    const TChartInput input = ReadChartInput(n, p, TInputUse::kValues);
    for (auto _ : state) {
        const TEvaluation e = Evaluate(*input.n, *input.p, *input.typedP);
        benchmark::DoNotOptimize(e);
        benchmark::DoNotOptimize(LeftSidedTest(e));
        benchmark::DoNotOptimize(RightSidedTest(e));
        benchmark::DoNotOptimize(TwoSidedTest(e));
    }
}
BENCHMARK_CAPTURE(BM_Evaluate, n100_p0_5, "100", "0.5");
BENCHMARK_CAPTURE(BM_Evaluate, n100_p0_7, "100", "0.7");
BENCHMARK_CAPTURE(BM_Evaluate, n1000_p0_5, "1000", "0.5");

// The evaluation alone, from the table the chart already has.
static void BM_EvaluateTable(benchmark::State& state) {
    const TChartInput input = ReadChartInput("100", "0.5");
    const TVerteilung table = BerechneVerteilung(100, *input.p);
    for (auto _ : state) {
        const TEvaluation e = Evaluate(100, *input.p, *input.typedP, table);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_EvaluateTable);
