// The contrast ratio of the accessibility guidelines, against the values they publish.
#include "platform/runtime/contrast.h"

#include <gtest/gtest.h>

namespace {

struct RatioCase {
    const char* name;
    TColor a;
    TColor b;
    double ratio;
};

// #767676 on white is the guidelines' darkest grey that just passes 4.5:1; #777777 fails.
const RatioCase kRatios[] = {
    {"BlackOnWhite", clBlack, clWhite, 21.0},        {"WhiteOnBlack", clWhite, clBlack, 21.0},
    {"EqualColours", 0x336699, 0x336699, 1.0},       {"RedOnWhite", clRed, clWhite, 3.998},
    {"Grey767676OnWhite", 0x767676, clWhite, 4.542}, {"Grey777777OnWhite", 0x777777, clWhite, 4.478},
    {"BlueOnWhite", 0xFF0000, clWhite, 8.592},       {"GreenOnBlack", 0x00FF00, clBlack, 15.304},
};

class ContrastRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ContrastRatioTest, MatchesThePublishedValue) {
    EXPECT_NEAR(ContrastRatio(GetParam().a, GetParam().b), GetParam().ratio, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Colours, ContrastRatioTest, ::testing::ValuesIn(kRatios),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(RelativeLuminance, WeighsTheChannelsInTheirByteOrder) {
    EXPECT_DOUBLE_EQ(RelativeLuminance(clBlack), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(clWhite), 1.0);
    EXPECT_NEAR(RelativeLuminance(clRed), 0.2126, 1e-12);     // red in the low byte
    EXPECT_NEAR(RelativeLuminance(0x00FF00), 0.7152, 1e-12);  // green
    EXPECT_NEAR(RelativeLuminance(0xFF0000), 0.0722, 1e-12);  // blue in the high byte
    EXPECT_DOUBLE_EQ(RelativeLuminance(clWindowText & 0xFFFFFF), RelativeLuminance(0x000008));
    // Below the knee the channel is linear: 10/255 / 12.92.
    EXPECT_NEAR(RelativeLuminance(0x0A0A0A), 10.0 / 255 / 12.92, 1e-12);
}

TEST(LargeText, FromEighteenPointsOrFourteenInBold) {
    EXPECT_TRUE(IsLargeText(24, false));
    EXPECT_FALSE(IsLargeText(23, false));
    EXPECT_TRUE(IsLargeText(19, true));   // 14.25 points
    EXPECT_FALSE(IsLargeText(18, true));  // 13.5 points
    EXPECT_FALSE(IsLargeText(19, false));
}

}  // namespace
