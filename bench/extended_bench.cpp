// The software extended type: each operation alone, Ln and Exp, and the table for n = 100.
// On x86 the table is also computed by a copy of the x87 code that the type replaced, as
// the figure to compare with.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>

#include "chart/real6.h"
#include "chart/verteilung.h"
#include "platform/runtime/extended.h"

namespace {

// 256 operands of moderate size, so that no operation meets a special case.
std::array<Extended, 256> Operands(std::uint64_t seed, int exponentSpread) {
    // The top significand bit is forced on, so every value is normal. The exponent field is drawn
    // from 16383 − spread/2 to 16383 + spread/2 with the sign clear: a spread of 20 gives positive
    // values from 2^−10 to under 2^11. A fixed seed gives the same operands on each run.
    std::mt19937_64 random(seed);
    std::array<Extended, 256> values;
    for (Extended& v : values)
        v = Extended::FromBits(random() | std::uint64_t{1} << 63,
                               static_cast<std::uint16_t>(16383 - exponentSpread / 2 +
                                                          static_cast<int>(random() % (exponentSpread + 1))));
    return values;
}

template <typename Operation>
void RunBinary(benchmark::State& state, Operation operation) {
    // Seeds 1 and 2 give two different arrays, so each pair holds two unrelated values.
    const auto a = Operands(1, 20);
    const auto b = Operands(2, 20);
    std::size_t i = 0;
    for (auto _ : state) {
        // i & 255 walks the 256 operands in turn without a division.
        benchmark::DoNotOptimize(operation(a[i & 255], b[i & 255]));
        ++i;
    }
}

void BM_Add(benchmark::State& state) {
    RunBinary(state, [](Extended x, Extended y) { return Add(x, y); });
}
void BM_Subtract(benchmark::State& state) {
    RunBinary(state, [](Extended x, Extended y) { return Subtract(x, y); });
}
void BM_Multiply(benchmark::State& state) {
    RunBinary(state, [](Extended x, Extended y) { return Multiply(x, y); });
}
void BM_Divide(benchmark::State& state) {
    RunBinary(state, [](Extended x, Extended y) { return Divide(x, y); });
}
void BM_Compare(benchmark::State& state) {
    RunBinary(state, [](Extended x, Extended y) { return x < y; });
}
BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);

template <typename Operation>
void RunUnary(benchmark::State& state, const std::array<Extended, 256>& a, Operation operation) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(a[i & 255]));
        ++i;
    }
}

void BM_Sqrt(benchmark::State& state) {
    RunUnary(state, Operands(3, 20), Sqrt);
}
void BM_Round(benchmark::State& state) {
    // A spread of 40 reaches from 2^−20 to near 2^21, so Round gives both zeros and large whole
    // numbers.
    RunUnary(state, Operands(3, 40), Round);
}
void BM_ToDouble(benchmark::State& state) {
    RunUnary(state, Operands(3, 40), [](Extended x) { return static_cast<double>(x); });
}
void BM_FromInt32(benchmark::State& state) {
    std::int32_t k = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Extended(k));
        k = k * 1664525 + 1013904223;
    }
}
// The program's inputs: Ln of 1 − p, Exp of n × Ln(1 − p).
void BM_Ln(benchmark::State& state) {
    // A spread of 8 keeps the arguments positive, between 2^−4 and 2^5.
    RunUnary(state, Operands(4, 8), Ln);
}
void BM_Exp(benchmark::State& state) {
    auto a = Operands(5, 12);
    // Negated, the arguments lie between about −128 and −2^−6. They are below zero, as n × Ln(1 −
    // p) is for 0 < p < 1.
    for (Extended& x : a)
        x = -x;
    RunUnary(state, a, Exp);
}
BENCHMARK(BM_Sqrt);
BENCHMARK(BM_Round);
BENCHMARK(BM_ToDouble);
BENCHMARK(BM_FromInt32);
BENCHMARK(BM_Ln);
BENCHMARK(BM_Exp);

void BM_TableSoftware(benchmark::State& state, double p) {
    // The rounding to the six-byte real is done once, outside the timed loop.
    const Real6 stored = ExtendedToReal6(p);
    for (auto _ : state) {
        TVerteilung t = BerechneVerteilung(100, stored);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK_CAPTURE(BM_TableSoftware, n100_p0_5, 0.5);
BENCHMARK_CAPTURE(BM_TableSoftware, n100_p0_7, 0.7);

}  // namespace

#if defined(__x86_64__)

// The table as the program computed it before, on the x87 unit in long double: the power
// by FYL2X and the F2XM1/FSCALE sequence, the ratios with the unit's operators, the
// recurrence by the integer product of the six-byte real and the unpacked extended ratio.
// The errors are left out; the benchmark's inputs raise none.
namespace x87_reference {

using X87 = long double;

// The x87 80-bit value as laid out in memory on x86-64: the 64-bit significand with its explicit
// top bit in bytes 0 to 7, then the sign and 15-bit exponent in bytes 8 and 9.
struct Bits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};
Bits Unpack(const X87& v) {
    Bits b;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&b.signAndExponent, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
    return b;
}
X87 Pack(Bits b) {
    X87 v = 0;
    std::memcpy(&v, &b.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &b.signAndExponent, 2);
    return v;
}

X87 Ln(X87 x) {
    X87 r;
    // fldln2 pushes ln 2 and fxch puts x back on top. fyl2x then yields st(1) × log2 st(0) = ln x.
    __asm__("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "=t"(r) : "0"(x));
    return r;
}
X87 Exp(X87 x) {
    X87 r;
    // y = x × log2 e is split into i = frndint(y) and f = y − i. F2XM1 gives 2^f − 1, the added 1
    // makes 2^f, FSCALE multiplies by 2^i, and the last pop drops i.
    __asm__(
        "fldl2e\n\tfmulp\n\tfld %%st(0)\n\tfrndint\n\tfxch %%st(1)\n\tfsub %%st(1), %%st\n\t"
        "f2xm1\n\tfld1\n\tfaddp\n\tfscale\n\tfstp %%st(1)"
        : "=t"(r)
        : "0"(x));
    return r;
}

X87 Widen(Real6 value) {
    if (value.IsZero())
        return 0;
    const std::uint64_t bits = value.Bits();
    const std::uint16_t sign = (bits >> 47) ? 0x8000 : 0;
    // The exponent is rebiased from 129 to 16383. The 39 stored fraction bits gain their leading
    // bit at bit 39 and move up to bit 63.
    const auto exponent = static_cast<std::uint16_t>(value.Exponent() + (16383 - 129));
    const std::uint64_t significand =
        (std::uint64_t{1} << 39) | ((bits >> 8) & ((std::uint64_t{1} << 39) - 1));
    return Pack({significand << 24, static_cast<std::uint16_t>(sign | exponent)});
}
Real6 Narrow(bool negative, int exponent, std::uint64_t significand) {
    // Keeps the top 40 of 64 bits and adds the first dropped bit, so halves round up in magnitude.
    std::uint64_t m40 = (significand >> 24) + ((significand >> 23) & 1);
    // A carry out of 40 bits renormalizes to 2^39, one exponent higher.
    if (m40 == (std::uint64_t{1} << 40)) {
        m40 = std::uint64_t{1} << 39;
        ++exponent;
    }
    const int e = exponent + 129;
    // Too small for the exponent byte, so the result is zero.
    if (e <= 0)
        return Real6();
    const std::uint64_t stored = (negative ? std::uint64_t{1} << 39 : 0) | (m40 - (std::uint64_t{1} << 39));
    return Real6::FromBits(static_cast<std::uint64_t>(e) | stored << 8);
}
Real6 ToReal6(X87 value) {
    const Bits b = Unpack(value);
    const int biased = b.signAndExponent & 0x7FFF;
    if (b.significand == 0 || biased == 0)
        return Real6();
    return Narrow((b.signAndExponent & 0x8000) != 0, biased - 16383, b.significand);
}
Real6 MultiplyToReal6(Real6 a, X87 factor) {
    __extension__ typedef unsigned __int128 U128;
    const Bits b = Unpack(factor);
    if (a.IsZero())
        return Real6();
    const std::uint64_t ma = (std::uint64_t{1} << 39) | ((a.Bits() >> 8) & ((std::uint64_t{1} << 39) - 1));
    const int ea = a.Exponent() - 129 - 39;
    // ma lies in [2^39, 2^40) and the factor's significand in [2^63, 2^64), so the product has 103
    // or 104 bits. shift is 39 or 40, so m keeps the top 64 bits with the leading bit at 63. The
    // rest rounds to nearest even.
    const U128 product = static_cast<U128>(ma) * b.significand;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    int shift = 39 + static_cast<int>(high >> 39);
    std::uint64_t m = high << (64 - shift) | low >> shift;
    const std::uint64_t rest = low & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    m += static_cast<std::uint64_t>((rest > half) | ((rest == half) & (m & 1)));
    // m wraps to zero only when rounding carried out of 64 bits. The value is then 2^63, one place
    // higher.
    if (m == 0) {
        m = std::uint64_t{1} << 63;
        ++shift;
    }
    // The product × 2^(ea + eb − 63) equals m × 2^(shift + ea + eb − 63). Narrow reads m with its
    // point after bit 63, hence the + 63, and then rounds the 64 bits to 40.
    const int exponent = ea + ((b.signAndExponent & 0x7FFF) - 16383 - 63) + shift + 63;
    return Narrow(((a.Bits() >> 47) != 0) != ((b.signAndExponent & 0x8000) != 0), exponent, m);
}

TVerteilung BerechneVerteilung(std::int32_t n, Real6 p) {
    TVerteilung t;
    const X87 pe = Widen(p);
    // 1 − p is rounded to a six-byte real before the power, while the ratios use the unrounded
    // extended p.
    const Real6 x = ToReal6(1 - pe);
    X87 head = Exp(static_cast<X87>(n) * Ln(Widen(x)));
    t.Verteilung[0] = ToReal6(head);
    // A head below 2^−128 rounds to zero. For p = 0,7, 0,3^100 ≈ 5 × 10^−53, so products stay in
    // extended until an entry becomes nonzero. For p = 0,5, 0,5^100 ≈ 7,9 × 10^−31 is in range
    // from the start.
    bool inExtended = t.Verteilung[0].IsZero();
    std::array<X87, TVerteilung::kCapacity> ratio;
    for (std::int32_t k = 1; k <= n; ++k) {
        const X87 u = static_cast<X87>(n - k + 1) / static_cast<X87>(k);
        // ratio[k] = p (n − k + 1) / (k (1 − p)) is the step from entry k − 1 to k. Index 0 is
        // unused, and n must stay below kCapacity.
        ratio[k] = pe * u / (1 - pe);
    }
    Real6 previous = t.Verteilung[0];
    Real6 maxWert = previous;
    std::int64_t maxKey = maxWert.OrderKey();
    for (std::int32_t k = 1; k <= n; ++k) {
        Real6 entry;
        if (inExtended) {
            head = head * ratio[k];
            entry = ToReal6(head);
            inExtended = entry.IsZero();
        } else {
            // Once in range, each entry is the previous stored entry times the ratio, rounded as
            // MultiplyToReal6 does.
            entry = MultiplyToReal6(previous, ratio[k]);
        }
        t.Verteilung[k] = entry;
        // Strict >, so the first of equal maxima is kept.
        if (entry.OrderKey() > maxKey) {
            maxWert = entry;
            maxKey = entry.OrderKey();
        }
        previous = entry;
    }
    t.MaxWert = maxWert;
    return t;
}

}  // namespace x87_reference

namespace {

void BM_TableX87(benchmark::State& state, double p) {
    const Real6 stored = ExtendedToReal6(p);
    // The copy must compute the same table, or the comparison says nothing.
    const TVerteilung expected = BerechneVerteilung(100, stored);
    const TVerteilung copy = x87_reference::BerechneVerteilung(100, stored);
    for (int k = 0; k <= 100; ++k)
        if (!(copy.Verteilung[k].bytes() == expected.Verteilung[k].bytes()))
            state.SkipWithError("the x87 copy gives another table");
    for (auto _ : state) {
        TVerteilung t = x87_reference::BerechneVerteilung(100, stored);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK_CAPTURE(BM_TableX87, n100_p0_5, 0.5);
BENCHMARK_CAPTURE(BM_TableX87, n100_p0_7, 0.7);

}  // namespace

#endif
