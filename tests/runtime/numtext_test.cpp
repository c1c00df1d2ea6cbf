/*
 * Tests the text formatting of numbers: IntToStr for plain integers, and FormatFixed2 for Extended
 * values with two decimals. Each FormatFixed2 case is checked twice, once with ',' as the decimal
 * separator and once with '.', and WithFullStop converts the expected text for the second check.
 * The fixture sets '.' after every test, so a separator left by one test never reaches the next.
 */
#include "platform/runtime/numtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "platform/runtime/decimalseparator.h"

namespace {

class NumberTextTest : public ::testing::Test {
protected:
    void TearDown() override { SetDecimalSeparator('.'); }
};

// Turns every comma into a full stop. The expected texts hold no comma except the decimal one, so
// only that character changes.
std::string WithFullStop(std::string text) {
    for (char& c : text)
        if (c == ',')
            c = '.';
    return text;
}

struct FixedCase {
    const char* name;
    Extended value;
    std::string text;  // under the comma
};

}  // namespace

TEST(IntToStr, PlainDecimalDigits) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(10), "10");
    EXPECT_EQ(IntToStr(100), "100");
    EXPECT_EQ(IntToStr(-7), "-7");
    EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
    // The magnitude of INT32_MIN is one more than INT32_MAX, so this case checks the far end of
    // the range, not a mirror of the one above.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST_F(NumberTextTest, FixedTwoDecimals) {
    const FixedCase cases[] = {
        {"zero", 0.0_ext, "0,00"},
        {"negative zero", -0.0_ext, "0,00"},
        // Exact halves at the third decimal, formed as the chart forms its tick values.
        {"0.225", Divide(2.25_ext, 10), "0,23"},
        {"0.075", Divide(0.75_ext, 10), "0,08"},
        {"0.375", Divide(3.75_ext, 10), "0,38"},
        {"MaxWert 63/256 over 10", Divide(0.24609375_ext, 10), "0,02"},
        {"just below a half", 0.22499999_ext, "0,22"},
        {"0.005", 0.005_ext, "0,01"},
        {"0.0049", 0.0049_ext, "0,00"},
        // 0.004999999999999999999577: its 18 digits 499999999999999999|9 round up to 5 × 10^17.
        {"below 0.005 by one unit", NextAfter(0.005_ext, 0.0_ext), "0,01"},
        {"far below a hundredth", 0.0001_ext, "0,00"},
        {"smallest denormal", 0x1p-16445_ext, "0,00"},
        {"carry into the integer part", 0.995_ext, "1,00"},
        {"1.1", 1.1_ext, "1,10"},
        {"one", 1.0_ext, "1,00"},
        // 9.99999999999999999913: scaled to 18 digits it rounds to 10^18, a 19th digit.
        {"just below ten", NextAfter(10.0_ext, 0.0_ext), "10,00"},
        {"ten", 10.0_ext, "10,00"},
        {"digits on both sides", 123456789.125_ext, "123456789,13"},
        {"negative half", -Divide(2.25_ext, 10), "-0,23"},
        {"negative, rounds to zero", -0.001_ext, "0,00"},
        {"negative above one", -1234.5_ext, "-1234,50"},
        {"10^20", 1e20_ext, "100000000000000000000,00"},
        {"2^64: 18 digits, then zeros", 0x1p64_ext, "18446744073709551600,00"},
        {"just below 2^141", 0x1p141_ext - 0x1p77_ext, "278759314981632789" + std::string(25, '0') + ",00"},
        {"2^141", 0x1p141_ext, "278759314981632789" + std::string(25, '0') + ",00"},
        {"2^200", 0x1p200_ext, "160693804425899028" + std::string(43, '0') + ",00"},
    };
    // The separator is set right before each call, and the two expectations differ only in that
    // character, so FormatFixed2 picks it up at call time.
    for (const FixedCase& c : cases) {
        SetDecimalSeparator(',');
        EXPECT_EQ(FormatFixed2(c.value), c.text) << c.name;
        SetDecimalSeparator('.');
        EXPECT_EQ(FormatFixed2(c.value), WithFullStop(c.text)) << c.name;
    }
}

TEST_F(NumberTextTest, LargestExtended) {
    SetDecimalSeparator(',');
    // 1.18973149535723176502e4932: the 18 digits round up at the dropped 5.
    const std::string text = FormatFixed2(Extended::Max());
    // The value lies between 10^4932 and 10^4933, so its integer part has 4933 digits, and ",00"
    // adds three more characters.
    ASSERT_EQ(text.size(), 4933u + 3u);
    EXPECT_EQ(text.substr(0, 18), "118973149535723177");
    // After the 18 significant digits, every character is '0' up to index 4933, where the comma
    // stands.
    EXPECT_EQ(text.find_first_not_of('0', 18), 4933u);
    EXPECT_EQ(text.substr(4933), ",00");
    // The negative value gives the same text with a leading minus.
    EXPECT_EQ(FormatFixed2(-Extended::Max()), "-" + text);
}

TEST_F(NumberTextTest, ValuesThatAreNotNumbers) {
    // Values that are not numbers come out as upper-case names with no decimal part, and only
    // infinity carries a sign.
    EXPECT_EQ(FormatFixed2(Extended::QuietNan()), "NAN");
    EXPECT_EQ(FormatFixed2(Extended::Infinity()), "INF");
    EXPECT_EQ(FormatFixed2(-Extended::Infinity()), "-INF");
}
