/*
 * Checks the six-byte real type against extended precision. It covers narrowing by ExtendedToReal6
 * with its rounding, underflow to zero and overflow exceptions, exact widening by Real6ToExtended,
 * assignment of raw bytes and comparisons that widen. It also checks MultiplyToReal6 with
 * TExtendedFactor against widening, multiplying in extended and then narrowing. Fixed tables pin
 * chosen byte patterns, while seeded random loops compare against an independent rounding
 * reference or check round trips. Hex and R let cases and failure messages be written as raw
 * bytes.
 */
#include "chart/real6.h"
#include "chart/real6product.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "platform/runtime/exception.h"
#include "tests/support/extendedtesting.h"

namespace {

// Holds 2X + 1 for a 64-bit X in the tie loop, which needs 65 bits.
__extension__ typedef unsigned __int128 U128;

// Renders each stored byte as two hex digits and a space; buf has room for those three characters
// and the terminator.
std::string Hex(Real6 r) {
    std::string s;
    char buf[4];
    for (const auto b : r.bytes()) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    return s;
}

Real6 R(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
        std::uint8_t b5) {
    return Real6({b0, b1, b2, b3, b4, b5});
}

struct NarrowCase {
    const char* name;
    Extended value;
    Real6 expected;
};

}  // namespace

TEST(Real6, NarrowsToTheStatedBytePatternsAndWidensBack) {
    const NarrowCase cases[] = {
        {"0.5", 0.5_ext, R(0x80, 0, 0, 0, 0, 0)},
        {"1", 1.0_ext, R(0x81, 0, 0, 0, 0, 0)},
        {"-0.5", -0.5_ext, R(0x80, 0, 0, 0, 0, 0x80)},
        {"3", 3.0_ext, R(0x82, 0, 0, 0, 0, 0x40)},
        {"100", 100.0_ext, R(0x87, 0, 0, 0, 0, 0x48)},
        {"0.01 rounds up", 0.01_ext, R(0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23)},
        {"0.1 rounds up", 0.1_ext, R(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C)},
        {"0.99 rounds down", 0.99_ext, R(0x80, 0x0A, 0xD7, 0xA3, 0x70, 0x7D)},
        {"tie rounds up", 1 + 0x1p-40_ext, R(0x81, 0x01, 0, 0, 0, 0)},
        {"negative tie rounds away", -(1 + 0x1p-40_ext), R(0x81, 0x01, 0, 0, 0, 0x80)},
        {"just below the tie", 1 + 0x1p-40_ext - 0x1p-63_ext, R(0x81, 0, 0, 0, 0, 0)},
        {"largest below 1", 1 - 0x1p-40_ext, R(0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        {"1 - 2^-41 gives 1", 1 - 0x1p-41_ext, R(0x81, 0, 0, 0, 0, 0)},
        {"0.9999999999999 gives 1", 0.9999999999999_ext, R(0x81, 0, 0, 0, 0, 0)},
        {"smallest", 0x1p-128_ext, R(0x01, 0, 0, 0, 0, 0)},
        {"rounds up to the smallest", 0x1p-128_ext * (1 - 0x1p-41_ext), R(0x01, 0, 0, 0, 0, 0)},
        {"below the smallest", 0x1p-128_ext * (1 - 0x1p-40_ext), Real6()},
        {"1e-40", 1e-40_ext, Real6()},
        {"-0", -0.0_ext, Real6()},
        {"denormal", 0x1p-16400_ext, Real6()},
        {"3e-39", 3e-39_ext, R(0x01, 0xFF, 0x27, 0x1E, 0xAB, 0x02)},
        {"largest", (2 - 0x1p-39_ext) * 0x1p126_ext, R(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
    };
    // Each case is checked three ways: the exact narrowed bytes, that narrowing the widened value
    // gives the same bytes again, and that widening never yields a negative zero, which cases such
    // as -0 and the underflows must not produce.
    for (const auto& c : cases) {
        const Real6 r = ExtendedToReal6(c.value);
        EXPECT_EQ(r.bytes(), c.expected.bytes()) << c.name << ": " << Hex(r);
        const Extended back = Real6ToExtended(r);
        EXPECT_EQ(ExtendedToReal6(back).bytes(), r.bytes()) << c.name;
        EXPECT_FALSE(SignBit(back) && back == 0) << c.name << ": no negative zero";
    }
}

TEST(Real6, WideningIsExact) {
    EXPECT_EQ(Real6ToExtended(R(0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23)), 0x1.47ae147ae2p-7_ext);
    EXPECT_GT(Real6ToExtended(ExtendedToReal6(0.01_ext)), 0.01_ext);
    EXPECT_EQ(Real6ToExtended(R(0x80, 0x0A, 0xD7, 0xA3, 0x70, 0x7D)), 0x1.fae147ae14p-1_ext);
    EXPECT_EQ(Real6ToExtended(R(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)), (2 - 0x1p-39_ext) * 0x1p126_ext);
    // A zero exponent byte means zero, whatever the other bytes hold.
    const Extended z = Real6ToExtended(R(0, 0xFF, 0x12, 0x34, 0x56, 0xFF));
    EXPECT_EQ(z, 0);
    EXPECT_FALSE(SignBit(z));
}

TEST(Real6, OverflowRaisesAndLeavesTheDestinationAlone) {
    // The first value is the midpoint between the largest value, 2^127 - 2^87, and 2^127; ties
    // round away from zero, so it rounds to 2^127 and overflows. Infinity and NaN are expected to
    // overflow too.
    for (const Extended v : {0x1p127_ext - 0x1p86_ext, 0x1p127_ext, 1e39_ext, -1e39_ext, Extended::Infinity(),
                             Extended::QuietNan()}) {
        Real6 destination = ExtendedToReal6(0.5_ext);
        // The throw happens inside ExtendedToReal6, before the assignment runs, so the destination
        // keeps the bytes of 0.5.
        EXPECT_THROW(destination = ExtendedToReal6(v), EOverflow) << static_cast<double>(v);
        EXPECT_EQ(destination.bytes(), ExtendedToReal6(0.5_ext).bytes());
    }
}

TEST(Real6, AssignmentCopiesTheBytesAndComparisonsWiden) {
    const Real6 odd = R(0, 1, 2, 3, 4, 5);  // zero with stray bytes
    Real6 copy = ExtendedToReal6(3);
    copy = odd;
    EXPECT_EQ(copy.bytes(), odd.bytes());
    EXPECT_TRUE(copy == Real6());  // both are zero as values
    // Comparisons widen the six-byte side: 0.01 narrows upward and 0.99 downward, so each stored
    // value sits on the stated side of its literal.
    EXPECT_TRUE(ExtendedToReal6(0.01_ext) > 0.01_ext);
    EXPECT_TRUE(ExtendedToReal6(0.99_ext) < 0.99_ext);
    EXPECT_TRUE(ExtendedToReal6(0.25_ext) < ExtendedToReal6(0.5_ext));
    EXPECT_FALSE(ExtendedToReal6(0.375_ext) > ExtendedToReal6(0.375_ext));
}

// An independent reference: the significand scaled to 40 integer bits with 24 fraction
// bits, rounded half up by floor(x + 1/2), all exact in extended.
TEST(Real6, NarrowingMatchesAnExactReferenceOnRandomValues) {
    // A fixed seed makes every failure reproducible.
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 200000; ++i) {
        // Exponents from -150 to 149 reach below the smallest value, 2^-128, and past the overflow
        // limit, 2^127.
        const int exponent = static_cast<int>(rng() % 300) - 150;
        // Setting bit 63 keeps all 64 significand bits in use, so scaling by exponent - 63 puts
        // |x| in [2^exponent, 2^(exponent+1)).
        const std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        Extended x = Scale(static_cast<Extended>(significand), exponent - 63);
        if (rng() & 1)
            x = -x;
        int e = 0;
        const Extended m = Frexp(Abs(x), &e);  // [0.5, 1)
        // m·2^40 lies in [2^39, 2^40), and floor(y + 1/2) rounds half up on the magnitude. With
        // the sign applied below, that is half away from zero. A carry can give exactly 2^40.
        const Extended m40 = Floor(Scale(m, 40) + 0.5_ext);
        const Extended rounded = SignBit(x) ? -Scale(m40, e - 40) : Scale(m40, e - 40);
        // A carry to 2^40 can lift the rounded value onto 2^127, so the overflow check uses the
        // rounded value rather than x.
        if (Abs(rounded) >= 0x1p127_ext) {
            EXPECT_THROW(ExtendedToReal6(x), EOverflow);
            continue;
        }
        // Rounded magnitudes below 2^-128 narrow to zero.
        const Extended expected = Abs(rounded) < 0x1p-128_ext ? 0 : rounded;
        const Real6 r = ExtendedToReal6(x);
        ASSERT_EQ(Real6ToExtended(r), expected)
            << std::hexfloat << static_cast<double>(x) << " -> " << Hex(r);
    }
}

TEST(Real6, EveryPatternSurvivesARoundTrip) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        // Only the low 48 bits fill the six bytes.
        const std::uint64_t bits = rng();
        Real6::Bytes b;
        for (int j = 0; j < 6; ++j)
            b[j] = static_cast<std::uint8_t>(bits >> (8 * j));
        // A zero first byte reads as zero whatever the rest holds, so its other bytes would not
        // survive the round trip; such patterns get exponent byte 1 instead.
        if (b[0] == 0)
            b[0] = 1;
        const Real6 r(b);
        ASSERT_EQ(ExtendedToReal6(Real6ToExtended(r)).bytes(), b) << Hex(r);
    }
}

// The integer product must give exactly what the x87 multiplication followed by narrowing
// gives: random operands, products that are exact ties at the 64th bit (a 25-bit odd
// factor times a 40-bit odd significand has 64 or 65 bits), and operands whose product
// leaves the six-byte or the extended range.
TEST(Real6, TheIntegerProductMatchesTheExtendedMultiplication) {
    std::mt19937_64 rng(1332);
    auto randomReal6 = [&](int exponentByte) {
        // The mask keeps 40 random bits above the low byte, and the low byte takes the given
        // exponent byte.
        const std::uint64_t bits = (rng() & 0xFFFFFFFFFF00u) | static_cast<std::uint64_t>(exponentByte);
        return Real6::FromBits(bits);
    };
    // The outcome as text: the bytes, or the error's message.
    auto outcome = [](auto&& compute) -> std::string {
        try {
            return Hex(compute());
        } catch (const EMathError& e) {
            return e.Message();
        }
    };
    // Both paths are reduced to text so that equal results and equal error messages compare alike.
    // A result on one side against an error on the other fails.
    auto check = [&](Real6 a, Extended b) {
        const std::string viaX87 = outcome([&] { return ExtendedToReal6(Multiply(Real6ToExtended(a), b)); });
        const std::string viaIntegers = outcome([&] { return MultiplyToReal6(a, TExtendedFactor(b)); });
        ASSERT_EQ(viaX87, viaIntegers) << Hex(a) << " × " << std::hexfloat << static_cast<double>(b);
    };
    for (int i = 0; i < 300000; ++i) {
        // Exponent bytes from 1 to 255 avoid the zero pattern.
        const Real6 a = randomReal6(1 + static_cast<int>(rng() % 255));
        const std::uint64_t significand = rng() | (std::uint64_t{1} << 63);
        const int exponent = static_cast<int>(rng() % 400) - 200;
        Extended b = Scale(static_cast<Extended>(significand), exponent - 63);
        if (i % 3 == 0) {  // a tie, or nearly one
            // Setting bits 0 and 24 makes odd a 25-bit odd number, whose product with a 40-bit
            // significand can be an exact tie.
            const std::uint64_t odd = (rng() & 0x1FFFFFF) | 0x1000001;
            b = Scale(static_cast<Extended>(odd), exponent - 25);
        }
        if (rng() & 1)
            b = -b;
        check(a, b);
    }
    // Ties whose rounding carries into the narrowing: 1.5 × b = (2X + 1) × 2^e with the low
    // 23 bits of the 64-bit X all ones, so rounding the tie to even flips bit 23.
    int ties = 0;
    while (ties < 2000) {
        // X gets bit 63 and its low 23 bits set.
        const std::uint64_t x = rng() | (std::uint64_t{1} << 63) | 0x7FFFFF;
        const U128 twice = (static_cast<U128>(x) << 1) | 1;
        // Only when 3 divides 2X + 1 is there an integer mb with 1.5 × mb = X + 1/2 exactly. Since
        // 2X + 1 < 2^65, mb = (2X + 1)/3 fits in 64 bits, and scaled by 2^-63 the product is (X +
        // 1/2)·2^-63.
        if (twice % 3 != 0)
            continue;
        const auto mb = static_cast<std::uint64_t>(twice / 3);
        check(ExtendedToReal6(1.5_ext), Scale(static_cast<Extended>(mb), -63));
        ++ties;
    }
    // Zeros of both signs, a denormal, a value far past the six-byte range and infinity, each
    // tried against a nonzero and a zero six-byte operand.
    for (const Extended b : {0.0_ext, -0.0_ext, 0x1p-16400_ext, 0x1p16000_ext, Extended::Infinity()}) {
        check(ExtendedToReal6(0.75_ext), b);
        check(Real6(), b);
    }
}
