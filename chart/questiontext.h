#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "hypothesis.h"
#include "inverse.h"

// The answers of the test and of the inverse questions as German text, as a textbook
// writes them, for the windows and the exporter's summary. Probabilities to `decimals`
// decimals where a count is given ("P < 0,00005" for a small one), otherwise to ten
// significant digits; q and p as FormatSignificantPlain writes them.

// "H0: p = 0,5 gegen H1: p < 0,5" (">" right-sided, "≠" two-sided).
std::string HypothesesText(const THypothesisTest& test, char decimalSeparator);

// The rejection region and the rule in words: "Ablehnungsbereich {0; …; 7}: Wenn höchstens
// 7 Treffer eintreten, wird H0 abgelehnt.", for a two-sided test "Ablehnungsbereich
// {0; …; 2} ∪ {13; …; 20}: Wenn höchstens 2 oder mindestens 13 Treffer eintreten, wird H0
// abgelehnt."; "Kein Ablehnungsbereich: H0 wird bei keinem Ergebnis abgelehnt." where no
// k qualifies.
std::string DecisionRuleText(const THypothesisTest& test);

// "Annahmebereich {8; …; 20}", or "kein Annahmebereich".
std::string AcceptanceText(const THypothesisTest& test);

// "Fehler 1. Art: α = P(X ≤ 7) = 0,0216 (Signifikanzniveau 0,05)".
std::string FirstKindText(const THypothesisTest& test, std::optional<int> decimals, char decimalSeparator);

// "p₁ liegt nicht in H1; dort ist Annehmen kein Fehler": what stands for β where p₁ is not in
// H1 (IsInAlternative).
std::string OutsideAlternativeText();

// "β = P(X ≥ 8) = 0,7723; Güte 1 − β = 0,2277", or OutsideAlternativeText() for a p₁ not in H1.
std::string BetaText(const THypothesisTest& test, const TSecondKind& second, std::optional<int> decimals,
                     char decimalSeparator);
// "Fehler 2. Art für p₁ = 0,3: β = P(X ≥ 8) = 0,7723; Güte 1 − β = 0,2277", or "Fehler 2. Art
// für p₁ = 0,6: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler".
std::string SecondKindText(const THypothesisTest& test, const TSecondKind& second,
                           std::optional<int> decimals, char decimalSeparator);

// "k = 5 liegt im Ablehnungsbereich: H0 wird abgelehnt." or "k = 9 liegt im
// Annahmebereich: H0 wird nicht abgelehnt." Requires 0 ≤ k ≤ n.
std::string DecisionText(const THypothesisTest& test, std::int32_t k);

// What the window shows while no k is given: "Für die Entscheidung die beobachtete
// Trefferzahl k eingeben."
std::string NoDecisionText();

// The caption of the test's chart: "B(100; 0,5), Ablehnungsbereich blau gestreift", and with
// B(n; p₁) beside each bar its legend: "…; daneben B(100; 0,4), orange im Annahmebereich
// (β), braun im Ablehnungsbereich".
std::string TestChartCaption(std::int32_t n, Real6 p0, char decimalSeparator,
                             std::optional<Real6> p1 = std::nullopt);
// The name of the second chart: "Gütefunktion" for the power, else "Operationscharakteristik".
std::string CurveName(bool power);

// "P(X ≥ 1) ≥ 0,9" or "P(X ≤ 3) ≤ 0,05".
std::string ConditionText(TCondition condition, std::int32_t k, Extended q, char decimalSeparator);

// "Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 22; P(X ≥ 1) = 0,9015, bei n = 21 nur 0,8906" or
// "Kein n bis 1000 erfüllt P(X ≥ 1) ≥ 0,9."
std::string SmallestNText(TCondition condition, std::int32_t k, Extended q,
                          const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                          char decimalSeparator);

// "Kleinstes k mit P(X ≤ k) ≥ 0,9: k = 5; P(X ≤ 5) = 0,9527, P(X ≤ 4) = 0,8338".
std::string SmallestKText(Extended q, const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                          char decimalSeparator);
// "Größtes k mit P(X ≥ k) ≥ 0,9: k = 3; P(X ≥ 3) = 0,9298, P(X ≥ 4) = 0,8290".
std::string LargestKText(Extended q, const std::optional<TWholeAnswer>& answer, std::optional<int> decimals,
                         char decimalSeparator);

// "P(X ≥ 1) ≥ 0,9 ab p = 0,2057 (auf 4 Dezimalen aufgerundet, damit die Bedingung sicher
// erfüllt ist); P(X ≥ 1) = 0,9001, bei p = 0,2056 nur 0,8999" or "Kein p bis 1 erfüllt …".
std::string PText(TCondition condition, std::int32_t k, Extended q, const std::optional<TPAnswer>& answer,
                  std::optional<int> decimals, char decimalSeparator);

// The lines the exporter's summary adds for --p1, --at-least with --probability and
// --quantile, each ended by "\n"; empty where none of them is given. The tests at alpha of
// B(n, p), n and p as the chart has them.
struct TQuestionRequest {
    std::optional<Real6> p1;
    std::optional<std::int32_t> atLeast;
    std::optional<Extended> probability;
    std::optional<Extended> quantile;
};
std::string QuestionSummaryText(std::int32_t n, Real6 p, Extended alpha, const TQuestionRequest& request,
                                std::optional<int> decimals, char decimalSeparator);
