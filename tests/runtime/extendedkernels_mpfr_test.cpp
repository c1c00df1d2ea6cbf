// The kernels against MPFR: random inputs from the ranges the program uses and from the
// whole format, and hard cases whose exact result lies extremely close to a midpoint.
// STABPLOT_KERNEL_TEST_COUNT sets the number of random inputs per function (default 10^7).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/extendedkernels.h"
#include "tests/runtime/extendedkernels_reference.h"

using extended_kernels::X87Value;

namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

long RandomCount() {
    const char* text = std::getenv("STABPLOT_KERNEL_TEST_COUNT");
    return text != nullptr ? std::atol(text) : 10'000'000;
}

bool Same(X87Value a, X87Value b) {
    return a.significand == b.significand && a.signAndExponent == b.signAndExponent;
}

std::string Hex(X87Value v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", v.signAndExponent,
                  static_cast<unsigned long long>(v.significand));
    return text;
}

X87Value Value(std::uint64_t significand, int biased, bool negative = false) {
    return {significand, static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0))};
}

// A denormal with a random number of leading zeros, or the smallest binade.
X87Value RandomTiny(std::mt19937_64& random) {
    std::uint64_t s = random() >> (random() % 64);
    if (s == 0)
        s = 1;
    return Value(s, s >= kTop ? 1 : 0);
}

// x > 0: [2^-20, 2^10] as the program uses it; 1 + d and 1 - d for d from 2^-64 to 2^-1;
// the whole normal range; the denormals.
X87Value RandomLogInput(std::mt19937_64& random, long i) {
    switch (i % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Value(random() | kTop, 16383 - 20 + static_cast<int>(random() % 30));
        case 4:
        case 5: {
            std::uint64_t d = random() >> (1 + random() % 63);
            return random() & 1 ? Value(kTop + d, 16383) : Value(-(d | 1), 16382);
        }
        case 6:
        case 7:
        case 8:
            return Value(random() | kTop, 1 + static_cast<int>(random() % 32766));
        default:
            return RandomTiny(random);
    }
}

// |f| <= 1/2: [2^-12, 1/2) as the program's exponentials mostly need; the steps j/128 of
// the table and their midpoints, to the last bit; small f down to the tiny range; and
// every exponent with denormals.
X87Value RandomExpInput(std::mt19937_64& random, long i) {
    bool negative = random() & 1;
    switch (i % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            return Value(random() | kTop, 16383 - 12 + static_cast<int>(random() % 11), negative);
        case 4: {
            // (k / 256) * 2^63 * 2^-? : the significand of k/256 for k < 128, a few ulp off.
            std::uint64_t k = 1 + random() % 127;
            int lz = __builtin_clzll(k);
            std::uint64_t s = (k << lz) + (random() % 9) - 4;
            if (s < kTop)
                s = kTop;
            return Value(s, 16383 - 8 + (63 - lz), negative);
        }
        case 5:
        case 6:
            return Value(random() | kTop, 16383 - 12 - static_cast<int>(random() % 120), negative);
        case 7:
        case 8:
            return Value(random() | kTop, 2 + static_cast<int>(random() % 16380), negative);
        default: {
            X87Value f = RandomTiny(random);
            f.signAndExponent |= negative ? 0x8000 : 0;
            return f;
        }
    }
}

// CORE-MATH's list of the hardest log2 inputs in [1/2, 1) (published data: at least 54
// equal bits after the round bit), as 0x1.<16 hex digits>p-1.
const char* const kLog2WorstCases[] = {
    "004af909fc987592", "0154815482cdb7da", "00951edc0a7ffcae", "002b9abaa8f9f1c8", "005b4612251041b4",
    "00f47352e23067f4", "00b20c6b1d09d34e", "00199e64b10be696", "0193f075f2b24b20", "010f9c1038ec7d0a",
    "0268906263b2b1c6", "024e3286dcc35bdc", "02ee89b3f36db680", "021b91f00a0fe73c", "01fb3bad0048c084",
    "02ae3c4719e099c4", "02f0bcb8d8edfb86", "02de1fcc124ef362", "01e30d38b065d82c", "04bd0047e909e45c",
    "04cb622334ba388e", "03911eb28e83c8f0", "0397d481f12ea3f4", "037dc500a279dda4", "051b16bd2b39ae82",
    "060a2ba6f1fd720c", "05b4a4a105f318be", "061172bdd4bde7c6", "05d1a97edce7182e", "0774e452a37db674",
    "0783b2298f6a7574", "06aa4d1634efccba", "07719bd1b2e647c4", "0765299e343f756e", "071642243eb59d6c",
    "06bace7f3942e120", "09d7bc6c1520eb2c", "08ecc5e891dbc842", "09f2005fa4918328", "0a0ce5c484a4930a",
    "0a3b559a874d7ca4", "0a366a35ae228650", "0adf7c7d0f3e7b30", "0bc1579e50008a5c", "0c25ce3b053889da",
    "0cc58c2b0109ed02", "0cbfa10c4bc4ad54", "0bfbac721ef50e42", "0d4a1cccb21ff9e0", "0de40cb63031120a",
    "0f4d123b78295684", "0f9c89454a2a1bbe", "0f54da146a62cffc", "1075fa585e5022cc", "0fbcbb16eedc9f16",
    "0f3f068e1b86040a", "106951d36af3acb6", "116d48558d33d246", "1132c7335e3eb530", "11aa57b110a4e7e6",
    "1207dc6182fd3018", "1229138464a8fa38", "12371fbdbc8cf772", "11ad13cd81eb3bd2", "117f436af45de8c2",
    "1122e1d58fb99698", "11f720aa4bd0a78c", "137ec6d4d2765278", "1277514bf48bdc6c", "12e248ef0f6b3cb8",
    "1345f1be3eb29b0a", "12a7fb60e8be460a", "1259a1c3347b2bc6", "1246168815acf964", "12eb971c06f851ac",
    "1261228b41ad8478", "1313ff9b6b0f8fb4", "144c1cc1003c43e6", "14598c62848ce032", "13fe64fcbecb2570",
    "156b2d297a315ce4",
};

// Denominators q < 2^64 of convergents of ln 4 whose numerator is odd: q ln 2 lies within
// 10^-7 ... 10^-19 of a half-integer. Odd multiples F of them give 2^f - 1 ~ f ln 2 right
// next to a midpoint, for f = F * 2^-16445 (the denormal grid) and, with F in
// [2^63 / ln 2, 2^64), for small normal f whose next term f ln 2 / 2 is too small to move
// it away.
const std::uint64_t kNearHalfIntegers[] = {
    0x187300,       0x5bc131,         0x18777c4,         0x2b32e57,         0x6edd472,
    0x108ed73b,     0x11106feb5,      0x13bc5aff4,       0x8222bbbef,       0x4b80564a10,
    0x30b69e2186d,  0x3f60d10b28c,    0xaf784037d85,     0x19e51517ad96,    0x28d2a62bdda7,
    0xbd2fadc72432, 0x3886c46779f7ab, 0x295a391892b16d4, 0xdde3d5cee84b1ce,
};

std::vector<X87Value> HardExpInputs() {
    std::vector<X87Value> inputs;
    for (std::uint64_t q : kNearHalfIntegers) {
        for (std::uint64_t m = 1; m < 64; m += 2) {
            if (q > ~std::uint64_t{0} / m)
                break;
            std::uint64_t s = q * m;
            inputs.push_back(Value(s, s >= kTop ? 1 : 0));  // on the denormal grid
            inputs.push_back(Value(s, s >= kTop ? 1 : 0, true));
            // In the normal range where F ln 2 >= 2^63, so that the result's grid is that of
            // the integers in units of F ln 2.
            if (s >= 0xB8AA3B295C17F0BC) {
                for (int biased : {2, 3, 100, 8000, 16383 - 200, 16383 - 130})
                    inputs.push_back(Value(s, biased, m & 2));
            }
        }
    }
    return inputs;
}

struct Tally {
    long inputs = 0;
    long differences = 0;
    long accurateChecked = 0;
    long fastDeclined = 0;
};

void Report(const char* name, const Tally& t, std::chrono::steady_clock::duration time) {
    std::printf(
        "%s: %ld inputs, %ld differences from MPFR; accurate path alone on %ld of them; "
        "fast path declined %ld; %.1f s\n",
        name, t.inputs, t.differences, t.accurateChecked, t.fastDeclined,
        std::chrono::duration<double>(time).count());
}

// Checks the kernel on x, and on every 100th input its accurate path alone as well.
template <typename Kernel, typename Fast, typename Accurate, typename Reference>
void Check(X87Value x, Tally& t, bool alsoAccurate, Kernel kernel, Fast fast, Accurate accurate,
           Reference reference) {
    X87Value expected = reference(x);
    X87Value got = kernel(x);
    ++t.inputs;
    X87Value ignored;
    if (!fast(x, ignored))
        ++t.fastDeclined;
    if (!Same(got, expected)) {
        if (++t.differences <= 10)
            ADD_FAILURE() << "input " << Hex(x) << ": " << Hex(got) << ", MPFR " << Hex(expected);
    }
    if (alsoAccurate) {
        ++t.accurateChecked;
        X87Value slow = accurate(x);
        if (!Same(slow, expected) && ++t.differences <= 10)
            ADD_FAILURE() << "input " << Hex(x) << " (accurate path): " << Hex(slow) << ", MPFR "
                          << Hex(expected);
    }
}

}  // namespace

TEST(ExtendedKernelsAgainstMpfr, Log2) {
    auto start = std::chrono::steady_clock::now();
    Tally t;
    std::mt19937_64 random(1);
    const long count = RandomCount();
    for (long i = 0; i < count; ++i)
        Check(RandomLogInput(random, i), t, i % 100 == 0, extended_kernels::Log2,
              extended_kernels::detail::Log2Fast, extended_kernels::detail::Log2Accurate,
              kernel_reference::Log2);
    long hardDeclined = t.fastDeclined;
    for (const char* digits : kLog2WorstCases) {
        std::uint64_t fraction = std::strtoull(digits, nullptr, 16);
        Check(Value(kTop | (fraction >> 1), 16382), t, true, extended_kernels::Log2,
              extended_kernels::detail::Log2Fast, extended_kernels::detail::Log2Accurate,
              kernel_reference::Log2);
    }
    hardDeclined = t.fastDeclined - hardDeclined;
    Report("log2", t, std::chrono::steady_clock::now() - start);
    std::printf("log2: the fast path declined %ld of the %zu published worst cases\n", hardDeclined,
                std::size(kLog2WorstCases));
    EXPECT_EQ(t.differences, 0);
    EXPECT_GT(hardDeclined, 0);
}

TEST(ExtendedKernelsAgainstMpfr, LnOf) {
    auto start = std::chrono::steady_clock::now();
    Tally t;
    std::mt19937_64 random(2);
    const long count = RandomCount();
    for (long i = 0; i < count; ++i)
        Check(RandomLogInput(random, i), t, i % 100 == 0, extended_kernels::LnOf,
              extended_kernels::detail::LnOfFast, extended_kernels::detail::LnOfAccurate,
              kernel_reference::LnOf);
    for (const char* digits : kLog2WorstCases) {
        std::uint64_t fraction = std::strtoull(digits, nullptr, 16);
        Check(Value(kTop | (fraction >> 1), 16382), t, true, extended_kernels::LnOf,
              extended_kernels::detail::LnOfFast, extended_kernels::detail::LnOfAccurate,
              kernel_reference::LnOf);
    }
    for (int e = -16445; e <= 16383; ++e) {  // every power of two: exact products, some ties
        X87Value x = e >= -16382 ? Value(kTop, e + 16383) : Value(std::uint64_t{1} << (e + 16445), 0);
        Check(x, t, true, extended_kernels::LnOf, extended_kernels::detail::LnOfFast,
              extended_kernels::detail::LnOfAccurate, kernel_reference::LnOf);
    }
    Report("LnOf", t, std::chrono::steady_clock::now() - start);
    EXPECT_EQ(t.differences, 0);
}

TEST(ExtendedKernelsAgainstMpfr, Exp2Minus1) {
    auto start = std::chrono::steady_clock::now();
    Tally t;
    std::mt19937_64 random(3);
    const long count = RandomCount();
    for (long i = 0; i < count; ++i)
        Check(RandomExpInput(random, i), t, i % 100 == 0, extended_kernels::Exp2Minus1,
              extended_kernels::detail::Exp2Minus1Fast, extended_kernels::detail::Exp2Minus1Accurate,
              kernel_reference::Exp2Minus1);
    long hardDeclined = t.fastDeclined;
    std::vector<X87Value> hard = HardExpInputs();
    for (X87Value f : hard)
        Check(f, t, true, extended_kernels::Exp2Minus1, extended_kernels::detail::Exp2Minus1Fast,
              extended_kernels::detail::Exp2Minus1Accurate, kernel_reference::Exp2Minus1);
    for (bool negative : {false, true})
        Check(Value(kTop, 16382, negative), t, true, extended_kernels::Exp2Minus1,
              extended_kernels::detail::Exp2Minus1Fast, extended_kernels::detail::Exp2Minus1Accurate,
              kernel_reference::Exp2Minus1);
    hardDeclined = t.fastDeclined - hardDeclined;
    Report("Exp2Minus1", t, std::chrono::steady_clock::now() - start);
    std::printf("Exp2Minus1: the fast path declined %ld of %zu constructed hard cases\n", hardDeclined,
                hard.size());
    EXPECT_EQ(t.differences, 0);
    EXPECT_GT(hardDeclined, 0);
}
