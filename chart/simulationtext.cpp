/*
 * Builds the German lines that report a simulation and its simulated tests, from a TSimulation,
 * its TSimulationSummary, the exact TBinomial and a list of TSimulatedTest. The builders for
 * single lines (heading, share of hits, one frequency, one test) are joined by
 * SimulationSummaryText and SimulatedTestsText, which end every line with "\n". The simulated
 * numbers all pass through Value or Probability, so one `decimals` switches them together from
 * significant digits to fixed decimals. The reference values μ, σ, p and α stay in significant
 * digits either way.
 */
#include "simulationtext.h"

#include "evaluationtext.h"
#include "platform/runtime/numtext.h"
#include "probabilitytext.h"

namespace {

// Mean and standard deviation go through FormatDecimals. Without `decimals` they are written in
// significant digits, as in Probability.
std::string Value(Extended value, std::optional<int> decimals, char separator) {
    return decimals ? FormatDecimals(value, *decimals, separator) : FormatSignificant(value, separator);
}

// Shares and probabilities go through FormatProbabilityDecimals instead of FormatDecimals. Without
// `decimals` both helpers write the same way.
std::string Probability(Extended value, std::optional<int> decimals, char separator) {
    return decimals ? FormatProbabilityDecimals(value, *decimals, separator)
                    : FormatSignificant(value, separator);
}

// kTwoSided leaves the switch and reaches the final return. Any value outside the three
// enumerators also reads "zweiseitig", so the function returns a text in every case.
const char* SideText(TTestSide side) {
    switch (side) {
        case TTestSide::kLeft:
            return "linksseitig";
        case TTestSide::kRight:
            return "rechtsseitig";
        case TTestSide::kTwoSided:
            break;
    }
    return "zweiseitig";
}

}  // namespace

// The singular is used only for exactly one run; 0 runs reads "0 Wiederholungen".
std::string SimulationHeadingText(const TSimulation& simulation, char decimalSeparator) {
    return std::to_string(simulation.runs()) +
           (simulation.runs() == 1 ? " Wiederholung" : " Wiederholungen") + " von " +
           DistributionText(simulation.n(), simulation.p(), decimalSeparator) + ", Startwert " +
           std::to_string(simulation.seed());
}

std::string HitShareText(const TSimulation& simulation, const TSimulationSummary& summary,
                         std::optional<int> decimals, char decimalSeparator) {
    return "Anteil der Treffer: " + std::to_string(simulation.hits()) + " von " +
           std::to_string(simulation.trials()) +
           " Versuchen = " + Probability(summary.hitShare, decimals, decimalSeparator) +
           " (p = " + FormatSignificant(Real6ToExtended(simulation.p()), decimalSeparator) + ")";
}

std::string FrequencyLineText(const TSimulation& simulation, const TSimulationSummary& summary,
                              const TBinomial& exact, std::int32_t k, std::optional<int> decimals,
                              char decimalSeparator) {
    // k indexes counts, relative and pmf unchecked, so callers keep 0 ≤ k ≤ n, as the loop in
    // SimulationSummaryText does.
    const auto i = static_cast<std::size_t>(k);
    return "k = " + IntToStr(k) + ": " + std::to_string(simulation.counts()[i]) +
           "-mal, h = " + Probability(summary.relative[i], decimals, decimalSeparator) +
           " (P(X = " + IntToStr(k) + ") = " + Probability(exact.pmf[i], decimals, decimalSeparator) + ")";
}

std::string SimulatedTestText(const TSimulation& simulation, const TSimulatedTest& test,
                              std::optional<int> decimals, char decimalSeparator) {
    // test.underNull decides whether the expected share is labelled α or the power 1 − β.
    return std::string(SideText(test.side)) + ": " + std::to_string(test.share.rejected) + " von " +
           std::to_string(simulation.runs()) +
           " Wiederholungen abgelehnt = " + Probability(test.share.share, decimals, decimalSeparator) +
           (test.underNull ? " (α = " : " (Güte 1 − β = ") +
           Probability(test.expected, decimals, decimalSeparator) + ")";
}

std::string SimulatedTestMeaningText(bool underNull) {
    return underNull ? "In etwa α der Fälle irrt sich der Test."
                     : "In etwa 1 − β der Fälle erkennt der Test, dass H0 nicht zutrifft.";
}

std::string SimulationSummaryText(const TSimulation& simulation, const TSimulationSummary& summary,
                                  const TBinomial& exact, std::optional<int> decimals,
                                  char decimalSeparator) {
    const char s = decimalSeparator;
    std::string text = "Simulation: " + SimulationHeadingText(simulation, s) + "\n";
    text += HitShareText(simulation, summary, decimals, s) + "\n";
    text += "Mittelwert der Trefferzahlen: " + Value(summary.mean, decimals, s) +
            " (μ = " + FormatSignificant(summary.mu, s) + ")\n";
    text += "Standardabweichung der Trefferzahlen: " + Value(summary.sd, decimals, s) +
            " (σ = " + FormatSignificant(summary.sigma, s) + ")\n";
    text += "Größte Abweichung max |h(k) − P(X = k)| = " + Probability(summary.maxDeviation, decimals, s) +
            " bei k = " + IntToStr(summary.maxDeviationAt) + "\n";
    text += "Häufigkeiten:\n";
    // The loop runs up to and including n, so it writes n + 1 lines.
    for (std::int32_t k = 0; k <= simulation.n(); ++k)
        text += "  " + FrequencyLineText(simulation, summary, exact, k, decimals, s) + "\n";
    return text;
}

std::string SimulatedTestsText(const TSimulation& simulation, const std::vector<TSimulatedTest>& tests,
                               Extended alpha, std::optional<int> decimals, char decimalSeparator) {
    // With no tests the result is empty, with not even a heading.
    if (tests.empty())
        return {};
    const char s = decimalSeparator;
    std::string text = "Simulierte Tests zum Signifikanzniveau α = " + FormatSignificant(alpha, s);
    // Only the first test decides the heading and the closing line of meaning. Under another p,
    // the heading names the simulation's own p as p₁ and repeats the simulation's heading.
    if (!tests.front().underNull)
        text += " unter p₁ = " + FormatSignificant(Real6ToExtended(simulation.p()), s) + " (" +
                SimulationHeadingText(simulation, s) + ")";
    text += ":\n";
    for (const TSimulatedTest& test : tests)
        text += "  " + SimulatedTestText(simulation, test, decimals, s) + "\n";
    text += "  " + SimulatedTestMeaningText(tests.front().underNull) + "\n";
    return text;
}
