/*
 * Parses the evaluation options of the command line into a TEvaluationOptions and checks them
 * together. Whole numbers pass through ReadWholeNumber, and decimals through PlainDecimal, which
 * accepts one "." or "," and writes it as ".". Each reader then applies its own range and stores
 * the value only if it is accepted; otherwise it returns a German message in which QuotedArgument
 * shortens the argument by UTF-8 characters. CheckEvaluationOptions runs once all options are
 * read, and CheckIntervalAgainstN once n is known.
 */
#include "export/evaluationoptions.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "chart/binomial.h"
#include "chart/evaluation.h"
#include "chart/inputrange.h"
#include "chart/inverse.h"
#include "chart/probabilitytext.h"
#include "platform/runtime/convert.h"

namespace {

// Decimal digits only; leading zeros do not count against the range ("0000001" is 1), and
// a number of more digits than any range here needs reads as the largest value.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // An all-zero text has no other digit, so the min keeps its last "0" and the value is 0;
    // "0000001" starts at its last digit and reads as 1.
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
    const std::string_view digits = text.substr(first);
    // Ten or more significant digits give the largest std::int32_t instead of letting from_chars
    // overflow, so the caller's range check decides rather than the parse.
    if (digits.size() > 9)
        return std::numeric_limits<std::int32_t>::max();
    std::int32_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Digits with at most one separator, "." or ",": no sign, no exponent, no blanks; the text
// with "." as its separator, or nothing.
std::optional<std::string> PlainDecimal(std::string_view text) {
    std::string number(text);
    // "0,05" becomes "0.05". A second separator fails either the character set (a ",") or the
    // find/rfind test (a "."). A lone "." is refused, though "5." and ".5" pass.
    const std::size_t separator = number.find_first_of(".,");
    if (separator != std::string::npos)
        number[separator] = '.';
    const bool digitsOnly = !number.empty() && number != "." &&
                            number.find_first_not_of("0123456789.") == std::string::npos &&
                            number.find('.') == number.rfind('.');
    if (!digitsOnly)
        return std::nullopt;
    return number;
}

bool IsUtf8Continuation(char c) {
    // A UTF-8 continuation byte has the form 10xxxxxx; every other byte starts a character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::size_t ArgumentLength(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsUtf8Continuation(c); }));
}

std::string QuotedArgument(std::string_view text) {
    std::size_t characters = 0;
    // Counts only lead bytes. When the lead byte of character kQuotedArgumentLength + 1 is
    // reached, the text is cut just before it, so the last kept character keeps all its
    // continuation bytes. 41 ASCII letters give the first 40 and "…"; exactly 40 are quoted whole.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(text[i]))
            continue;
        if (characters++ == kQuotedArgumentLength)
            return "„" + std::string(text.substr(0, i)) + "…“";
    }
    return "„" + std::string(text) + "“";
}

TOptionValue ReadDecimalsOption(std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // ReadWholeNumber never yields a negative, so a sign is refused before the range check against
    // kMinDecimals and kMaxDecimals.
    if (!value || *value < kMinDecimals || *value > kMaxDecimals)
        return {false, "ungültige Anzahl der Nachkommastellen " + QuotedArgument(text) +
                           ": erwartet ist eine ganze Zahl von 1 bis 12"};
    options.decimals = *value;
    return {true, {}};
}

TOptionValue ReadAlphaOption(std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::string> number = PlainDecimal(text);
    // The extended value nearest to the decimal number, as a compiler reads a literal.
    const Extended value = number ? NearestExtended(*number) : Extended();
    if (!number || !IsAlphaInRange(value))
        return {false, "ungültiges Signifikanzniveau " + QuotedArgument(text) +
                           ": erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa 0,05)"};
    options.alpha = value;
    // alphaGiven records that --alpha was typed, since alpha always holds a default;
    // CheckEvaluationOptions refuses it without an output of values.
    options.alphaGiven = true;
    return {true, {}};
}

TOptionValue ReadP1Option(std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::string> number = PlainDecimal(text);
    // Read like a typed p with "." as its separator, since PlainDecimal has already made that the
    // mark.
    const Extended value = number ? ValueOfFloatText(ReadFloatText(*number, '.')).value : Extended();
    // Besides lying in (0, 1), the value must still be below 1 after it is stored as Real6 and
    // read back, because p1 is kept in that stored form.
    if (!number || !(value > 0 && value < 1) || !(Real6ToExtended(ExtendedToReal6(value)) < 1))
        return {false, "ungültige wahre Trefferwahrscheinlichkeit " + QuotedArgument(text) +
                           " zu „--p1“: erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa 0,4)"};
    options.p1 = ExtendedToReal6(value);
    return {true, {}};
}

TOptionValue ReadAtLeastOption(std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // No lower check is needed: ReadWholeNumber never returns a negative, so 0 is the least value.
    if (!value || *value > kMaxQuestionN)
        return {false, "ungültige Mindestzahl der Treffer " + QuotedArgument(text) +
                           " zu „--at-least“: erwartet ist eine ganze Zahl von 0 bis 1000"};
    options.atLeast = *value;
    return {true, {}};
}

TOptionValue ReadThresholdOption(std::string_view name, std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::string> number = PlainDecimal(text);
    const Extended value = number ? NearestExtended(*number) : Extended();
    // Any name other than "--quantile" stores into probability, so the caller must pass only these
    // two names; the name is quoted in the message as given.
    if (!number || !IsThresholdInRange(value))
        return {false, "ungültige Wahrscheinlichkeit " + QuotedArgument(text) + " zu " +
                           QuotedArgument(name) +
                           ": erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa 0,9)"};
    (name == "--quantile" ? options.quantile : options.probability) = value;
    return {true, {}};
}

TOptionValue ReadBoundOption(std::string_view name, std::string_view text, TEvaluationOptions& options) {
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // Checked against kMaxValuesN only. Any name other than "--from" sets to, and
    // CheckIntervalAgainstN compares to with n later.
    if (!value || *value > kMaxValuesN)
        return {false, "ungültige Grenze " + QuotedArgument(text) + " zu " + QuotedArgument(name) +
                           ": erwartet ist eine ganze Zahl von 0 bis 1000"};
    (name == "--from" ? options.from : options.to) = *value;
    return {true, {}};
}

std::string CheckEvaluationOptions(const TEvaluationOptions& options, bool table, bool picture) {
    // The checks run in this order and the first failure gives the message: the exclusive outputs,
    // then the pairs, then the options that need --summary or --json.
    if (options.summary && options.json)
        return "--summary und --json schließen einander aus";
    if ((options.summary || options.json) && table)
        return std::string(options.json ? "--json" : "--summary") + " und --table schließen einander aus";
    if ((options.summary || options.json) && picture)
        return std::string("-o und ") + (options.json ? "--json" : "--summary") + " schließen einander aus";
    if (options.from.has_value() != options.to.has_value())
        return options.from ? "zu --from fehlt --to" : "zu --to fehlt --from";
    // to is present here, because the check above has already returned unless from and to are both
    // present or both absent.
    if (options.from && *options.from > *options.to)
        return "das Intervall von --from " + std::to_string(*options.from) + " bis --to " +
               std::to_string(*options.to) + " ist leer: --from darf nicht größer als --to sein";
    if (options.atLeast.has_value() != options.probability.has_value())
        return options.atLeast ? "zu --at-least fehlt --probability" : "zu --probability fehlt --at-least";
    const bool values = options.summary || options.json;
    if (options.p1 && !values)
        return "--p1 gilt nur mit --summary oder --json";
    if (options.atLeast && !values)
        return "--at-least und --probability gelten nur mit --summary oder --json";
    if (options.quantile && !values)
        return "--quantile gilt nur mit --summary oder --json";
    if (options.from && !values)
        return "--from und --to gelten nur mit --summary oder --json";
    if (options.alphaGiven && !values)
        return "--alpha gilt nur mit --summary oder --json";
    // --decimals is accepted with --summary or --table, but not with --json alone.
    if (options.decimals && !(options.summary || table))
        return "--decimals gilt nur mit --table oder --summary";
    return {};
}

std::string CheckIntervalAgainstN(const TEvaluationOptions& options, std::int32_t n) {
    // Only to is compared: from is at least 0 and, once CheckEvaluationOptions has passed, at most
    // to, so it lies within n as well.
    if (options.to && *options.to > n)
        return "--to " + std::to_string(*options.to) + " liegt über n = " + std::to_string(n);
    return {};
}
