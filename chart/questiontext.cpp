/*
 * Builds the German sentences shown beside the hypothesis test and the inverse questions from
 * results passed in: the hypotheses, the decision rule, the regions, the errors of the first and
 * second kind, the decision for an observed k, and the answers for the smallest n, the smallest
 * and largest k, and p. Probabilities are written through Is, at fixed decimals or to ten
 * significant digits. Answers compared with a threshold go through IsAgainst, which replaces a
 * rounded number with its relation to q wherever the rounding would contradict whether the
 * condition holds. Thresholds appear as typed, through Typed. QuestionSummaryText computes its
 * tests and answers itself and joins such sentences into lines.
 */
#include "questiontext.h"

#include "evaluationtext.h"
#include "exacttail.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numtext.h"
#include "probabilitytext.h"

namespace {

// "= 0,0332", or "< 0,00005" for a small probability at fixed decimals; without fixed
// decimals to ten significant digits, written as a decimal ("0,00009608207316") as the
// thresholds and p beside it are.
std::string Is(Extended probability, std::optional<int> decimals, char separator) {
    return decimals ? ProbabilityRelationText(probability, *decimals, separator)
                    : "= " + FormatSignificantPlain(probability, separator);
}

std::string Plain(Extended value, char separator) {
    return FormatSignificantPlain(value, separator);
}

// A threshold q as it was typed ("0,999999999999", where ten significant digits give "1").
std::string Typed(Extended q, char separator) {
    // TypedDecimalOf gives the typed digits and how many of them follow the separator. Zeros are
    // put in front so that one digit stands before the separator: digits "25" with scale 3 become
    // "0025" and then "0,025". Scale 0 leaves a whole number, and no digits give "0".
    const TDecimal d = TypedDecimalOf(q);
    std::string digits = d.digits.empty() ? "0" : d.digits;
    const auto scale = static_cast<std::size_t>(d.scale);
    if (scale == 0)
        return digits;
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    digits.insert(digits.size() - scale, 1, separator);
    return digits;
}

// A tail beside its threshold q in a condition P(…) ≥ q (atLeast) or P(…) ≤ q, as Is writes
// it, unless its rounded digits would say the other thing of it against q than its value does
// (which lies on the side of q that the exact tail lies on): then its relation to q itself,
// "< 0,9999999999999999", "= 0,19". A written q is the right relation for a tail that meets
// the condition, not for one that fails it.
std::string IsAgainst(Extended probability, Extended q, bool atLeast, std::optional<int> decimals,
                      char separator) {
    const std::string text = Is(probability, decimals, separator);
    // Only an "= …" text can contradict q; a relation such as "< 0,00005" from fixed decimals is
    // returned as it is.
    if (text.rfind("= ", 0) != 0)
        return text;
    // The written digits are read back as a reader would see them; a text that cannot be read back
    // is returned unchanged.
    const FloatText parsed = ReadFloatText(std::string_view(text).substr(2), separator);
    if (parsed.fault != FloatFault::kNone)
        return text;
    const Extended written = ValueOfFloatText(parsed).value;
    // below and above come from the unrounded tail, and both are false only when it equals q.
    const bool below = probability<q, above = probability> q;
    const bool fails = atLeast ? below : above;
    // Example: q = 0,9, atLeast, and a tail of 0,89999999999 whose digits come out as "= 0,9".
    // below holds and the condition fails, so the equal sign would claim the condition is met, and
    // "< 0,9" is returned. A tail above q written as "= 0,9" stays, since ≥ q then holds.
    if ((below && written > q) || (above && written < q) || (fails && written == q) ||
        (!below && !above && written != q))
        return (below ? "< " : above ? "> " : "= ") + Typed(q, separator);
    return text;
}

std::string Hits(std::int32_t count) {
    // One hit takes the singular verb, any other count the plural.
    return count == 1 ? "Treffer eintritt" : "Treffer eintreten";
}

// The event of a tail: "X ≤ 7", "X ≥ 13".
std::string AtMost(std::int32_t k) {
    return "X ≤ " + IntToStr(k);
}
std::string AtLeast(std::int32_t k) {
    return "X ≥ " + IntToStr(k);
}

// The probability of the acceptance region as the sum β is formed of.
std::string AcceptanceEvent(const THypothesisTest& test) {
    // Dereferences test.acceptance, so a caller must first make sure there is an acceptance
    // region, as BetaText does.
    return EventText(*test.acceptance, test.n);
}

}  // namespace

std::string NoDecisionText() {
    return "Für die Entscheidung die beobachtete Trefferzahl k eingeben.";
}

std::string TestChartCaption(std::int32_t n, Real6 p0, char decimalSeparator, std::optional<Real6> p1) {
    std::string caption = DistributionText(n, p0, decimalSeparator) + ", Ablehnungsbereich blau gestreift";
    if (p1)
        caption += "; daneben " + DistributionText(n, *p1, decimalSeparator) +
                   ", orange im Annahmebereich (β), braun im Ablehnungsbereich";
    return caption;
}

std::string CurveName(bool power) {
    return power ? "Gütefunktion" : "Operationscharakteristik";
}

std::string HypothesesText(const THypothesisTest& test, char decimalSeparator) {
    const std::string p0 = Plain(Real6ToExtended(test.p0), decimalSeparator);
    // Any side other than left or right gives ≠, as for the two-sided test.
    const char* relation = test.side == TTestSide::kLeft    ? " < "
                           : test.side == TTestSide::kRight ? " > "
                                                            : " ≠ ";
    return "H0: p = " + p0 + " gegen H1: p" + relation + p0;
}

std::string DecisionRuleText(const THypothesisTest& test) {
    // With neither region, α is 0 and no result rejects H0.
    if (!test.left.range && !test.right.range)
        return "Kein Ablehnungsbereich: H0 wird bei keinem Ergebnis abgelehnt.";
    std::string regions;
    std::string rule;
    if (test.left.range) {
        regions = RangeText(test.left.range);
        const std::int32_t to = test.left.range->to;
        rule = to == 0 ? "kein Treffer" : "höchstens " + IntToStr(to);
        // The left part takes its verb only when no right part follows; otherwise the right part's
        // verb ends the clause. For example, with to = 3 and from = 17 the clause is "Wenn
        // höchstens 3 oder mindestens 17 Treffer eintreten, …", and with to = 0 it starts "kein
        // Treffer oder …".
        if (!test.right.range)
            rule += " " + (to == 0 ? std::string("eintritt") : Hits(to));
    }
    if (test.right.range) {
        regions += (regions.empty() ? "" : " ∪ ") + RangeText(test.right.range);
        const std::int32_t from = test.right.range->from;
        rule += (rule.empty() ? "" : " oder ") + ("mindestens " + IntToStr(from) + " " + Hits(from));
    }
    return "Ablehnungsbereich " + regions + ": Wenn " + rule + ", wird H0 abgelehnt.";
}

std::string AcceptanceText(const THypothesisTest& test) {
    return test.acceptance ? "Annahmebereich " + RangeText(test.acceptance) : "kein Annahmebereich";
}

std::string FirstKindText(const THypothesisTest& test, std::optional<int> decimals, char decimalSeparator) {
    // The event names the tails of the rejection region joined with "+". Without any region, α is
    // written as 0 and actualAlpha is not shown.
    std::string event;
    if (test.left.range)
        event = "P(" + AtMost(test.left.range->to) + ")";
    if (test.right.range)
        event += (event.empty() ? "" : " + ") + ("P(" + AtLeast(test.right.range->from) + ")");
    const std::string level = " (Signifikanzniveau " + Plain(test.alpha, decimalSeparator) + ")";
    if (event.empty())
        return "Fehler 1. Art: α = 0, kein Ablehnungsbereich" + level;
    return "Fehler 1. Art: α = " + event + " " + Is(test.actualAlpha, decimals, decimalSeparator) + level;
}

std::string OutsideAlternativeText() {
    return "p₁ liegt nicht in H1; dort ist Annehmen kein Fehler";
}

std::string BetaText(const THypothesisTest& test, const TSecondKind& second, std::optional<int> decimals,
                     char decimalSeparator) {
    // β counts as an error only where p₁ lies in H1; elsewhere the sentence says so and gives no
    // numbers. Without an acceptance region, β is written as "0" and only the power goes through
    // Is.
    if (!IsInAlternative(test, second.p1))
        return OutsideAlternativeText();
    const std::string beta =
        test.acceptance ? AcceptanceEvent(test) + " " + Is(second.beta, decimals, decimalSeparator) : "0";
    return "β = " + beta + "; Güte 1 − β " + Is(second.power, decimals, decimalSeparator);
}

std::string SecondKindText(const THypothesisTest& test, const TSecondKind& second,
                           std::optional<int> decimals, char decimalSeparator) {
    return "Fehler 2. Art für p₁ = " + Plain(Real6ToExtended(second.p1), decimalSeparator) + ": " +
           BetaText(test, second, decimals, decimalSeparator);
}

std::string DecisionText(const THypothesisTest& test, std::int32_t k) {
    const std::string kText = "k = " + IntToStr(k);
    return Rejects(test, k) ? kText + " liegt im Ablehnungsbereich: H0 wird abgelehnt."
                            : kText + " liegt im Annahmebereich: H0 wird nicht abgelehnt.";
}

std::string ConditionText(TCondition condition, std::int32_t k, Extended q, char decimalSeparator) {
    // Any condition other than kAtLeastReaches is written as P(X ≤ k) ≤ q.
    return condition == TCondition::kAtLeastReaches ? "P(" + AtLeast(k) + ") ≥ " + Typed(q, decimalSeparator)
                                                    : "P(" + AtMost(k) + ") ≤ " + Typed(q, decimalSeparator);
}

std::string SmallestNText(TCondition condition, std::int32_t k, Extended q,
                          const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                          char decimalSeparator) {
    const std::string condText = ConditionText(condition, k, q, decimalSeparator);
    if (!answer)
        return "Kein n bis " + IntToStr(kMaxQuestionN) + " erfüllt " + condText + ".";
    const std::string event =
        condition == TCondition::kAtLeastReaches ? "P(" + AtLeast(k) + ")" : "P(" + AtMost(k) + ")";
    // The atLeast flag tells IsAgainst which side of q fails the condition: for P(X ≤ k) ≤ q, a
    // tail above q fails.
    std::string text = "Kleinstes n mit " + condText + ": n = " + IntToStr(answer->value) + "; " + event +
                       " " +
                       IsAgainst(answer->probability, q, condition == TCondition::kAtLeastReaches, decimals,
                                 decimalSeparator);
    // previous is the tail at n − 1, written beside the answer's own tail so that the change
    // across q shows.
    if (answer->previous)
        text += ", bei n = " + IntToStr(answer->value - 1) + ": " + event + " " +
                IsAgainst(*answer->previous, q, condition == TCondition::kAtLeastReaches, decimals,
                          decimalSeparator);
    return text;
}

std::string SmallestKText(Extended q, const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                          char decimalSeparator) {
    // Both tails here belong to P(X ≤ …) ≥ q, so atLeast is always true; previous is the tail at k
    // − 1.
    const std::string head = "Kleinstes k mit P(X ≤ k) ≥ " + Typed(q, decimalSeparator);
    if (!answer)
        return head + ": keines, die Summe der Tabelle erreicht q nicht.";
    const std::int32_t k = answer->value;
    std::string text = head + ": k = " + IntToStr(k) + "; P(" + AtMost(k) + ") " +
                       IsAgainst(answer->probability, q, true, decimals, decimalSeparator);
    if (answer->previous)
        text +=
            ", P(" + AtMost(k - 1) + ") " + IsAgainst(*answer->previous, q, true, decimals, decimalSeparator);
    return text;
}

std::string LargestKText(Extended q, const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                         char decimalSeparator) {
    // The answer is the largest k, so previous belongs to k + 1, the next larger k.
    const std::string head = "Größtes k mit P(X ≥ k) ≥ " + Typed(q, decimalSeparator);
    if (!answer)
        return head + ": keines, die Summe der Tabelle erreicht q nicht.";
    const std::int32_t k = answer->value;
    std::string text = head + ": k = " + IntToStr(k) + "; P(" + AtLeast(k) + ") " +
                       IsAgainst(answer->probability, q, true, decimals, decimalSeparator);
    if (answer->previous)
        text += ", P(" + AtLeast(k + 1) + ") " +
                IsAgainst(*answer->previous, q, true, decimals, decimalSeparator);
    return text;
}

std::string PText(TCondition condition, std::int32_t k, Extended q, const std::optional<TPAnswer>& answer,
                  std::optional<int> decimals, char decimalSeparator) {
    const std::string condText = ConditionText(condition, k, q, decimalSeparator);
    if (!answer)
        return "Kein p bis 1 erfüllt " + condText + ".";
    const std::string event =
        condition == TCondition::kAtLeastReaches ? "P(" + AtLeast(k) + ")" : "P(" + AtMost(k) + ")";
    // Writes numerator / 10^decimals with zeros put in front: numerator 7 with 2 decimals gives
    // "007" and then "0,07".
    auto decimal = [&](std::int64_t numerator) {
        std::string digits = std::to_string(numerator);
        if (digits.size() <= static_cast<std::size_t>(answer->decimals))
            digits.insert(0, static_cast<std::size_t>(answer->decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(answer->decimals), 1, decimalSeparator);
        return digits;
    };
    std::string text = condText + " ab p = " + decimal(answer->numerator);
    // The note on rounding up is added only where answer->previous is present. That value is then
    // shown at numerator − 1, one step of the last decimal below the answer.
    if (answer->previous) {
        text += " (auf " + IntToStr(answer->decimals) + (answer->decimals == 1 ? " Dezimale" : " Dezimalen") +
                " aufgerundet, damit die Bedingung sicher erfüllt ist)";
    }
    text += "; " + event + " " +
            IsAgainst(answer->probability, q, condition == TCondition::kAtLeastReaches, decimals,
                      decimalSeparator);
    if (answer->previous)
        text += ", bei p = " + decimal(answer->numerator - 1) + ": " + event + " " +
                IsAgainst(*answer->previous, q, condition == TCondition::kAtLeastReaches, decimals,
                          decimalSeparator);
    return text;
}

std::string QuestionSummaryText(std::int32_t n, Real6 p, Extended alpha, const TQuestionRequest& request,
                                std::optional<int> decimals, char decimalSeparator) {
    const char s = decimalSeparator;
    std::string text;
    // For p₁, a test is built anew for each of the three sides at alpha against B(n, p), and its β
    // is formed with B(n, p₁). Each part of the text ends with a line break, so an empty request
    // gives an empty text.
    if (request.p1) {
        const TBinomial null = Binomial(n, p);
        const TBinomial alternative = Binomial(n, *request.p1);
        text += "Fehler 2. Art für p₁ = " + Plain(Real6ToExtended(*request.p1), s) + ":\n";
        const std::pair<TTestSide, const char*> sides[] = {{TTestSide::kLeft, "linksseitig"},
                                                           {TTestSide::kRight, "rechtsseitig"},
                                                           {TTestSide::kTwoSided, "zweiseitig"}};
        for (const auto& [side, name] : sides) {
            const THypothesisTest test = HypothesisTest(null, side, alpha);
            text += std::string("  ") + name + ": " +
                    BetaText(test, ErrorOfSecondKind(test, alternative), decimals, s) + "\n";
        }
    }
    // The smallest-n line needs both the k of atLeast and the threshold probability; n is not
    // passed on, since the search runs over n.
    if (request.atLeast && request.probability) {
        text +=
            SmallestNText(TCondition::kAtLeastReaches, *request.atLeast, *request.probability,
                          SmallestN(TCondition::kAtLeastReaches, *request.atLeast, p, *request.probability),
                          decimals, s) +
            "\n";
    }
    // The quantile is the q of the smallest k with P(X ≤ k) ≥ q for this n and p.
    if (request.quantile)
        text +=
            SmallestKText(*request.quantile, SmallestKWithCdfAtLeast(n, p, *request.quantile), decimals, s) +
            "\n";
    return text;
}
