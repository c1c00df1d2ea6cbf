/*
 * Times the extended kernels Log2, LnOf and Exp2Minus1, and their accurate paths, on fixed
 * pseudo-random inputs. Each input is a 64-bit significand with a sign-and-exponent field, and
 * each call takes the next of 4096 inputs in turn.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/runtime/extendedkernels.h"

using extended_kernels::X87Value;

namespace {

// The explicit integer bit, set on every significand so each input is normal.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

// 4096 inputs in the ranges the program uses, cycled so that the branch predictor cannot
// learn one input.
std::vector<X87Value> LogInputs() {
    std::mt19937_64 random(1);
    std::vector<X87Value> inputs;
    for (int i = 0; i < 4096; ++i)
        inputs.push_back({random() | kTop, static_cast<std::uint16_t>(16383 - 20 + random() % 30)});
    return inputs;
}

std::vector<X87Value> ExpInputs() {
    std::mt19937_64 random(2);
    std::vector<X87Value> inputs;
    for (int i = 0; i < 4096; ++i)
        inputs.push_back({random() | kTop, static_cast<std::uint16_t>((16383 - 12 + random() % 11) |
                                                                      (random() & 1 ? 0x8000 : 0))});
    return inputs;
}

void Run(benchmark::State& state, X87Value (*kernel)(X87Value), const std::vector<X87Value>& inputs) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kernel(inputs[i]));
        // Wrapping by & 4095 needs exactly 4096 inputs.
        i = (i + 1) & 4095;
    }
}

}  // namespace

static void BM_Log2(benchmark::State& state) {
    Run(state, extended_kernels::Log2, LogInputs());
}
BENCHMARK(BM_Log2);

static void BM_LnOf(benchmark::State& state) {
    Run(state, extended_kernels::LnOf, LogInputs());
}
BENCHMARK(BM_LnOf);

static void BM_Exp2Minus1(benchmark::State& state) {
    Run(state, extended_kernels::Exp2Minus1, ExpInputs());
}
BENCHMARK(BM_Exp2Minus1);

// The accurate paths alone, which the kernels take on about one input in 2^40.
static void BM_Log2Accurate(benchmark::State& state) {
    Run(state, extended_kernels::detail::Log2Accurate, LogInputs());
}
BENCHMARK(BM_Log2Accurate);

static void BM_Exp2Minus1Accurate(benchmark::State& state) {
    Run(state, extended_kernels::detail::Exp2Minus1Accurate, ExpInputs());
}
BENCHMARK(BM_Exp2Minus1Accurate);
