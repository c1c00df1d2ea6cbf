// How often the x87's own FYL2X (with st1 = L) and F2XM1 differ from the correctly rounded
// kernels: a figure for the record, not a failure. Only on x86, where the unit exists.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/runtime/extendedkernels.h"

#if defined(__x86_64__)

using extended_kernels::X87Value;

namespace {

long double ToLongDouble(X87Value v) {
    long double d = 0;
    std::memcpy(&d, &v.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&d) + 8, &v.signAndExponent, 2);
    return d;
}

X87Value FromLongDouble(long double d) {
    X87Value v;
    std::memcpy(&v.significand, &d, 8);
    std::memcpy(&v.signAndExponent, reinterpret_cast<const unsigned char*>(&d) + 8, 2);
    return v;
}

// The unit's control word here is the default one: 64-bit significand, round to nearest.
long double Fyl2x(long double y, long double x) {
    long double r;
    __asm__("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}

long double F2xm1(long double f) {
    long double r;
    __asm__("f2xm1" : "=t"(r) : "0"(f));
    return r;
}

bool Same(X87Value a, X87Value b) {
    return a.significand == b.significand && a.signAndExponent == b.signAndExponent;
}

}  // namespace

TEST(ExtendedKernelsAgainstTheX87, HowOftenTheUnitIsNotCorrectlyRounded) {
    const long double l = ToLongDouble({0xB17217F7D1CF79AC, 0x3FFE});
    constexpr long kCount = 1'000'000;
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    std::mt19937_64 random(87);
    long lnDifferences = 0, nearOneDifferences = 0, expDifferences = 0;
    for (long i = 0; i < kCount; ++i) {
        // x in [2^-20, 2^10], the program's range; x in (1 - 2^-8, 1 + 2^-8).
        X87Value x{random() | kTop, static_cast<std::uint16_t>(16383 - 20 + random() % 30)};
        if (!Same(FromLongDouble(Fyl2x(l, ToLongDouble(x))), extended_kernels::LnOf(x)))
            ++lnDifferences;
        std::uint64_t d = random() >> (9 + random() % 55);
        X87Value nearOne = random() & 1 ? X87Value{kTop + d, 16383} : X87Value{-(d | 1), 16382};
        if (!Same(FromLongDouble(Fyl2x(l, ToLongDouble(nearOne))), extended_kernels::LnOf(nearOne)))
            ++nearOneDifferences;
        // f in [-1/2, 1/2] with exponents from 2^-2 to 2^-12.
        X87Value f{random() | kTop,
                   static_cast<std::uint16_t>((16383 - 12 + random() % 11) | (random() & 1 ? 0x8000 : 0))};
        if (!Same(FromLongDouble(F2xm1(ToLongDouble(f))), extended_kernels::Exp2Minus1(f)))
            ++expDifferences;
    }
    std::printf(
        "x87 against the correctly rounded kernels, %ld inputs each:\n"
        "  FYL2X (st1 = L), x in [2^-20, 2^10]: %ld differ (%.2f %%)\n"
        "  FYL2X (st1 = L), x near 1:           %ld differ (%.2f %%)\n"
        "  F2XM1, |f| in [2^-12, 1/2):          %ld differ (%.2f %%)\n",
        kCount, lnDifferences, 100.0 * lnDifferences / kCount, nearOneDifferences,
        100.0 * nearOneDifferences / kCount, expDifferences, 100.0 * expDifferences / kCount);
    // A wrong kernel, or a wrong use of the unit, would differ on most inputs.
    EXPECT_LT(lnDifferences, kCount / 10);
    EXPECT_LT(expDifferences, kCount / 10);
}

#endif
