// Prints hashes of what the core computes, so that builds for different processors can be
// compared by their output alone: every binomial table for n = 3 … 100 over a fixed set of
// 200 values of p, the evaluation values of each table, the logarithm and the exponential
// over the whole format, the texts of numbers both ways, and a fixed set of simulated runs
// with their summaries. A build whose arithmetic
// differs from another's in one bit of one result prints other hashes.
//
//   table_hash
//
// Output, one item a line: the number of tables, the hash of the tables (the six bytes of
// each entry 0 … n and of MaxWert, table after table), the hash of everything else but the
// simulations, and the hash of the simulations.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "chart/chartinput.h"
#include "chart/evaluation.h"
#include "chart/exactdecimal.h"
#include "chart/hypothesis.h"
#include "chart/inputrange.h"
#include "chart/probabilitytext.h"
#include "chart/random.h"
#include "chart/real6.h"
#include "chart/simulation.h"
#include "chart/valuetable.h"
#include "chart/verteilung.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"
#include "platform/runtime/extendedbits.h"
#include "platform/runtime/numtext.h"

namespace {

// FNV-1a, 64 bits: byte by byte, so the order of the bytes fed is the only thing that
// matters, not the target's byte order or word size.
class Hash {
public:
    void Byte(std::uint8_t b) {
        state_ ^= b;
        state_ *= 0x100000001B3u;
    }
    void Bytes(const std::uint8_t* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i)
            Byte(data[i]);
    }
    void Unsigned(std::uint64_t value) {  // little-endian, eight bytes
        for (int i = 0; i < 8; ++i)
            Byte(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Integer(std::int64_t value) { Unsigned(static_cast<std::uint64_t>(value)); }
    void Six(Real6 value) {
        const Real6::Bytes b = value.bytes();
        Bytes(b.data(), b.size());
    }
    void Ten(Extended value) {
        const ExtendedBits bits = UnpackExtended(value);
        Unsigned(bits.significand);
        Byte(static_cast<std::uint8_t>(bits.signAndExponent));
        Byte(static_cast<std::uint8_t>(bits.signAndExponent >> 8));
    }
    void Text(std::string_view text) {
        Unsigned(text.size());
        Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    }
    std::uint64_t Value() const { return state_; }

private:
    std::uint64_t state_ = 0xCBF29CE484222325u;
};

// SplitMix64: a generator defined by integer operations alone, the same on every target.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

private:
    std::uint64_t state_;
};

constexpr int kPCount = 200;
constexpr std::int32_t kLowestN = 3;
constexpr std::int32_t kHighestN = 100;

// Values of p as a class types them, read as the draw command reads them (with a comma):
// the usual ones, those at the ends of the range, and long texts whose last digits decide
// the rounding.
constexpr const char* kTypedP[] = {
    "0,5",      "0,3",       "0,01",        "0,0100001",
    "0,99",     "0,1",       "0,2",         "0,25",
    "0,4",      "0,6",       "0,7",         "0,75",
    "0,8",      "0,9",       "0,05",        "0,95",
    "0,02",     "0,98",      "0,999999",    "0,1666666667",
    "0,333333", "0,6666667", "0,123456789", "0,142857142857",
    " 0,35 ",   "5E-1",      "0,015",       "0,55555555555555555555",
    "0,999",    "0,011",
};

// The largest six-byte value below 1: 1 − 2^-40.
constexpr std::uint64_t kBelowOne = 0x7FFFFFFFFF80;

// The smallest six-byte value the program accepts as p, the first above the lower limit.
Real6 LowestP() {
    Real6 p = ExtendedToReal6(kLowestP);
    while (!IsPInRange(p))
        p = Real6::FromBits(p.Bits() + 0x100);  // the next fraction
    return p;
}

// The fixed set of p: the typed values, the two ends, then six-byte patterns drawn by the
// seeded generator over the exponents of the range (2^-7 to 1), each kept only where the
// program accepts it.
std::vector<Real6> FixedP() {
    SetDecimalSeparator(',');
    std::vector<Real6> ps;
    for (const char* text : kTypedP) {
        const TChartInput input = ReadChartInput("50", text);
        if (!input.Accepted()) {
            std::fprintf(stderr, "table_hash: the typed p \"%s\" is refused\n", text);
            std::exit(2);
        }
        ps.push_back(*input.p);
    }
    if (!IsPInRange(Real6::FromBits(kBelowOne))) {
        std::fprintf(stderr, "table_hash: 1 - 2^-40 is refused\n");
        std::exit(2);
    }
    ps.push_back(Real6::FromBits(kBelowOne));
    ps.push_back(LowestP());
    Generator random(18);
    while (ps.size() < kPCount) {
        const std::uint64_t r = random.Next();
        const std::uint64_t exponent = 122 + r % 7;                                // 2^-7 to 2^-1
        const std::uint64_t fraction = (r >> 8) & ((std::uint64_t{1} << 39) - 1);  // sign 0
        const Real6 p = Real6::FromBits(exponent | fraction << 8);
        if (IsPInRange(p))
            ps.push_back(p);
    }
    return ps;
}

void HashEvaluation(Hash& h, const TEvaluation& e) {
    for (std::int32_t k = 0; k <= e.n; ++k) {
        h.Ten(e.cdf[k]);
        h.Ten(e.sf[k]);
    }
    h.Ten(e.mu);
    h.Ten(e.sigma);
    h.Byte(e.laplace);
    for (const std::int32_t mode : e.Modes())
        h.Integer(mode);
    for (const TSigmaInterval& interval : e.sigmaIntervals) {
        h.Integer(interval.range ? interval.range->from : -1);
        h.Integer(interval.range ? interval.range->to : -1);
        h.Ten(interval.probability);
    }
    const auto region = [&h](const TRejectionRegion& r) {
        h.Integer(r.range ? r.range->from : -1);
        h.Integer(r.range ? r.range->to : -1);
        h.Ten(r.probability);
    };
    region(LeftSidedTest(e));
    region(RightSidedTest(e));
    const TTwoSidedTest two = TwoSidedTest(e);
    region(two.left);
    region(two.right);
    h.Ten(two.probability);
}

// f(x) or, where it raises one of the program's errors, the error's name.
template <typename F>
void HashOutcome(Hash& h, F f) {
    try {
        h.Ten(f());
    } catch (const std::exception& error) {
        h.Text(error.what());
    }
}

// Ln and Exp on patterns of the whole format and on the range the tables use, and the
// texts of numbers: written to ten digits and to n decimals, read back from those texts.
void HashFunctions(Hash& h) {
    Generator random(80);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t r = random.Next();
        const std::uint64_t s = random.Next();
        // Ln over every finite positive exponent, Exp over arguments up to 2^14, which
        // takes in both ends of its range, overflow and underflow.
        const Extended lnArgument =
            PackExtended({r | std::uint64_t{1} << 63, static_cast<std::uint16_t>(1 + s % 0x7FFE)});
        const Extended expArgument = PackExtended(
            {r | std::uint64_t{1} << 63,
             static_cast<std::uint16_t>((s >> 16 & 0x8000) | (kExtendedBias - 40 + (s >> 32) % 54))});
        HashOutcome(h, [&] { return Ln(lnArgument); });
        HashOutcome(h, [&] { return Exp(expArgument); });
        // Ln near 1 and Exp near 0, where the last bits are hardest to get right.
        const Extended nearOne =
            PackExtended({r | std::uint64_t{1} << 63, static_cast<std::uint16_t>(kExtendedBias - (s & 1))});
        HashOutcome(h, [&] { return Ln(nearOne); });
        HashOutcome(h, [&] { return Exp(Subtract(nearOne, 1)); });

        const std::string significant = FormatSignificant(expArgument, ',');
        h.Text(significant);
        HashOutcome(h, [&] { return StrToFloat(significant); });
        const std::string decimals = FormatDecimals(nearOne, 1 + i % kMaxDecimals, ',');
        h.Text(decimals);
        HashOutcome(h, [&] { return StrToFloat(decimals); });
        h.Text(FormatFixed2(nearOne));
    }
}

// The generator's first outputs for seeds at both ends and between, then simulations of
// n = 1 … 1000 over twelve p of the fixed set, each from its own seed: the counts of every k,
// the hits, the sums of squares, the summary's values and the share a two-sided test rejects.
void HashSimulations(Hash& h, const std::vector<Real6>& ps) {
    for (const std::uint64_t seed :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2026}, ~std::uint64_t{0}}) {
        TXoshiro256 generator(seed);
        for (int i = 0; i < 100; ++i)
            h.Unsigned(generator.Next());
    }
    constexpr std::int32_t kNs[] = {1, 7, 30, 100, 1000};
    std::uint64_t seed = 0x5EED;
    for (std::size_t i = 0; i < ps.size(); i += ps.size() / 12) {
        const Real6 p = ps[i];
        h.Unsigned(HitThreshold(p).limit);
        for (const std::int32_t n : kNs) {
            TSimulation simulation(n, p, SplitMix64(seed));
            simulation.Run(n == 1000 ? 200 : 2000);
            for (const std::uint64_t count : simulation.counts())
                h.Unsigned(count);
            h.Unsigned(simulation.hits());
            h.Unsigned(simulation.squaredHits());
            const TSimulationSummary s = Summarize(simulation, Binomial(n, p));
            for (const Extended r : s.relative)
                h.Ten(r);
            h.Ten(s.mean);
            h.Ten(s.sd);
            h.Ten(s.maxDeviation);
            h.Integer(s.maxDeviationAt);
            h.Ten(s.hitShare);
            const TRejectionShare share =
                RejectionShare(simulation, HypothesisTest(n, p, TTestSide::kTwoSided, 0.05_ext));
            h.Unsigned(share.rejected);
            h.Ten(share.share);
        }
    }
}

}  // namespace

int main() {
    Hash tables;
    Hash core;
    Hash simulations;
    int count = 0;
    const std::vector<Real6> ps = FixedP();
    for (const Real6 p : ps) {
        core.Six(p);
        // The decisions with a closed form are taken on p as typed; a p of the fixed set is
        // "typed" as the exact decimal of its six-byte value (a six-byte p in the program's
        // range has at most 46 decimals).
        const TDecimal typedP =
            *ReadDecimal(ExactDecimalText(Real6ToExtended(p), DecimalNotation::kFixed, 60), '.');
        for (std::int32_t n = kLowestN; n <= kHighestN; ++n) {
            const TVerteilung t = BerechneVerteilung(n, p);
            for (std::int32_t k = 0; k <= n; ++k)
                tables.Six(t.Verteilung[k]);
            tables.Six(t.MaxWert);
            ++count;

            HashEvaluation(core, Evaluate(n, p, typedP, t));
            core.Text(FormatValueTable(n, t, ';', ','));
        }
    }
    HashFunctions(core);
    HashSimulations(simulations, ps);

    std::printf("tables %d\n", count);
    std::printf("table hash %016" PRIx64 "\n", tables.Value());
    std::printf("core hash %016" PRIx64 "\n", core.Value());
    std::printf("simulation hash %016" PRIx64 "\n", simulations.Value());
    return 0;
}
