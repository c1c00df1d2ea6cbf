#pragma once

#include <QByteArray>

#include <vector>

#include "chart/evaluation.h"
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
QByteArray EvaluationJson(const TEvaluation& e, const TEvaluationOptions& options,
                          const std::vector<TRange>& marked = {});
