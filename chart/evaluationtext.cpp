/*
 * Turns the values of an evaluation into the program's German text lines: the distribution, sets
 * of whole numbers, events, the test regions, the modes, a bar's tool tip and the whole summary.
 * SummaryText builds on the others and runs the three tests itself at the α it is given, so one
 * TEvaluation serves a summary for any α. Every probability goes through Is: given a count of
 * decimals it is written at fixed decimals by ProbabilityRelationText, otherwise to significant
 * digits after "= ".
 */
#include "evaluationtext.h"

#include "platform/runtime/numtext.h"
#include "probabilitytext.h"

namespace {

// "= 0,0332", or "< 0,00005" for a small probability at fixed decimals.
std::string Is(Extended probability, std::optional<int> decimals, char separator) {
    // Only the fixed-decimal form can show a relation other than "=", such as "< 0,00005"; the
    // significant-digit form always writes "=".
    return decimals ? ProbabilityRelationText(probability, *decimals, separator)
                    : "= " + FormatSignificant(probability, separator);
}

}  // namespace

std::string DistributionText(std::int32_t n, Real6 p, char decimalSeparator) {
    return "B(" + IntToStr(n) + "; " + FormatSignificant(Real6ToExtended(p), decimalSeparator) + ")";
}

// Two numbers are written out in full, and three or more shrink to the first and the last: {3, 4,
// 5, 6} gives "{3; …; 6}". A missing range gives "{ }".
std::string RangeText(const std::optional<TRange>& range) {
    if (!range)
        return "{ }";
    const std::string from = IntToStr(range->from);
    const std::string to = IntToStr(range->to);
    if (range->from == range->to)
        return "{" + from + "}";
    if (range->to == range->from + 1)
        return "{" + from + "; " + to + "}";
    return "{" + from + "; …; " + to + "}";
}

// Picks the shortest event: one k as "P(X = k)", a range from 0 ending below n as "P(X ≤ to)", and
// one reaching n from above 0 as "P(X ≥ from)". The whole table, 0 to n, falls through to the
// two-sided form, so n = 10 gives "P(0 ≤ X ≤ 10)".
std::string EventText(TRange range, std::int32_t n) {
    const std::string from = IntToStr(range.from);
    const std::string to = IntToStr(range.to);
    if (range.from == range.to)
        return "P(X = " + from + ")";
    if (range.from == 0 && range.to < n)
        return "P(X ≤ " + to + ")";
    if (range.to == n && range.from > 0)
        return "P(X ≥ " + from + ")";
    return "P(" + from + " ≤ X ≤ " + to + ")";
}

std::string RejectionRegionText(const TRejectionRegion& region, std::optional<int> decimals,
                                char decimalSeparator) {
    if (!region.range)
        return "kein Ablehnungsbereich";
    return "Ablehnungsbereich " + RangeText(region.range) + ", P " +
           Is(region.probability, decimals, decimalSeparator);
}

std::string TwoSidedTestText(const TTwoSidedTest& test, std::optional<int> decimals, char decimalSeparator) {
    if (!test.left.range && !test.right.range)
        return "kein Ablehnungsbereich";
    std::string regions;
    if (test.left.range)
        regions = RangeText(test.left.range);
    // Where only the right region exists it stands alone, without a leading " ∪ ".
    if (test.right.range)
        regions += (regions.empty() ? "" : " ∪ ") + RangeText(test.right.range);
    return "Ablehnungsbereich " + regions + ", P " + Is(test.probability, decimals, decimalSeparator);
}

std::string LaplaceText(bool laplace) {
    return laplace ? "Laplace-Bedingung σ > 3 erfüllt" : "Laplace-Bedingung σ > 3 nicht erfüllt";
}

// Two modes are joined, as in "4 und 5".
std::string ModesText(const TEvaluation& e) {
    std::string text;
    for (const std::int32_t k : e.Modes()) {
        if (!text.empty())
            text += " und ";
        text += IntToStr(k);
    }
    return text;
}

// k must lie within 0 to e.n, since it indexes the arrays unchecked; the tool tip always shows
// four decimals, whatever the summary uses.
std::string BarToolTipText(const TEvaluation& e, std::int32_t k, char decimalSeparator) {
    const std::string kText = IntToStr(k);
    const auto i = static_cast<std::size_t>(k);
    return "k = " + kText + ": P(X = " + kText + ") " +
           ProbabilityRelationText(e.pmf[i], 4, decimalSeparator) + " · P(X ≤ " + kText + ") " +
           ProbabilityRelationText(e.cdf[i], 4, decimalSeparator);
}

std::string SummaryText(const TEvaluation& e, Extended alpha, const std::optional<TRange>& between,
                        std::optional<int> decimals, char decimalSeparator) {
    const char s = decimalSeparator;
    std::string text = "Binomialverteilung " + DistributionText(e.n, e.p, s) + "\n";
    text += "Erwartungswert μ = " + FormatSignificant(e.mu, s) + "\n";
    text += "Standardabweichung σ = " + FormatSignificant(e.sigma, s) + "\n";
    text += LaplaceText(e.laplace) + "\n";
    // The plural heading is used exactly when two modes were found.
    text += (e.modeCount > 1 ? "Modalwerte: " : "Modalwert: ") + ModesText(e) + "\n";
    text += "σ-Intervalle [μ − cσ; μ + cσ]:\n";
    for (const TSigmaInterval& interval : e.sigmaIntervals) {
        text += "  c = " + FormatSignificant(interval.c, s) + ": " + RangeText(interval.range) + ", P " +
                Is(interval.probability, decimals, s) + "\n";
    }
    text += "Tests zum Signifikanzniveau α = " + FormatSignificant(alpha, s) + ":\n";
    text += "  linksseitig: " + RejectionRegionText(LeftSidedTest(e, alpha), decimals, s) + "\n";
    text += "  rechtsseitig: " + RejectionRegionText(RightSidedTest(e, alpha), decimals, s) + "\n";
    text += "  zweiseitig mit α/2 = " + FormatSignificant(alpha / 2, s) +
            " auf jeder Seite: " + TwoSidedTestText(TwoSidedTest(e, alpha), decimals, s) + "\n";
    // ProbabilityBetween raises std::invalid_argument unless 0 ≤ from ≤ to ≤ n, so the caller
    // checks the bounds with IsBetweenInRange first.
    if (between) {
        text += EventText(*between, e.n) + " " +
                Is(ProbabilityBetween(e, between->from, between->to), decimals, s) + "\n";
    }
    return text;
}
