// The texts a screen reader reads for the picture area and the input fields.
#include "chart/chartdescription.h"

#include "chart/verteilung.h"
#include "tests/support/typedp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Chart passes p to ChartDataOf as given but computes the distribution from p first converted to
// the six-byte real, so the texts describe the stored p.
TChartData Chart(std::int32_t n, Extended p) {
    return ChartDataOf(n, p, BerechneVerteilung(n, ExtendedToReal6(p)));
}

// One row per chart: n, p and the separator go in, and the exact name and description texts are
// expected back, with the separator showing in every decimal of both.
struct DescriptionCase {
    const char* name;
    std::int32_t n;
    Extended p;
    char separator;
    const char* chartName;
    const char* description;
};

// In TwoModesUnderThePoint, B(9; 0,5) has P(X = 4) = P(X = 5), so both k appear in one equation,
// and μ = 4.5 and σ = 1.5 are written with '.'.
const DescriptionCase kCases[] = {
    {"TheCentredPreset", 10, 0.5_ext, ',', "Stabdiagramm der Binomialverteilung B(10; 0,5)",
     "Balken für k = 0 bis 10. Größte Wahrscheinlichkeit P(X = 5) = 0,2461. "
     "Erwartungswert μ = 5, Standardabweichung σ = 1,5811."},
    {"TwoModesUnderThePoint", 9, 0.5_ext, '.', "Stabdiagramm der Binomialverteilung B(9; 0.5)",
     "Balken für k = 0 bis 9. Größte Wahrscheinlichkeit P(X = 4) = P(X = 5) = 0.2461. "
     "Erwartungswert μ = 4.5, Standardabweichung σ = 1.5."},
    // The stored 0,3 is not 0.3: μ is 5.99999… and still read as 6.
    {"AStoredPThatIsNotExact", 20, 0.3_ext, ',', "Stabdiagramm der Binomialverteilung B(20; 0,3)",
     "Balken für k = 0 bis 20. Größte Wahrscheinlichkeit P(X = 6) = 0,1916. "
     "Erwartungswert μ = 6, Standardabweichung σ = 2,0494."},
    {"TheSmallestP", 100, 0.01_ext, ',', "Stabdiagramm der Binomialverteilung B(100; 0,01)",
     "Balken für k = 0 bis 100. Größte Wahrscheinlichkeit P(X = 1) = 0,3697. "
     "Erwartungswert μ = 1, Standardabweichung σ = 0,995."},
    {"TheModeAtTheEnd", 3, 0.99_ext, ',', "Stabdiagramm der Binomialverteilung B(3; 0,99)",
     "Balken für k = 0 bis 3. Größte Wahrscheinlichkeit P(X = 3) = 0,9703. "
     "Erwartungswert μ = 2,97, Standardabweichung σ = 0,1723."},
};

class ChartDescriptionTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(ChartDescriptionTest, NamesTheDistributionAndGivesItsEssentials) {
    const DescriptionCase& c = GetParam();
    const TChartDescription texts = DescribeChart(Chart(c.n, c.p), c.separator);
    EXPECT_EQ(texts.name, c.chartName);
    EXPECT_EQ(texts.description, c.description);
}

// Each row's name becomes the test's suffix, so gtest needs these names to be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Charts, ChartDescriptionTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// With no chart, the name keeps only "Stabdiagramm", without the distribution and its n and p.
TEST(ChartDescription, WithoutAChartSaysThatNoneIsDrawn) {
    const TChartDescription texts = DescribeNoChart();
    EXPECT_EQ(texts.name, "Stabdiagramm");
    EXPECT_EQ(texts.description, "Es ist kein Diagramm gezeichnet.");
}

// The n field takes no separator because n is whole; in the p field only 0,01 takes the separator,
// while 1 is written without decimals.
TEST(FieldDescription, GivesTheAcceptedRangeWithTheSeparator) {
    EXPECT_EQ(NFieldDescription(), "ganze Zahl von 3 bis 100");
    EXPECT_EQ(PFieldDescription(','), "Dezimalzahl über 0,01 und unter 1");
    EXPECT_EQ(PFieldDescription('.'), "Dezimalzahl über 0.01 und unter 1");
}

}  // namespace
