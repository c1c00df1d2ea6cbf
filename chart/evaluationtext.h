#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "evaluation.h"

// The evaluation values as German text, for the evaluation window and the exporter's
// summary. Numbers are written with decimalSeparator: probabilities to `decimals` decimals
// where a count is given (FormatProbabilityDecimals, so a small one reads "P < 0,00005"),
// otherwise to ten significant digits (FormatSignificant).

// "B(10; 0,2)": n and the stored p.
std::string DistributionText(std::int32_t n, Real6 p, char decimalSeparator);

// "{3}", "{3; 4}", "{0; …; 3}"; "{ }" for an empty set.
std::string RangeText(const std::optional<TRange>& range);

// The event of the k from range.from to range.to of B(n; p) as a textbook writes it:
// "P(X = 40)" for one k, a tail as the tail it is, "P(X ≤ 31)" from 0 and "P(X ≥ 61)" up to n,
// otherwise "P(35 ≤ X ≤ 45)" (and so the whole table, "P(0 ≤ X ≤ 20)").
std::string EventText(TRange range, std::int32_t n);

// "Laplace-Bedingung σ > 3 erfüllt" or "… nicht erfüllt".
std::string LaplaceText(bool laplace);

// The one mode or the two: "7", "4 und 5".
std::string ModesText(const TEvaluation& e);

// "Ablehnungsbereich {0; …; 3}, P = 0,0332", or "kein Ablehnungsbereich".
std::string RejectionRegionText(const TRejectionRegion& region, std::optional<int> decimals,
                                char decimalSeparator);
// Both regions of the two-sided test, joined by "∪", with the probability of the union; or
// "kein Ablehnungsbereich".
std::string TwoSidedTestText(const TTwoSidedTest& test, std::optional<int> decimals, char decimalSeparator);

// The tooltip of the bar of k: "k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118", with four
// decimals. Requires 0 ≤ k ≤ n.
std::string BarToolTipText(const TEvaluation& e, std::int32_t k, char decimalSeparator);

// The whole evaluation as lines of text, each ended by "\n": the distribution, μ, σ, the
// Laplace line, the modes, the σ intervals, the three tests at alpha and, where given,
// P(a ≤ X ≤ b). Requires IsAlphaInRange(alpha) and a range within IsBetweenInRange.
std::string SummaryText(const TEvaluation& e, Extended alpha, const std::optional<TRange>& between,
                        std::optional<int> decimals, char decimalSeparator);
