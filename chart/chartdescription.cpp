/*
 * Builds the German texts a screen reader gives for the picture area and the input fields.
 * DescribeChart evaluates the chart's data once. It names the distribution from n and p, then
 * writes one description with the bar range, the largest probability with every k that reaches it,
 * and μ and σ. The other texts are fixed, and only the p field's text depends on the separator.
 */
#include "chartdescription.h"

#include "evaluation.h"
#include "probabilitytext.h"

namespace {

constexpr int kDecimals = 4;

// value to four decimals, without the zeros at the end (and the separator before none).
std::string FormatShort(Extended value, char decimalSeparator) {
    // With four decimals, 2,5000 loses its zeros and becomes 2,5, while 3,0000 loses the zeros and
    // then the separator and becomes 3.
    std::string text = FormatDecimals(value, kDecimals, decimalSeparator);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == decimalSeparator)
        text.pop_back();
    return text;
}

}  // namespace

TChartDescription DescribeNoChart() {
    return {"Stabdiagramm", "Es ist kein Diagramm gezeichnet."};
}

TChartDescription DescribeChart(const TChartData& chart, char decimalSeparator) {
    const TEvaluation values = Evaluate(chart);
    const std::string n = std::to_string(chart.n);

    TChartDescription result;
    result.name = "Stabdiagramm der Binomialverteilung B(" + n + "; " +
                  FormatSignificant(Real6ToExtended(chart.p), decimalSeparator) + ")";

    std::string largest;
    // Each mode brings its own "P(X = k) = " prefix, so two modes read "P(X = 4) = P(X = 5) = "
    // followed by a single value.
    for (const std::int32_t k : values.Modes())
        largest += "P(X = " + std::to_string(k) + ") = ";
    // The first mode's probability is written once after the chain, and only when a mode exists.
    if (values.modeCount > 0)
        largest += FormatDecimals(values.pmf[values.modes[0]], kDecimals, decimalSeparator);
    result.description = "Balken für k = 0 bis " + n + ". Größte Wahrscheinlichkeit " + largest +
                         ". Erwartungswert μ = " + FormatShort(values.mu, decimalSeparator) +
                         ", Standardabweichung σ = " + FormatShort(values.sigma, decimalSeparator) + ".";
    return result;
}

std::string NFieldDescription() {
    return "ganze Zahl von 3 bis 100";
}

std::string PFieldDescription(char decimalSeparator) {
    return std::string("Dezimalzahl über 0") + decimalSeparator + "01 und unter 1";
}
