#pragma once

#include <QByteArray>

#include <vector>

#include "chart/evaluation.h"
#include "chart/simulation.h"
#include "export/evaluationoptions.h"

// The evaluation values of a chart as one JSON object for scripts: n, p (the stored value),
// mean, sd, laplace, modes, values (k, pdf, cdf, sf per k), sigma (c, from, to, probability
// per factor; from and to null for an empty set), interval (from, to, probability; only with
// --from and --to) and tests (alpha; left with to, right with from, two_sided with to and
// from, each with its probability; a missing region's bound is null) and marked (only with
// --mark: parts, each with from, to, probability, with_correction and without_correction,
// the normal approximations, and the same three of the total). Numbers are JSON
// numbers, written by QJsonDocument as the shortest text that reads back as the same double.
// Ends with a line break.
//
// With --simulate it holds "simulation": seed (as a string of digits, since a seed may
// exceed the 2^53 up to which a JSON number is exact), runs, counts and relative per k,
// mean, sd, max_deviation (with max_deviation_k), hits and trials; with --alpha or --p1
// also tests (left, right, two_sided, each with rejected, share and the alpha of its
// region) and, with --p1, p1 (p, hits, trials and the three tests' rejected, share and
// power for the runs under B(n; p₁)).
struct TSimulationReport {
    const TSimulation* runs = nullptr;
    TSimulationSummary summary;
    std::vector<TSimulatedTest> tests;  // empty: the tests were not asked for
    const TSimulation* runsUnderP1 = nullptr;
    std::vector<TSimulatedTest> testsUnderP1;
};
QByteArray EvaluationJson(const TEvaluation& e, const TEvaluationOptions& options,
                          const std::vector<TRange>& marked = {},
                          const TSimulationReport* simulation = nullptr);
