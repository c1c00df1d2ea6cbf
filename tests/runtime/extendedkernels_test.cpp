#include "platform/runtime/extendedkernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using extended_kernels::X87Value;

namespace {

std::string Hex(X87Value v) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", v.signAndExponent,
                  static_cast<unsigned long long>(v.significand));
    return text;
}

struct LogCase {
    const char* name;
    X87Value x;
    X87Value log2;
    X87Value lnOf;
};

// Expected values bit for bit (sign and exponent, then the significand). The powers of two
// 2^7 and 2^9 make L * e an exact tie at the 64th bit: 2^7 keeps the even significand,
// 2^9 rounds up to it. The last two inputs are published hard cases of log2 (from CORE-MATH's
// log2l worst cases: after the round bit 1, at least 54 zeros, so a hair above a midpoint).
const LogCase kLogCases[] = {
    {"one", {0x8000000000000000, 0x3FFF}, {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}},
    {"two", {0x8000000000000000, 0x4000}, {0x8000000000000000, 0x3FFF}, {0xB17217F7D1CF79AC, 0x3FFE}},
    {"half", {0x8000000000000000, 0x3FFE}, {0x8000000000000000, 0xBFFF}, {0xB17217F7D1CF79AC, 0xBFFE}},
    {"2^7", {0x8000000000000000, 0x4006}, {0xE000000000000000, 0x4001}, {0x9B43D4F8D7958A76, 0x4001}},
    {"2^9", {0x8000000000000000, 0x4008}, {0x9000000000000000, 0x4002}, {0xC7A05AF6CC0968E2, 0x4001}},
    {"2^-7", {0x8000000000000000, 0x3FF8}, {0xE000000000000000, 0xC001}, {0x9B43D4F8D7958A76, 0xC001}},
    {"largest power of two",
     {0x8000000000000000, 0x7FFE},
     {0xFFFC000000000000, 0x400C},
     {0xB16F522F71F0326E, 0x400C}},
    {"largest value",
     {0xFFFFFFFFFFFFFFFF, 0x7FFE},
     {0x8000000000000000, 0x400D},
     {0xB17217F7D1CF79AC, 0x400C}},
    {"smallest normal",
     {0x8000000000000000, 0x0001},
     {0xFFF8000000000000, 0xC00C},
     {0xB16C8C671210EB30, 0xC00C}},
    {"largest denormal",
     {0x7FFFFFFFFFFFFFFF, 0x0000},
     {0xFFF8000000000000, 0xC00C},
     {0xB16C8C671210EB30, 0xC00C}},
    {"smallest denormal",
     {0x0000000000000001, 0x0000},
     {0x807A000000000000, 0xC00D},
     {0xB21B38B6AA03736C, 0xC00C}},
    {"denormal 3 * 2^-16445",
     {0x0000000000000003, 0x0000},
     {0x8076D47FCB8C0853, 0xC00D},
     {0xB216D3BC0B5832A9, 0xC00C}},
    {"next above one",
     {0x8000000000000001, 0x3FFF},
     {0xB8AA3B295C17F0BB, 0x3FC0},
     {0xFFFFFFFFFFFFFFFF, 0x3FBF}},
    {"next below one",
     {0xFFFFFFFFFFFFFFFF, 0x3FFE},
     {0xB8AA3B295C17F0BC, 0xBFBF},
     {0x8000000000000000, 0xBFBF}},
    {"one plus 2^-40",
     {0x8000000001000000, 0x3FFF},
     {0xB8AA3B295B5F4681, 0x3FD8},
     {0xFFFFFFFFFF000000, 0x3FD7}},
    {"one minus 2^-41",
     {0xFFFFFFFFFF800000, 0x3FFE},
     {0xB8AA3B295C461B4B, 0xBFD6},
     {0x8000000000200000, 0xBFD6}},
    {"three", {0xC000000000000000, 0x4000}, {0xCAE00D1CFDEB43D0, 0x3FFF}, {0x8C9F53D5681854BB, 0x3FFF}},
    {"ten", {0xA000000000000000, 0x4002}, {0xD49A784BCD1B8AFE, 0x4000}, {0x935D8DDDAAA8AC17, 0x4000}},
    {"0.7 (below the split)",
     {0xB333333333333333, 0x3FFE},
     {0x83BB1144B3E890C6, 0xBFFE},
     {0xB69E192709FA762A, 0xBFFD}},
    {"1.4140625 (the split)",
     {0xB500000000000000, 0x3FFF},
     {0xFFEBCCD41FFCD5CE, 0x3FFD},
     {0xB1641795CE3CA97C, 0x3FFD}},
    {"just below the split",
     {0xB4FFFFFFFFFFFFFF, 0x3FFF},
     {0xFFEBCCD41FFCD5CA, 0x3FFD},
     {0xB1641795CE3CA979, 0x3FFD}},
    {"2^-20 * 1.5", {0xC000000000000000, 0x3FEB}, {0x9B51FF2E30214BC3, 0xC003}, {0xD751D4FA965D451A, 0xC002}},
    {"hard case 0x1.156b2d297a315ce4p-1",
     {0x8AB59694BD18AE72, 0x3FFE},
     {0xE253002F1158C023, 0xBFFE},
     {0x9CE041472C8AAE2C, 0xBFFE}},
    {"hard case 0x1.0154815482cdb7dap-1",
     {0x80AA40AA4166DBED, 0x3FFE},
     {0xFE1606D08F00C55B, 0xBFFE},
     {0xB01E784F2DDA6F01, 0xBFFE}},
};

// Inputs of LnOf whose result lies about 2^-127 off a midpoint, from
// "python3 scripts/extended_kernels.py --hard-cases": far nearer than the fast path's error
// bound, so that only the accurate path decides them.
struct LnOfCase {
    const char* name;
    X87Value x;
    X87Value lnOf;
};
const LnOfCase kLnOfHardCases[] = {
    {"2^-5 (1 + 1 2^-63)", {0x8000000000000001, 0x3FFA}, {0xDDCE9DF5C6435817, 0xC000}},
    {"2^-4 (1 + 1 2^-63)", {0x8000000000000001, 0x3FFB}, {0xB17217F7D1CF79AC, 0xC000}},
    {"2^-3 (1 + 1 2^-63)", {0x8000000000000001, 0x3FFC}, {0x851591F9DD5B9B41, 0xC000}},
    {"2^-13891 (1 + 2 2^-63)", {0x8000000000000002, 0x09BC}, {0x967207AA3076B3DD, 0xC00C}},
    {"2^-10819 (1 + 2 2^-63)", {0x8000000000000002, 0x15BC}, {0xEA594657723F9A19, 0xC00B}},
    {"2^-6 (1 + 2 2^-63)", {0x8000000000000002, 0x3FF9}, {0x851591F9DD5B9B41, 0xC001}},
    {"2^3 (1 + 1 2^-63)", {0x8000000000000001, 0x4002}, {0x851591F9DD5B9B41, 0x4000}},
    {"2^4 (1 + 1 2^-63)", {0x8000000000000001, 0x4003}, {0xB17217F7D1CF79AC, 0x4000}},
    {"2^5 (1 + 1 2^-63)", {0x8000000000000001, 0x4004}, {0xDDCE9DF5C6435817, 0x4000}},
    {"2^6 (1 + 2 2^-63)", {0x8000000000000002, 0x4005}, {0x851591F9DD5B9B41, 0x4001}},
    {"2^8 (1 + 2 2^-63)", {0x8000000000000002, 0x4007}, {0xB17217F7D1CF79AC, 0x4001}},
    {"2^14781 (1 + 2 2^-63)", {0x8000000000000002, 0x79BC}, {0xA015A2477EB46110, 0x400C}},
};

struct ExpCase {
    const char* name;
    X87Value f;
    X87Value expected;
};

// Below 2^-16381 the results lie on the denormal grid (or the smallest binade, which shares
// it): 2^-16445 * F * ln 2 rounded to an integer F'.
const ExpCase kExpCases[] = {
    {"+0", {0x0000000000000000, 0x0000}, {0x0000000000000000, 0x0000}},
    {"-0", {0x0000000000000000, 0x8000}, {0x0000000000000000, 0x8000}},
    {"1/2", {0x8000000000000000, 0x3FFE}, {0xD413CCCFE7799211, 0x3FFD}},
    {"-1/2", {0x8000000000000000, 0xBFFE}, {0x95F619980C4336F7, 0xBFFD}},
    {"next below 1/2", {0xFFFFFFFFFFFFFFFF, 0x3FFD}, {0xD413CCCFE7799210, 0x3FFD}},
    {"1/256 (first table step)", {0x8000000000000000, 0x3FF7}, {0xB1AFA5ABCBED612A, 0x3FF6}},
    {"next below 1/256", {0xFFFFFFFFFFFFFFFF, 0x3FF6}, {0xB1AFA5ABCBED6129, 0x3FF6}},
    {"-1/128", {0x8000000000000000, 0xBFF8}, {0xB0F751C2383BDA29, 0xBFF7}},
    {"2^-64", {0x8000000000000000, 0x3FBF}, {0xB17217F7D1CF79AC, 0x3FBE}},
    {"-2^-100", {0x8000000000000000, 0xBF9B}, {0xB17217F7D1CF79AC, 0xBF9A}},
    {"2^-16381 (smallest with a normal result)", {0x8000000000000000, 0x0002}, {0xB17217F7D1CF79AC, 0x0001}},
    {"smallest normal", {0x8000000000000000, 0x0001}, {0x58B90BFBE8E7BCD6, 0x0000}},
    {"-smallest normal", {0x8000000000000000, 0x8001}, {0x58B90BFBE8E7BCD6, 0x8000}},
    {"largest denormal", {0x7FFFFFFFFFFFFFFF, 0x0000}, {0x58B90BFBE8E7BCD5, 0x0000}},
    {"smallest denormal", {0x0000000000000001, 0x0000}, {0x0000000000000001, 0x0000}},
    {"-smallest denormal", {0x0000000000000001, 0x8000}, {0x0000000000000001, 0x8000}},
    {"denormal 2 * 2^-16445", {0x0000000000000002, 0x0000}, {0x0000000000000001, 0x0000}},
    {"denormal 3 * 2^-16445", {0x0000000000000003, 0x0000}, {0x0000000000000002, 0x0000}},
    {"1.5 * 2^-16382", {0xC000000000000000, 0x0001}, {0x851591F9DD5B9B41, 0x0001}},
    {"0.3", {0x9999999999999999, 0x3FFD}, {0xECB11EFFE0CA386E, 0x3FFC}},
    {"-0.3", {0x9999999999999999, 0xBFFD}, {0xC040E866359851C0, 0xBFFC}},
};

}  // namespace

TEST(ExtendedKernels, Log2OfSpecialInputs) {
    for (const LogCase& c : kLogCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(extended_kernels::Log2(c.x)), Hex(c.log2));
        EXPECT_EQ(Hex(extended_kernels::detail::Log2Accurate(c.x)), Hex(c.log2));
    }
}

TEST(ExtendedKernels, LnOfSpecialInputs) {
    for (const LogCase& c : kLogCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(extended_kernels::LnOf(c.x)), Hex(c.lnOf));
        EXPECT_EQ(Hex(extended_kernels::detail::LnOfAccurate(c.x)), Hex(c.lnOf));
    }
}

TEST(ExtendedKernels, Exp2Minus1OfSpecialInputs) {
    for (const ExpCase& c : kExpCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(extended_kernels::Exp2Minus1(c.f)), Hex(c.expected));
        EXPECT_EQ(Hex(extended_kernels::detail::Exp2Minus1Accurate(c.f)), Hex(c.expected));
    }
}

// The fast path must decline a hard case rather than guess: on the two worst cases above,
// whose exact logarithm lies within 2^-118 of a midpoint, its error bound cannot decide.
TEST(ExtendedKernels, FastPathsDeclineTheHardCases) {
    for (const LogCase& c : {kLogCases[std::size(kLogCases) - 2], kLogCases[std::size(kLogCases) - 1]}) {
        SCOPED_TRACE(c.name);
        X87Value result;
        EXPECT_FALSE(extended_kernels::detail::Log2Fast(c.x, result));
    }
}

// Each hard case of LnOf is declined by the fast path and decided by the accurate one,
// whose bits the kernel gives.
TEST(ExtendedKernels, LnOfNextToAMidpointTakesTheAccuratePath) {
    for (const LnOfCase& c : kLnOfHardCases) {
        SCOPED_TRACE(c.name);
        X87Value result;
        EXPECT_FALSE(extended_kernels::detail::LnOfFast(c.x, result));
        EXPECT_EQ(Hex(extended_kernels::detail::LnOfAccurate(c.x)), Hex(c.lnOf));
        EXPECT_EQ(Hex(extended_kernels::LnOf(c.x)), Hex(c.lnOf));
    }
}

// Where a fast path answers, the accurate path, computed in another way entirely (series in
// multi-word arithmetic, its constants computed on the spot), gives the same bits.
TEST(ExtendedKernels, FastAndAccuratePathsAgree) {
    std::mt19937_64 random(18);
    int declined = 0;
    for (int i = 0; i < 3000; ++i) {
        // x in the binades around 1 and across the whole format, f across [-1/2, 1/2].
        std::uint16_t exponent = i % 2 ? static_cast<std::uint16_t>(16383 - 3 + random() % 6)
                                       : static_cast<std::uint16_t>(1 + random() % 32766);
        X87Value x{random() | (std::uint64_t{1} << 63), exponent};
        X87Value f{
            random() | (std::uint64_t{1} << 63),
            static_cast<std::uint16_t>((16381 - random() % (i % 2 ? 12 : 16380)) | (i % 4 < 2 ? 0x8000 : 0))};
        X87Value fast;
        SCOPED_TRACE(Hex(x) + " " + Hex(f));
        if (extended_kernels::detail::Log2Fast(x, fast))
            EXPECT_EQ(Hex(fast), Hex(extended_kernels::detail::Log2Accurate(x)));
        else
            ++declined;
        if (extended_kernels::detail::LnOfFast(x, fast))
            EXPECT_EQ(Hex(fast), Hex(extended_kernels::detail::LnOfAccurate(x)));
        else
            ++declined;
        if (extended_kernels::detail::Exp2Minus1Fast(f, fast))
            EXPECT_EQ(Hex(fast), Hex(extended_kernels::detail::Exp2Minus1Accurate(f)));
        else
            ++declined;
    }
    EXPECT_EQ(declined, 0);  // random inputs hit a hard case with a chance of about 2^-40
}

// Each precision of the accurate paths decides the special inputs and random ones, with the
// same bits: the words' count changes every loop and the error bound, not the answer.
TEST(ExtendedKernels, AccuratePathsAgreeAtEveryPrecision) {
    std::mt19937_64 random(4);
    std::vector<X87Value> logInputs, expInputs;
    for (const LogCase& c : kLogCases)
        logInputs.push_back(c.x);
    for (const ExpCase& c : kExpCases)
        expInputs.push_back(c.f);
    for (int i = 0; i < 40; ++i) {
        logInputs.push_back(
            {random() | (std::uint64_t{1} << 63), static_cast<std::uint16_t>(1 + random() % 32766)});
        expInputs.push_back({random() | (std::uint64_t{1} << 63),
                             static_cast<std::uint16_t>((16381 - random() % 100) | (i % 2 ? 0x8000 : 0))});
    }
    for (int words : {4, 8, 16}) {
        SCOPED_TRACE(words);
        for (X87Value x : logInputs) {
            SCOPED_TRACE(Hex(x));
            X87Value result;
            EXPECT_TRUE(extended_kernels::detail::Log2AtWords(x, words, result));
            EXPECT_EQ(Hex(result), Hex(extended_kernels::Log2(x)));
            EXPECT_TRUE(extended_kernels::detail::LnOfAtWords(x, words, result));
            EXPECT_EQ(Hex(result), Hex(extended_kernels::LnOf(x)));
        }
        for (X87Value f : expInputs) {
            SCOPED_TRACE(Hex(f));
            X87Value result;
            EXPECT_TRUE(extended_kernels::detail::Exp2Minus1AtWords(f, words, result));
            EXPECT_EQ(Hex(result), Hex(extended_kernels::Exp2Minus1(f)));
        }
    }
}
