#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binomial.h"
#include "simulation.h"

// The German texts of a simulation, with the decimal separator given: the values at ten
// significant digits, or at `decimals` fixed decimals where given.

// "1000 Wiederholungen von B(20; 0,3), Startwert 42".
std::string SimulationHeadingText(const TSimulation& simulation, char decimalSeparator);

// "Anteil der Treffer: 5987 von 20000 Versuchen = 0,29935 (p = 0,3)".
std::string HitShareText(const TSimulation& simulation, const TSimulationSummary& summary,
                         std::optional<int> decimals, char decimalSeparator);

// The relative frequency of each k beside P(X = k), one line each:
// "k = 6: 191-mal, h = 0,191 (P(X = 6) = 0,191638…)".
std::string FrequencyLineText(const TSimulation& simulation, const TSimulationSummary& summary,
                              const TBinomial& exact, std::int32_t k, std::optional<int> decimals,
                              char decimalSeparator);

// "linksseitig: 48 von 1000 Wiederholungen abgelehnt = 0,048 (α = 0,0443)", or with
// "(Güte 1 − β = 0,7121)" under another p.
std::string SimulatedTestText(const TSimulation& simulation, const TSimulatedTest& test,
                              std::optional<int> decimals, char decimalSeparator);

// What the share of rejections means: under p₀ "In etwa α der Fälle irrt sich der Test.",
// under another p "In etwa 1 − β der Fälle erkennt der Test, dass H0 nicht zutrifft.".
std::string SimulatedTestMeaningText(bool underNull);

// The whole simulation as the exporter's --summary prints it, each line ended: heading,
// share of hits, mean and standard deviation beside μ and σ, the largest deviation and the
// frequencies.
std::string SimulationSummaryText(const TSimulation& simulation, const TSimulationSummary& summary,
                                  const TBinomial& exact, std::optional<int> decimals, char decimalSeparator);

// The simulated tests at level α, each line ended: a heading ("Simulierte Tests zum
// Signifikanzniveau α = 0,05:" or "… unter p₁ = 0,6:"), one line per test, the meaning.
std::string SimulatedTestsText(const TSimulation& simulation, const std::vector<TSimulatedTest>& tests,
                               Extended alpha, std::optional<int> decimals, char decimalSeparator);
