/*
 * Tests a software 80-bit extended type bit for bit: its arithmetic, square root, comparisons,
 * conversions, integral rounding, neighbours, literal parsing, and the exceptions raised by the
 * checked functions. Values are built with X from a sign-and-exponent word and a 64-bit
 * significand with an explicit integer bit. Same compares bits, so it separates +0 from −0 and
 * tells NaN payloads apart, which == cannot do. Most cases sit right at a rounding tie, a binade
 * or denormal boundary, or an overflow edge, where a single misplaced bit shows. On x86-64, Ln and
 * Exp are also checked against the C library's long double functions.
 */
#include "platform/runtime/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/runtime/exception.h"
#include "tests/support/extendedtesting.h"

namespace {

// A value written as its bits: sign and biased exponent, then the significand.
constexpr Extended X(std::uint16_t signAndExponent, std::uint64_t significand) {
    // FromBits takes the significand first and the sign-and-exponent word second, the reverse of
    // X's parameters.
    return Extended::FromBits(significand, signAndExponent);
}

// The exponent 0x3FFF is the bias, so only the integer bit set gives 1 × 2^0.
constexpr Extended kOne = X(0x3FFF, 0x8000000000000000);
// Exponent 0 with the integer bit clear is a denormal, scaled like exponent 1; this is 2^−16445.
constexpr Extended kMinDenormal = X(0x0000, 0x0000000000000001);
// All fraction bits set and the integer bit clear; adding kMinDenormal carries into the integer
// bit and gives exactly kMinNormal.
constexpr Extended kMaxDenormal = X(0x0000, 0x7FFFFFFFFFFFFFFF);
// 2^(1 − 16383) = 2^−16382.
constexpr Extended kMinNormal = X(0x0001, 0x8000000000000000);
constexpr Extended kMax = X(0x7FFE, 0xFFFFFFFFFFFFFFFF);
// Exponent all ones with only the integer bit set is infinity; any further significand bit makes
// it a NaN.
constexpr Extended kInf = X(0x7FFF, 0x8000000000000000);
// Sign set, exponent all ones, top two significand bits: the NaN the cases expect from invalid
// operations such as ∞ − ∞ or 0 × ∞.
constexpr Extended kIndefinite = X(0xFFFF, 0xC000000000000000);
// Bit 62 set marks a quiet NaN, and the low bits are its payload.
constexpr Extended kQuietNan = X(0x7FFF, 0xC000000000000123);
// Bit 62 is clear, so the NaN is signalling; the addition cases expect bit 62 set and the payload
// kept.
constexpr Extended kSignalingNan = X(0x7FFF, 0x8000000000000456);

::testing::AssertionResult Same(Extended expected, Extended actual) {
    // Returns an AssertionResult, so EXPECT_TRUE(Same(...)) prints both values in hex on failure
    // instead of only "false".
    if (SameExtendedBits(expected, actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << ExtendedHex(expected) << ", got " << ExtendedHex(actual);
}

struct BinaryCase {
    const char* name;
    Extended a;
    Extended b;
    Extended expected;
};

// The std::function lets the std::plus, minus, multiplies and divides functors drive one loop.
// Every failure names the operator and the case.
void CheckCases(const char* operation, const std::function<Extended(Extended, Extended)>& op,
                std::initializer_list<BinaryCase> cases) {
    for (const BinaryCase& c : cases)
        EXPECT_TRUE(Same(c.expected, op(c.a, c.b))) << operation << ": " << c.name;
}

}  // namespace

TEST(Extended, AdditionRoundsOnceToNearestEven) {
    // The ulp of 1 is 2^−63, and 0x3FBF = 0x3FFF − 64 makes 2^−64 exactly half of it, which is a
    // tie. 1's significand ends in 0, so it stays 1. 0x3FC0 with 0xC000… is 3·2^−64, or 1.5 ulp,
    // which rounds up to …0002.
    CheckCases(
        "+", std::plus<Extended>(),
        {
            {"1 + 2^-64 is a tie: even 1", kOne, X(0x3FBF, 0x8000000000000000), kOne},
            {"1 + 3·2^-64 rounds up", kOne, X(0x3FC0, 0xC000000000000000), X(0x3FFF, 0x8000000000000002)},
            {"(1 + 2^-63) + 2^-64 is a tie: up to even", X(0x3FFF, 0x8000000000000001),
             X(0x3FBF, 0x8000000000000000), X(0x3FFF, 0x8000000000000002)},
            {"a tie decided by a far sticky bit", kOne, X(0x3FBF, 0x8000000000000001),
             X(0x3FFF, 0x8000000000000001)},
            {"carry to the next binade", X(0x3FFF, 0xFFFFFFFFFFFFFFFF), X(0x3FBF, 0x8000000000000000),
             X(0x4000, 0x8000000000000000)},
            {"x + (−x) is +0", kOne, -kOne, X(0x0000, 0)},
            {"(−x) + x is +0", -kOne, kOne, X(0x0000, 0)},
            {"−0 + −0 is −0", -Extended(), -Extended(), X(0x8000, 0)},
            {"+0 + −0 is +0", Extended(), -Extended(), X(0x0000, 0)},
            {"denormals add exactly into a normal", kMaxDenormal, kMinDenormal, kMinNormal},
            {"overflow to infinity", kMax, X(0x7FBE, 0x8000000000000000), kInf},
            {"just below the overflow tie", kMax, X(0x7FBD, 0xFFFFFFFFFFFFFFFF), kMax},
            {"∞ − ∞ is the indefinite", kInf, -kInf, kIndefinite},
            {"a quiet NaN passes", kQuietNan, kOne, kQuietNan},
            {"a signalling NaN becomes quiet", kOne, kSignalingNan, X(0x7FFF, 0xC000000000000456)},
            {"of two NaNs the larger significand", kQuietNan, X(0xFFFF, 0xC000000000000124),
             X(0xFFFF, 0xC000000000000124)},
            {"an unnormal is invalid", X(0x3FFF, 0x4000000000000000), kOne, kIndefinite},
        });
    // Below 1 the spacing halves to 2^−64, so 2^−65 (0x3FBE) is half an ulp there. 1 − 2^−65 ties
    // between 1 (even) and 1 − 2^−64 (…FF, odd), and goes to 1.
    CheckCases(
        "-", std::minus<Extended>(),
        {
            {"1 − 2^-65: rounding after cancellation", kOne, X(0x3FBE, 0x8000000000000000), kOne},
            {"1 − 3·2^-66 rounds to 1 − 2^-64", kOne, X(0x3FBE, 0xC000000000000000),
             X(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
            {"exact cancellation into a denormal", X(0x0001, 0x8000000000000001), kMinNormal, kMinDenormal},
            {"x − x is +0", kMax, kMax, X(0x0000, 0)},
            {"(−x) − (−x) is +0", -kMax, -kMax, X(0x0000, 0)},
            {"a far sticky bit borrows below the tie: 1 − 2^-64", kOne, X(0x3FBE, 0x8000000000000001),
             X(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
            {"−0 − +0 is −0", -Extended(), Extended(), X(0x8000, 0)},
        });
}

TEST(Extended, MultiplicationAndDivisionRoundOnceWithGradualUnderflow) {
    // 0x3FFE with only the integer bit is 0.5, so kMinNormal × 0.5 = 2^−16383. That lands in the
    // denormals as significand 0x4000…, one bit lower, instead of flushing to zero.
    CheckCases(
        "*", std::multiplies<Extended>(),
        {
            {"3 × (1/3 rounded)", Extended(3), X(0x3FFD, 0xAAAAAAAAAAAAAAAB), kOne},
            {"a tie in the product goes to even", X(0x3FFF, 0x8000000000000001),
             X(0x3FFF, 0xFFFFFFFFFFFFFFFF), X(0x4000, 0x8000000000000000)},
            {"into the denormals", kMinNormal, X(0x3FFE, 0x8000000000000000), X(0x0000, 0x4000000000000000)},
            {"rounding up at the smallest exponent carries into the next binade",
             X(0x0001, 0xFFFFFFFFFFFFFFFE), X(0x3FFF, 0x8000000000000001), X(0x0002, 0x8000000000000000)},
            {"a denormal tie rounds to even", kMinNormal, X(0x3FC0, 0xC000000000000000),
             X(0x0000, 0x0000000000000002)},
            {"half the smallest denormal is a tie: 0", kMinDenormal, X(0x3FFE, 0x8000000000000000),
             X(0x0000, 0)},
            {"far below the denormals", kMinDenormal, kMinDenormal, X(0x0000, 0)},
            {"the sign of a zero product", -Extended(), kOne, X(0x8000, 0)},
            {"overflow", kMax, Extended(2), kInf},
            {"0 × ∞ is the indefinite", Extended(), kInf, kIndefinite},
            {"−∞ × 2", -kInf, Extended(2), -kInf},
        });
    // The sign of an infinite quotient follows the zero divisor's sign, and 1 / 10 rounds up to
    // …CD because the bits cut off begin 1100….
    CheckCases("/", std::divides<Extended>(),
               {
                   {"1 / 3", kOne, Extended(3), X(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
                   {"2 / 3", Extended(2), Extended(3), X(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
                   {"1 / 10", kOne, Extended(10), X(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
                   {"a denormal dividend", kMinDenormal, X(0x3FFE, 0x8000000000000000), X(0x0000, 2)},
                   {"a quotient in the denormals", kMinNormal, Extended(3), X(0x0000, 0x2AAAAAAAAAAAAAAB)},
                   {"1 / 0 is +∞", kOne, Extended(), kInf},
                   {"1 / −0 is −∞", kOne, -Extended(), -kInf},
                   {"0 / 0 is the indefinite", Extended(), Extended(), kIndefinite},
                   {"∞ / ∞ is the indefinite", kInf, kInf, kIndefinite},
                   {"1 / ∞ is 0", kOne, kInf, X(0x0000, 0)},
                   {"overflow", kMax, X(0x3FFE, 0x8000000000000000), kInf},
               });
}

TEST(Extended, SquareRootIsCorrectlyRounded) {
    // Sqrt takes an Extended, so the integer arguments here convert implicitly.
    EXPECT_TRUE(Same(X(0x3FFF, 0xB504F333F9DE6484), Sqrt(2)));
    EXPECT_TRUE(Same(Extended(3), Sqrt(9)));
    // √(1 − 2^-64) lies just below the midpoint 1 − 2^-65: down.
    EXPECT_TRUE(Same(X(0x3FFE, 0xFFFFFFFFFFFFFFFF), Sqrt(X(0x3FFE, 0xFFFFFFFFFFFFFFFF))));
    // 2^−16445 has the root √2 × 2^−8223, so the exponent is 16383 − 8223 = 8160 = 0x1FE0 with
    // √2's significand.
    EXPECT_TRUE(Same(X(0x1FE0, 0xB504F333F9DE6484), Sqrt(kMinDenormal)));  // 2^-8222.5
    EXPECT_TRUE(Same(X(0x8000, 0), Sqrt(-Extended())));
    EXPECT_TRUE(Same(kIndefinite, Sqrt(-1)));
    EXPECT_TRUE(Same(kIndefinite, Sqrt(-kInf)));
    EXPECT_TRUE(Same(kInf, Sqrt(kInf)));
}

// These cases test the final rounding decision where the exact root falls extremely close to a
// midpoint between two neighbours, and at the ends of the format, including a denormal argument
// and a pseudo-denormal.
TEST(Extended, SquareRootNextToAMidpointAndAtTheEdges) {
    struct Case {
        const char* name;
        Extended x;
        Extended root;
    };
    // √m for the integer m = significand × 2^63 (even exponent) or × 2^64 (odd) lies within
    // 2^−60 of a midpoint k + 1/2 where k² + k + c = m for a small c: below it for c ≤ 0,
    // above it for c ≥ 2.
    const Case cases[] = {
        {"√(1 + 2^-63): just below the midpoint, down to 1", X(0x3FFF, 0x8000000000000001), kOne},
        {"even exponent, c = −6: down", X(0x3FFF, 0x8000000000000005), X(0x3FFF, 0x8000000000000002)},
        {"even exponent, c = 2: up", X(0x3FFF, 0x9AFF217C5D831DB3), X(0x3FFF, 0x8CDA5DB1CE4C605B)},
        {"even exponent, c = 8: up", X(0x3FFF, 0xFD0126ABFE973B88), X(0x3FFF, 0xB3F507BA11D0ABB9)},
        {"odd exponent, c = −2: down", X(0x3FFE, 0xFFFFFFFFFFFFFFFD), X(0x3FFE, 0xFFFFFFFFFFFFFFFE)},
        {"odd exponent, c = 2: up", X(0x3FFE, 0xE6F077A8C3DC6DCA), X(0x3FFE, 0xF325A24E31B39FA6)},
        {"odd exponent, c = 4: up", X(0x3FFE, 0x9CED2B13E0BAF4AC), X(0x3FFE, 0xC86EB53FC108DD94)},
        // Within 2^−20 of a midpoint, with a first estimate above the root.
        {"2^−20.8 below a midpoint: down", X(0x3FF8, 0xED20B53278000000), X(0x3FFB, 0xF6621CED6DC3353E)},
        {"2^−20.7 above a midpoint: up", X(0x4315, 0xE4FBD26934D6AAD4), X(0x418A, 0xAB338D5790D61E65)},
        {"an exact square with a 64-bit root", X(0x4000, 0xFFFFFFFE00000001), X(0x3FFF, 0xFFFFFFFF00000000)},
        {"the largest value", kMax, X(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
        {"the smallest normal", kMinNormal, X(0x2000, 0x8000000000000000)},
        {"a pseudo-denormal, the smallest normal's other encoding", X(0x0000, 0x8000000000000000),
         X(0x2000, 0x8000000000000000)},
        {"the largest denormal", kMaxDenormal, X(0x1FFF, 0xFFFFFFFFFFFFFFFF)},
    };
    // The pseudo-denormal, exponent 0 with the integer bit set, is read as 2^−16382, so its root
    // 2^−8191 (0x2000) matches kMinNormal's.
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.root, Sqrt(c.x))) << c.name;
}

TEST(Extended, ComparisonsAndClassification) {
    // == treats the two zeros as equal, but Same does not, which is why the sign tests below use
    // Same.
    EXPECT_TRUE(Extended() == -Extended());
    EXPECT_TRUE(kMinDenormal < kMinNormal);
    EXPECT_TRUE(X(0x0000, 0x8000000000000000) == kMinNormal);  // a pseudo-denormal
    EXPECT_TRUE(-kOne < -kMinDenormal);
    EXPECT_TRUE(-kInf < -kMax);
    EXPECT_FALSE(kQuietNan == kQuietNan);
    // A NaN is unordered: every ordered comparison with it is false.
    EXPECT_FALSE(kQuietNan < kOne || kQuietNan > kOne || kQuietNan <= kOne);
    // An unnormal, with a nonzero exponent and the integer bit clear, is classified as a NaN,
    // matching the addition case that turns it into the indefinite.
    EXPECT_TRUE(IsNan(kSignalingNan) && IsNan(X(0x3FFF, 0x4000000000000000)) && !IsNan(kInf));
    EXPECT_TRUE(IsInf(-kInf) && !IsInf(kMax));
    EXPECT_TRUE(IsFinite(kMax) && IsFinite(kMinDenormal) && !IsFinite(kInf) && !IsFinite(kQuietNan));
    EXPECT_TRUE(Same(X(0x0000, 0), Abs(-Extended())));
    // Negation flips only the sign bit, even of a NaN, and keeps the payload.
    EXPECT_TRUE(Same(X(0xFFFF, 0xC000000000000123), -kQuietNan));
}

TEST(Extended, ConversionsFromAndToIntegersAndDouble) {
    // −2^63: sign bit plus 0x403E = bias + 63, integer bit only.
    EXPECT_TRUE(Same(X(0xC03E, 0x8000000000000000), Extended(INT64_MIN)));
    EXPECT_TRUE(Same(X(0x403E, 0xFFFFFFFFFFFFFFFF), Extended(UINT64_MAX)));
    // 2^31 − 1 has 31 one-bits, so the significand is those bits at the top (0xFFFFFFFE…) with
    // exponent bias + 30.
    EXPECT_TRUE(Same(X(0xC01D, 0xFFFFFFFE00000000), Extended(-2147483647)));
    // The least denormal double is normal here, with exponent 16383 − 1074 = 15309 = 0x3BCD.
    EXPECT_TRUE(Same(X(0x3BCD, 0x8000000000000000), Extended(0x1p-1074)));  // the least denormal double
    EXPECT_TRUE(Same(X(0x7FFF, 0xC000000000000000), Extended(std::nan(""))));
    // Conversion to an integer truncates toward zero. An out-of-range value or a NaN yields the
    // type's minimum, so 2^31 and −2^31 − 0.9 both give INT32_MIN.
    EXPECT_EQ(static_cast<std::int64_t>(Extended(-7.9)), -7);
    EXPECT_EQ(static_cast<std::int64_t>(X(0x403E, 0x8000000000000000)), INT64_MIN);  // 2^63: indefinite
    EXPECT_EQ(static_cast<std::int32_t>(Extended(-2147483648.9)), INT32_MIN);
    EXPECT_EQ(static_cast<std::int32_t>(Extended(2147483648.0)), INT32_MIN);
    EXPECT_EQ(static_cast<std::int32_t>(kQuietNan), INT32_MIN);
    EXPECT_EQ(static_cast<std::uint64_t>(X(0x403E, 0xFFFFFFFFFFFFFFFF)), UINT64_MAX);
    // A double keeps 53 of the 64 significand bits, so its ulp here is bit 11 (0x800). 0x400 is
    // exactly half an ulp and goes to even 1.0, while 0xC00 is 1.5 ulp and rounds up to 2 ulp =
    // 2^−51.
    EXPECT_EQ(static_cast<double>(X(0x3FFF, 0x8000000000000400)), 1.0);  // a tie: even
    EXPECT_EQ(static_cast<double>(X(0x3FFF, 0x8000000000000C00)), 1 + 0x1p-51);
    // 0x3BCC is 2^−1075, half the least double denormal. One extra bit pushes it above half, so it
    // rounds up.
    EXPECT_EQ(static_cast<double>(X(0x3BCC, 0x8000000000000001)), 0x1p-1074);  // above half: up
    EXPECT_EQ(static_cast<double>(X(0x3BCC, 0x8000000000000000)), 0.0);        // half: even
    // The top 54 bits set at bias + 1023 lie above the largest double by half its ulp, so rounding
    // carries to 2^1024 and gives infinity.
    EXPECT_EQ(static_cast<double>(X(0x43FE, 0xFFFFFFFFFFFFFC00)), HUGE_VAL);   // rounds beyond
    EXPECT_EQ(static_cast<double>(0.1_ext), 0.1);
}

TEST(Extended, IntegralRoundingAndScaling) {
    struct Case {
        double x;
        double nearest, trunc, floor, ceil;
    };
    // Comparing with Same checks the sign of zero results too: −0.5 and −1e−300 must round,
    // truncate and ceil to −0, not +0.
    for (const Case c : {Case{2.5, 2, 2, 2, 3},
                         {-2.5, -2, -2, -3, -2},
                         {3.5, 4, 3, 3, 4},
                         {0.5, 0, 0, 0, 1},
                         {-0.5, -0.0, -0.0, -1, -0.0},
                         {0.75, 1, 0, 0, 1},
                         {-1e-300, -0.0, -0.0, -1, -0.0}}) {
        EXPECT_TRUE(Same(Extended(c.nearest), RoundToIntegral(c.x))) << c.x;
        EXPECT_TRUE(Same(Extended(c.trunc), Trunc(c.x))) << c.x;
        EXPECT_TRUE(Same(Extended(c.floor), Floor(c.x))) << c.x;
        EXPECT_TRUE(Same(Extended(c.ceil), Ceil(c.x))) << c.x;
    }
    // The value is (2^64 − 1) × 2^−1 = 2^63 − 0.5, a tie between odd 2^63 − 1 and even 2^63. It
    // goes to 2^63, which needs the next exponent.
    EXPECT_TRUE(Same(X(0x403E, 0x8000000000000000), RoundToIntegral(X(0x403D, 0xFFFFFFFFFFFFFFFF))));
    // 2^−16382 × 2^−63 = 2^−16445, exactly the least denormal.
    EXPECT_TRUE(Same(kMinDenormal, Scale(kMinNormal, -63)));
    // 1.5 × 2^−16382 × 2^−63 is 1.5 least denormals, a tie between 1 and 2 that goes to even 2.
    EXPECT_TRUE(Same(X(0x0000, 0x0000000000000002), Scale(X(0x0001, 0xC000000000000000), -63)));  // tie: even
    EXPECT_TRUE(Same(kInf, Scale(kOne, 16384)));
    EXPECT_TRUE(Same(X(0x0000, 0), Scale(kOne, -100000)));
}

TEST(Extended, NeighboursStepThroughTheFormat) {
    // Stepping from +0 gives the least denormal either way, and the step from −kMinDenormal at 451
    // lands on −0, not +0.
    EXPECT_TRUE(Same(kMinDenormal, NextUp(Extended())));
    EXPECT_TRUE(Same(-kMinDenormal, NextDown(Extended())));
    EXPECT_TRUE(Same(kMinNormal, NextUp(kMaxDenormal)));
    EXPECT_TRUE(Same(kMaxDenormal, NextDown(kMinNormal)));
    EXPECT_TRUE(Same(X(0x3FFE, 0xFFFFFFFFFFFFFFFF), NextDown(kOne)));
    EXPECT_TRUE(Same(kInf, NextUp(kMax)));
    EXPECT_TRUE(Same(kMax, NextDown(kInf)));
    EXPECT_TRUE(Same(X(0x8000, 0), NextUp(-kMinDenormal)));
    EXPECT_TRUE(Same(X(0x3FFF, 0x8000000000000001), NextAfter(kOne, 2)));
}

TEST(Extended, LiteralsAreTheNearestValues) {
    // static_assert shows the _ext literals are evaluated at compile time, and the result is the
    // nearest value, not a truncation.
    static_assert(SameExtendedBits(0.1_ext, X(0x3FFB, 0xCCCCCCCCCCCCCCCD)));
    static_assert(SameExtendedBits(0x1.47AE147AE147AE14p-7_ext, X(0x3FF8, 0xA3D70A3D70A3D70A)));
    EXPECT_TRUE(Same(X(0x3F7C, 0x8000000000000000), 0x1p-131_ext));
    // NearestExtended parses a decimal string at run time with the same nearest rounding, down
    // into the denormals, to +0 below half the least denormal, and to infinity above the range.
    EXPECT_TRUE(Same(X(0x3F7A, 0x99514FC1B3CFC640), NearestExtended("1.1e-40")));
    EXPECT_TRUE(Same(X(0x0000, 0x0000000000000001), NearestExtended("3.7e-4951")));  // a denormal
    EXPECT_TRUE(Same(X(0x0000, 0), NearestExtended("1e-4952")));
    EXPECT_TRUE(Same(kInf, NearestExtended("1.2e4932")));
    // A tie between 1 and its successor written out in decimals: even, and just above it up.
    EXPECT_TRUE(
        Same(kOne, NearestExtended("1.0000000000000000000542101086242752217003726400434970855712890625")));
    // 2^−64 is half of 1's ulp, so the string exactly equal to 1 + 2^−64 stays at 1, and one more
    // digit lifts it to the successor.
    EXPECT_TRUE(Same(X(0x3FFF, 0x8000000000000001),
                     NearestExtended("1.00000000000000000005421010862427522170037264004349708557128906251")));
}

// The named functions raise exceptions where the plain operators return special values: the / case
// "1 / 0 is +∞" throws nothing, while Divide(1, 0) throws EZeroDivide. A zero or NaN dividend over
// zero is EInvalidOp, not EZeroDivide.
TEST(Extended, ErrorsAreRaisedWhereTheConditionsArise) {
    const Extended big = Extended::Max();
    EXPECT_THROW(Divide(0, 0), EInvalidOp);
    EXPECT_THROW(Divide(kQuietNan, 0), EInvalidOp);
    EXPECT_THROW(Divide(1, 0), EZeroDivide);
    EXPECT_THROW(Divide(-3, 0), EZeroDivide);
    EXPECT_THROW(Multiply(big, 2), EOverflow);
    EXPECT_THROW(Add(big, big), EOverflow);
    EXPECT_THROW(Subtract(kInf, kInf), EInvalidOp);
    EXPECT_THROW(Multiply(kQuietNan, 1), EInvalidOp);
    EXPECT_THROW(Divide(big, 0.5_ext), EOverflow);
    // Round goes to the even neighbour, so 2147483647.5 becomes 2^31, outside int32, while
    // −2147483648.5 stays in range. That is why only the larger magnitude at 482 fails.
    EXPECT_THROW(Round(2147483647.5_ext), EInvalidOp);
    EXPECT_THROW(Round(-2147483648.5001_ext), EInvalidOp);
    EXPECT_THROW(Round(Extended::QuietNan()), EInvalidOp);
    EXPECT_THROW(Exp(20000), EOverflow);
    EXPECT_THROW(Exp(kInf), EInvalidOp);
    EXPECT_THROW(Exp(-kInf), EInvalidOp);
    EXPECT_THROW(Exp(kQuietNan), EInvalidOp);
    EXPECT_THROW(Exp(kMax), EInvalidOp);  // x × log2 e overflows, and f = ∞ − ∞
    EXPECT_THROW(Ln(-1), EInvalidOp);
    EXPECT_THROW(Ln(kQuietNan), EInvalidOp);
    EXPECT_THROW(Ln(0), EZeroDivide);
    EXPECT_THROW(Ln(-Extended()), EZeroDivide);
    EXPECT_TRUE(Same(kInf, Ln(kInf)));
    // No error: an infinite dividend, a result that underflows, Exp far below the range.
    EXPECT_TRUE(Same(kInf, Divide(kInf, 0)));
    EXPECT_TRUE(Same(X(0x0000, 0), Multiply(kMinNormal, 0x1p-70_ext)));
    EXPECT_GT(Divide(kMinNormal, 4), 0);
    EXPECT_TRUE(Same(X(0x0000, 0), Exp(-20000)));
    EXPECT_TRUE(Same(X(0x0000, 0), Exp(-kMax / 2)));
    EXPECT_EQ(Divide(1, 4), 0.25_ext);
}

TEST(Extended, ErrorsCarryTheirMessages) {
    // EInvalidOp, EZeroDivide and EOverflow each carry a fixed message, and catching through
    // EMathError shows Message() returns the same text as what().
    EXPECT_STREQ(EInvalidOp().what(), "Fehler bei Gleitkomma-Operation");
    EXPECT_STREQ(EZeroDivide().what(), "Gleitkommadivision durch Null");
    EXPECT_STREQ(EOverflow().what(), "Überlauf bei Gleitkomma-Operation");
    try {
        throw EZeroDivide();
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Message(), "Gleitkommadivision durch Null");
    }
}

TEST(Extended, RoundGoesToTheEvenNeighbourOnHalves) {
    struct Case {
        Extended x;
        std::int32_t expected;
    };
    // The 0.4999…97 and 0.5000…03 literals sit just on either side of the tie, and each goes to
    // the nearer integer, not to even.
    for (const Case c : {Case{0.5_ext, 0},
                         {0.49999999999999999997_ext, 0},
                         {0.50000000000000000003_ext, 1},
                         {-0.75_ext, -1},
                         {-0.25_ext, 0},
                         {kMaxDenormal, 0},
                         {1.5_ext, 2},
                         {2.5_ext, 2},
                         {-2.5_ext, -2},
                         {14.5_ext, 14},
                         {8.5_ext, 8},
                         {27.7_ext, 28},
                         {138.5_ext, 138},
                         {2147483647.4_ext, 2147483647},
                         {-2147483648.5_ext, -2147483647 - 1},
                         {-2147483648.0_ext, -2147483647 - 1}}) {
        EXPECT_EQ(Round(c.x), c.expected) << static_cast<double>(c.x);
    }
}

TEST(Extended, LnAndExpFollowTheirDefinition) {
    for (const Extended x : {0.5_ext, 0.99_ext, 0.01_ext, 1e-30_ext, 3.0_ext, 1.0_ext}) {
        const Extended ln = Ln(x);
        // Against the double std::log the tolerance is relative, 1e−15 × (1 + |ln x|).
        EXPECT_NEAR(static_cast<double>(ln), std::log(static_cast<double>(x)),
                    1e-15 * (1 + std::fabs(static_cast<double>(ln))));
    }
    EXPECT_EQ(Ln(1), 0);
    EXPECT_EQ(Ln(2), 0.693147180559945309417232121458176568_ext);  // the constant nearest ln 2
    EXPECT_EQ(Exp(0), 1);
    // Exp of −0 gives exactly +1, checked bit for bit.
    EXPECT_TRUE(Same(kOne, Exp(-Extended())));
    // y = x × log2 e rounded: 1 × E, i = 1, f = E − 1, and 2^f is close to e / 2.
    const Extended e = Exp(1);
    EXPECT_NEAR(static_cast<double>(e), std::exp(1.0), 1e-15);
    // The permitted relative error grows with |t|, since larger arguments lose more to rounding y
    // before it is split.
    for (const double t : {-1.0, -69.3147, -88.0, 0.3, 5.0, -700.0}) {
        const double reference = std::exp(t);
        EXPECT_NEAR(static_cast<double>(Exp(t)) / reference, 1, 1e-15 * (1 + std::fabs(t))) << t;
    }
}

#if defined(__x86_64__)
// On x86 the C library's long double functions are a reference to the last bits: the
// logarithm to double precision, the exponential within the error that rounding y to 64
// bits before it is split allows.
namespace {
// Copies the significand into bytes 0–7 and the sign-and-exponent word into bytes 8–9. This
// matches the x87 long double layout on little-endian x86-64, and the zero initialisation clears
// the padding bytes.
long double AsLongDouble(Extended x) {
    long double r = 0;
    const std::uint64_t s = x.Significand();
    const std::uint16_t e = x.SignAndExponent();
    std::memcpy(&r, &s, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&r) + 8, &e, 2);
    return r;
}
}  // namespace

TEST(Extended, LnAndExpAgreeWithTheLibraryToTheLastBits) {
    for (const Extended x : {0.5_ext, 0.99_ext, 0.01_ext, 1e-30_ext, 3.0_ext, 1.0_ext}) {
        const Extended ln = Ln(x);
        EXPECT_NEAR(static_cast<double>(ln), static_cast<double>(std::log(AsLongDouble(x))),
                    1e-15 * (1 + std::fabs(static_cast<double>(ln))));
    }
    for (const Extended t : {-1.0_ext, -69.3147_ext, -88.0_ext, 0.3_ext, 5.0_ext, -2000.0_ext}) {
        const long double e = AsLongDouble(Exp(t));
        const long double reference = std::exp(AsLongDouble(t));
        // 1.4426950408889634074 is log2 e, so y estimates |t| × log2 e, and the bound allows 2(1 +
        // y) long double epsilons relative to the reference.
        const long double y = std::fabs(AsLongDouble(t)) * 1.4426950408889634074L;
        EXPECT_LE(std::fabs(e - reference),
                  2 * (1 + y) * std::numeric_limits<long double>::epsilon() * reference)
            << static_cast<double>(t);
    }
}
#endif
