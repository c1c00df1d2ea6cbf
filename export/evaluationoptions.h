#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "chart/real6.h"
#include "platform/runtime/extended.h"

// The options of stabplot-export that ask for the evaluation values of the chart: --summary
// and --json, the digits of --table and --summary, the significance level of the tests and
// the interval whose probability is wanted. The readers give the value or a German message
// without the program's name.

struct TEvaluationOptions {
    bool summary = false;         // μ, σ, σ intervals and tests as text on standard output
    bool json = false;            // all of the values as JSON on standard output
    std::optional<int> decimals;  // --decimals: fixed decimals instead of ten significant digits
    Extended alpha = 0.05_ext;    // --alpha
    bool alphaGiven = false;
    std::optional<std::int32_t> from;  // --from and --to, both or neither
    std::optional<std::int32_t> to;
    std::optional<Real6> p1;  // --p1: the true p of the error of the second kind, as stored
    // --at-least K --probability Q, both or neither: the smallest n with P(X ≥ K) ≥ Q.
    std::optional<std::int32_t> atLeast;
    std::optional<Extended> probability;
    std::optional<Extended> quantile;  // --quantile Q: the smallest k with P(X ≤ k) ≥ Q
};

// An argument of the command line as a message quotes it: „text“, a text longer than
// kQuotedArgumentLength characters cut there and ended with "…", so that a pasted page of
// digits does not bury the message. A character is a UTF-8 sequence, never split.
inline constexpr std::size_t kQuotedArgumentLength = 40;
std::string QuotedArgument(std::string_view text);
// The number of characters of an argument, as QuotedArgument counts them.
std::size_t ArgumentLength(std::string_view text);

struct TOptionValue {
    bool ok = false;
    std::string error;
};

// --decimals D: a whole number from 1 to 12.
TOptionValue ReadDecimalsOption(std::string_view text, TEvaluationOptions& options);
// --alpha A: a number greater than 0 and less than 1, with "." or "," as its separator.
TOptionValue ReadAlphaOption(std::string_view text, TEvaluationOptions& options);
// --from A and --to B: whole numbers from 0 to 1000, checked against n later.
TOptionValue ReadBoundOption(std::string_view name, std::string_view text, TEvaluationOptions& options);

// --p1 P1: a number greater than 0 and less than 1, with "." or "," as its separator, stored
// as the field of p stores it typed.
TOptionValue ReadP1Option(std::string_view text, TEvaluationOptions& options);
// --at-least K: a whole number from 0 to 1000.
TOptionValue ReadAtLeastOption(std::string_view text, TEvaluationOptions& options);
// --probability Q and --quantile Q: a number greater than 0 and less than 1.
TOptionValue ReadThresholdOption(std::string_view name, std::string_view text, TEvaluationOptions& options);

// The checks of the options together, once all are read: --from and --to both or neither,
// --from ≤ --to, --at-least and --probability both or neither, and the options for values only with an output
// of values. table and picture tell which other output was asked for. Empty where all is well.
std::string CheckEvaluationOptions(const TEvaluationOptions& options, bool table, bool picture);

// The check that needs n: --to at most n. Empty where all is well.
std::string CheckIntervalAgainstN(const TEvaluationOptions& options, std::int32_t n);
