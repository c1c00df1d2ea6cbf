#include "chart/evaluationtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEvaluation Of(std::int32_t n, Extended p) {
    return Evaluate(n, ExtendedToReal6(p));
}

}  // namespace

TEST(EvaluationText, RangesAndRegions) {
    EXPECT_EQ(RangeText(std::nullopt), "{ }");
    EXPECT_EQ(RangeText(TRange{3, 3}), "{3}");
    EXPECT_EQ(RangeText(TRange{3, 4}), "{3; 4}");
    EXPECT_EQ(RangeText(TRange{0, 3}), "{0; …; 3}");
    const TEvaluation b25 = Of(25, 0.3_ext);
    EXPECT_EQ(RejectionRegionText(LeftSidedTest(b25), 4, ','), "Ablehnungsbereich {0; …; 3}, P = 0,0332");
    EXPECT_EQ(TwoSidedTestText(TwoSidedTest(b25), 4, ','),
              "Ablehnungsbereich {0; …; 2} ∪ {13; …; 25}, P = 0,0264");
    const TEvaluation b3 = Of(3, 0.5_ext);
    EXPECT_EQ(RejectionRegionText(RightSidedTest(b3), 4, ','), "kein Ablehnungsbereich");
    EXPECT_EQ(TwoSidedTestText(TwoSidedTest(b3), std::nullopt, ','), "kein Ablehnungsbereich");
    // Only one side: B(10; 0,05) at 5 % has no left region but a right one.
    const TEvaluation skewed = Of(10, 0.05_ext);
    EXPECT_EQ(TwoSidedTestText(TwoSidedTest(skewed), 4, '.'), "Ablehnungsbereich {3; …; 10}, P = 0.0115");
}

TEST(EvaluationText, HeadLinesAndTooltip) {
    const TEvaluation b25 = Of(25, 0.3_ext);
    EXPECT_EQ(DistributionText(25, b25.p, ','), "B(25; 0,3)");
    EXPECT_EQ(LaplaceText(false), "Laplace-Bedingung σ > 3 nicht erfüllt");
    EXPECT_EQ(LaplaceText(Of(100, 0.4_ext).laplace), "Laplace-Bedingung σ > 3 erfüllt");
    EXPECT_EQ(ModesText(b25), "7");
    EXPECT_EQ(ModesText(Of(3, 0.5_ext)), "1; 2");
    EXPECT_EQ(BarToolTipText(b25, 7, ','), "k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118");
    EXPECT_EQ(BarToolTipText(b25, 0, '.'), "k = 0: P(X = 0) = 0.0001 · P(X ≤ 0) = 0.0001");
}

TEST(EvaluationText, SummaryOfTenTwentyPercent) {
    const TEvaluation e = Of(10, 0.2_ext);
    const std::string text = SummaryText(e, 0.05_ext, TRange{1, 3}, 4, ',');
    EXPECT_TRUE(text.starts_with("Binomialverteilung B(10; 0,2)\nErwartungswert μ = 2\n")) << text;
    EXPECT_NE(text.find("\nModalwert: 2\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("P(1 ≤ X ≤ 3) = 0,7718\n")) << text;
    EXPECT_EQ(SummaryText(e, 0.05_ext, std::nullopt, 4, ',').find("P(1"), std::string::npos);
}
