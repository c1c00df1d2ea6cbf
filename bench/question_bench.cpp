#include <benchmark/benchmark.h>

#include "chart/exacttail.h"
#include "chart/hypothesis.h"
#include "chart/inverse.h"
#include "platform/runtime/convert.h"

// The answers of the test and of the inverse questions at the largest n a question may ask
// about, and the operating characteristic the window draws.

namespace {

Real6 Stored(Extended p) {
    return ExtendedToReal6(p);
}

}  // namespace

static void BM_Binomial1000(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Binomial(1000, Stored(0.37_ext)));
}
BENCHMARK(BM_Binomial1000)->Unit(benchmark::kMicrosecond);

// The table from its other end, where (1 − p)^1000 lies below the extended range.
static void BM_Binomial1000FromOtherEnd(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Binomial(1000, Stored(0.99999_ext)));
}
BENCHMARK(BM_Binomial1000FromOtherEnd)->Unit(benchmark::kMicrosecond);

// A two-sided test with β for p₁: two tables.
static void BM_TestWithBeta1000(benchmark::State& state) {
    for (auto _ : state) {
        const THypothesisTest test = HypothesisTest(1000, Stored(0.5_ext), TTestSide::kTwoSided, 0.05_ext);
        benchmark::DoNotOptimize(ErrorOfSecondKind(test, Stored(0.45_ext)));
    }
}
BENCHMARK(BM_TestWithBeta1000)->Unit(benchmark::kMicrosecond);

// 201 samples at n = 200.
static void BM_OperatingCharacteristic200(benchmark::State& state) {
    const THypothesisTest test = HypothesisTest(200, Stored(0.5_ext), TTestSide::kRight, 0.05_ext);
    for (auto _ : state)
        benchmark::DoNotOptimize(OperatingCharacteristic(test));
}
BENCHMARK(BM_OperatingCharacteristic200)->Unit(benchmark::kMicrosecond);

// The search through n up to 1000: p = 0,0023 needs n near 1000 for P(X ≥ 1) ≥ 0,9, and
// no n does for P(X ≥ 5) ≥ 0,99, the most tables a search forms.
static void BM_SmallestN(benchmark::State& state, std::int32_t k, Extended q) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallestN(TCondition::kAtLeastReaches, k, Stored(0.0023_ext), q));
}
BENCHMARK_CAPTURE(BM_SmallestN, near1000, 1, 0.9_ext)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SmallestN, none, 5, 0.99_ext)->Unit(benchmark::kMicrosecond);

static void BM_Quantile1000(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallestKWithCdfAtLeast(1000, Stored(0.37_ext), 0.9_ext));
}
BENCHMARK(BM_Quantile1000)->Unit(benchmark::kMicrosecond);

// p at n = 1000 to the most decimals a question may ask for.
static void BM_PForCondition1000(benchmark::State& state, std::int32_t decimals) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PForCondition(TCondition::kAtLeastReaches, 1000, 400, 0.9_ext, decimals));
}
BENCHMARK_CAPTURE(BM_PForCondition1000, d4, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PForCondition1000, d6, kMaxPDecimals)->Unit(benchmark::kMicrosecond);

// The exact path alone: a tail of B(1000, p) summed in whole numbers against q, for p of two
// and of six decimals (numbers of about 2000 and 6000 digits).
static void BM_ExactTail1000(benchmark::State& state, const char* p) {
    const TDecimal typed = *ReadDecimal(p, '.');
    const TDecimal q = *ReadDecimal("0.5", '.');
    for (auto _ : state)
        benchmark::DoNotOptimize(ExactSumOrder(1000, typed, 400, 1000, q));
}
BENCHMARK_CAPTURE(BM_ExactTail1000, p2, "0.37")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExactTail1000, p6, "0.370001")->Unit(benchmark::kMicrosecond);

// Questions whose answer lies on an exact tie, so the exact path decides it: P(X ≥ 500) of
// B(999; 0,5) is ½, and F(49) of B(99; 0,5) is ½; a q next to 1 at n = 1000.
static void BM_SmallestNTie(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallestN(TCondition::kAtLeastReaches, 500, Stored(0.5_ext), 0.5_ext));
}
BENCHMARK(BM_SmallestNTie)->Unit(benchmark::kMicrosecond);

static void BM_QuantileNear1(benchmark::State& state) {
    const Extended q = ValueOfFloatText(ReadFloatText("0.999999999999", '.')).value;
    for (auto _ : state)
        benchmark::DoNotOptimize(SmallestKWithCdfAtLeast(1000, Stored(0.5_ext), q));
}
BENCHMARK(BM_QuantileNear1)->Unit(benchmark::kMicrosecond);

// A test at n = 1000 whose level the regions' ends do not reach: the table decides alone.
static void BM_Test1000(benchmark::State& state) {
    const TBinomial null = Binomial(1000, Stored(0.5_ext));
    for (auto _ : state)
        benchmark::DoNotOptimize(HypothesisTest(null, TTestSide::kTwoSided, 0.05_ext));
}
BENCHMARK(BM_Test1000)->Unit(benchmark::kMicrosecond);
