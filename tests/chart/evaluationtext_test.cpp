#include "chart/evaluationtext.h"

#include "tests/support/typedp.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

TEvaluation Of(std::int32_t n, Extended p) {
    return EvaluateTyped(n, p);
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

// An event is written as a textbook writes it: one k as "X = k", a tail from 0 or up to n as
// the tail, the whole table and any other range with both bounds.
TEST(EvaluationText, EventsAsTheBooksWriteThem) {
    const struct {
        TRange range;
        const char* text;
    } cases[] = {
        {{40, 40}, "P(X = 40)"},      {{0, 0}, "P(X = 0)"},         {{100, 100}, "P(X = 100)"},
        {{0, 31}, "P(X ≤ 31)"},       {{0, 99}, "P(X ≤ 99)"},       {{61, 100}, "P(X ≥ 61)"},
        {{1, 100}, "P(X ≥ 1)"},       {{0, 100}, "P(0 ≤ X ≤ 100)"}, {{1, 99}, "P(1 ≤ X ≤ 99)"},
        {{35, 45}, "P(35 ≤ X ≤ 45)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventText(c.range, 100), c.text);
}

TEST(EvaluationText, HeadLinesAndTooltip) {
    const TEvaluation b25 = Of(25, 0.3_ext);
    EXPECT_EQ(DistributionText(25, b25.p, ','), "B(25; 0,3)");
    EXPECT_EQ(LaplaceText(false), "Laplace-Bedingung σ > 3 nicht erfüllt");
    EXPECT_EQ(LaplaceText(Of(100, 0.4_ext).laplace), "Laplace-Bedingung σ > 3 erfüllt");
    EXPECT_EQ(ModesText(b25), "7");
    EXPECT_EQ(ModesText(Of(3, 0.5_ext)), "1 und 2");
    EXPECT_EQ(BarToolTipText(b25, 7, ','), "k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118");
    EXPECT_EQ(BarToolTipText(b25, 0, '.'), "k = 0: P(X = 0) = 0.0001 · P(X ≤ 0) = 0.0001");
    EXPECT_EQ(BarToolTipText(Of(100, 0.2_ext), 1, ','), "k = 1: P(X = 1) < 0,00005 · P(X ≤ 1) < 0,00005");
}

TEST(EvaluationText, SummaryOfTenTwentyPercent) {
    const TEvaluation e = Of(10, 0.2_ext);
    const std::string text = SummaryText(e, 0.05_ext, TRange{1, 3}, 4, ',');
    EXPECT_TRUE(text.starts_with("Binomialverteilung B(10; 0,2)\nErwartungswert μ = 2\n")) << text;
    EXPECT_NE(text.find("\nModalwert: 2\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("P(1 ≤ X ≤ 3) = 0,7718\n")) << text;
    EXPECT_EQ(SummaryText(e, 0.05_ext, std::nullopt, 4, ',').find("P(1"), std::string::npos);
}

// The two-sided test names its convention, half of α on each side, in the separator in force.
TEST(EvaluationText, TheTwoSidedTestPutsHalfOfAlphaOnEachSide) {
    const TEvaluation e = Of(10, 0.2_ext);
    for (const auto& [alpha, separator, line] : {
             std::tuple{0.05_ext, ',',
                        "\n  zweiseitig mit α/2 = 0,025 auf jeder Seite: Ablehnungsbereich {6; …; 10}, "
                        "P = 0,0064\n"},
             std::tuple{0.1_ext, '.',
                        "\n  zweiseitig mit α/2 = 0.05 auf jeder Seite: Ablehnungsbereich {5; …; 10}, "
                        "P = 0.0328\n"},
         }) {
        const std::string text = SummaryText(e, alpha, std::nullopt, 4, separator);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
}

// A small probability at fixed decimals reads as the bound it lies below; without decimals
// it keeps its digits.
TEST(EvaluationText, SmallProbabilitiesInTheSummary) {
    const TEvaluation e = Of(100, 0.5_ext);
    const std::string fixed = SummaryText(e, 1e-7_ext, TRange{0, 20}, 4, ',');
    EXPECT_NE(fixed.find("\n  linksseitig: Ablehnungsbereich {0; …; 24}, P < 0,00005\n"), std::string::npos)
        << fixed;
    EXPECT_TRUE(fixed.ends_with("\nP(X ≤ 20) < 0,00005\n")) << fixed;
    EXPECT_NE(fixed.find("\n  c = 1: {45; …; 55}, P = 0,7287\n"), std::string::npos) << fixed;
    const std::string plain = SummaryText(e, 1e-7_ext, TRange{0, 20}, std::nullopt, ',');
    EXPECT_NE(plain.find("\nP(X ≤ 20) = 5,57954"), std::string::npos) << plain;
}

// The modes and σ intervals of p as typed: (n + 1)p = 6 gives two modes, and μ − σ = 16
// belongs to the interval.
TEST(EvaluationText, SummaryWithTwoModesAndWholeSigmaBounds) {
    const std::string b19 = SummaryText(Of(19, 0.3_ext), 0.05_ext, std::nullopt, 4, ',');
    EXPECT_NE(b19.find("\nModalwerte: 5 und 6\n"), std::string::npos) << b19;
    const std::string b100 = SummaryText(Of(100, 0.2_ext), 0.05_ext, std::nullopt, 4, ',');
    EXPECT_NE(b100.find("\n  c = 1: {16; …; 24}, P = 0,7401\n  c = 2: {12; …; 28}, P = 0,9674\n"
                        "  c = 3: {8; …; 32}, P = 0,9982\n"),
              std::string::npos)
        << b100;
}
