/*
 * Turns the texts of the test fields and the inverse-question fields into values and German
 * messages. ReadWholeField and ReadFractionField only decide whether a text is accepted. The
 * …Keeping readers wrap them: on a refusal they fall back to a kept value and build the message
 * that names it. ReadTestFields and ReadInverseFields read a whole form in a fixed order into a
 * values struct that they update in place, so a field whose range depends on n sees the n read
 * just before it. The TKeptFields overloads first reset that struct to the values left.
 * KeptTestValuesText and KeptInverseValuesText then name the value in effect for each refused
 * field.
 */
#include "questionfields.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "binomial.h"
#include "platform/runtime/convert.h"
#include "probabilitytext.h"

namespace {

// Strips the six ASCII whitespace characters from both ends; a text of only blanks becomes empty.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Str(std::string_view text) {
    return std::string(text);
}

}  // namespace

std::optional<std::int32_t> ReadWholeField(std::string_view text, std::int32_t least, std::int32_t most) {
    // Blanks are trimmed first, so the "+" check sees the sign directly. "+-5" keeps its "+", and
    // a lone "+" is not stripped; from_chars then refuses both.
    text = Trimmed(text);
    // A leading "+" is allowed as the window's fields always took it; from_chars takes only "-".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    std::int32_t value = 0;
    // from_chars reports an out-of-range error for values beyond std::int32_t, so "99999999999" is
    // refused rather than wrapped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // end must reach the end of the text, so "12a" and "1 2" are refused. With least 0 and most
    // 20, " 7 " gives 7, while "21" and "" give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least ||
        value > most)
        return std::nullopt;
    return value;
}

std::optional<Extended> ReadFractionField(std::string_view text, char separator) {
    const FloatText parsed = ReadFloatText(text, separator);
    if (parsed.fault != FloatFault::kNone)
        return std::nullopt;
    const FloatValue read = ValueOfFloatText(parsed);
    // Besides 0 < value < 1, the value is rounded to the six-byte form and back. A value just
    // below 1 that becomes 1 there is refused. This holds for every fraction field, also α and q,
    // which are kept as Extended.
    if (read.fault != FloatFault::kNone || !(read.value > 0 && read.value < 1) ||
        !(Real6ToExtended(ExtendedToReal6(read.value)) < 1))
        return std::nullopt;
    return read.value;
}

TWholeFieldReading ReadWholeFieldKeeping(std::string_view text, std::string_view name, std::int32_t least,
                                         std::int32_t most, std::int32_t kept) {
    // An accepted text gives an empty message, which KeptTestValuesText and KeptInverseValuesText
    // take to mean the field is accepted.
    if (const auto read = ReadWholeField(text, least, most))
        return {*read, {}};
    // The kept value is clamped because the range can move between readings. k of the p question
    // has most = n, so a kept k = 30 becomes 20 after n changes to 20, and the message names k =
    // 20. std::clamp needs least ≤ most.
    const std::int32_t value = std::clamp(kept, least, most);
    return {value, Str(name) + " muss eine ganze Zahl von " + std::to_string(least) + " bis " +
                       std::to_string(most) + " sein. Es gilt weiter " + Str(name) + " = " +
                       std::to_string(value) + "."};
}

TFractionFieldReading ReadFractionFieldKeeping(std::string_view text, std::string_view name, Extended example,
                                               Extended kept, char separator) {
    if (const auto read = ReadFractionField(text, separator))
        return {*read, {}};
    const std::string exampleText = FormatSignificantPlain(example, separator);
    // The hint about the separator is given only where IsWrittenWithOtherSeparator says so; every
    // other refusal gets the range rule. Unlike whole fields, the kept fraction is not clamped.
    const std::string rule =
        IsWrittenWithOtherSeparator(text, separator)
            ? "Falsches Dezimaltrennzeichen: " + Str(name) + " wird mit „" + std::string(1, separator) +
                  "“ geschrieben (etwa " + exampleText + ")."
            : Str(name) + " muss eine Zahl größer als 0 und kleiner als 1 sein (etwa " + exampleText + ").";
    return {kept,
            rule + " Es gilt weiter " + Str(name) + " = " + FormatSignificantPlain(kept, separator) + "."};
}

TObservedKReading ReadObservedK(std::string_view text, std::int32_t n, std::optional<std::int32_t> kept) {
    // A blank field means no decision: any kept k is dropped and no message is given, so
    // KeptTestValuesText names no k.
    if (Trimmed(text).empty())
        return {std::nullopt, {}};
    if (const auto k = ReadWholeField(text, 0, n))
        return {*k, {}};
    // Unlike ReadWholeFieldKeeping, a kept k above the new n is dropped rather than clamped, and
    // the message then says that no k is chosen.
    if (kept && *kept > n)
        kept.reset();
    return {kept,
            "k muss eine ganze Zahl von 0 bis " + std::to_string(n) + " sein. " +
                (kept ? "Es gilt weiter k = " + std::to_string(*kept) + "." : "Es ist kein k gewählt.")};
}

namespace {

// A fraction field of a probability, kept as the six-byte value: its message.
std::string ReadProbabilityField(std::string_view text, std::string_view name, Extended example, Real6& p,
                                 char separator) {
    // The kept Real6 is widened for the reading and the result narrowed back, so an accepted p is
    // stored at six-byte precision, which ReadFractionField has already checked stays below 1.
    const TFractionFieldReading read =
        ReadFractionFieldKeeping(text, name, example, Real6ToExtended(p), separator);
    p = ExtendedToReal6(read.value);
    return read.message;
}

}  // namespace

TTestFieldMessages ReadTestFields(const TTestFieldTexts& texts, TTestFieldValues& values, char separator) {
    TTestFieldMessages messages;
    // n is read first because ReadObservedK checks k against values.n, which must already be the n
    // just read. Each field is overwritten, with its kept value where refused, so values always
    // holds a complete set.
    const TWholeFieldReading n = ReadWholeFieldKeeping(texts.n, "n", 1, kMaxQuestionN, values.n);
    values.n = n.value;
    messages.n = n.message;
    messages.p0 = ReadProbabilityField(texts.p0, "p₀", 0.5_ext, values.p0, separator);
    const TFractionFieldReading alpha =
        ReadFractionFieldKeeping(texts.alpha, "α", 0.05_ext, values.alpha, separator);
    values.alpha = alpha.value;
    messages.alpha = alpha.message;
    messages.p1 = ReadProbabilityField(texts.p1, "p₁", 0.4_ext, values.p1, separator);
    // k may be left empty: then there is no decision.
    const TObservedKReading k = ReadObservedK(texts.k, values.n, values.k);
    values.k = k.k;
    messages.k = k.message;
    return messages;
}

TInverseFieldValues InverseFieldPreset(TInverseQuestion question) {
    switch (question) {
        case TInverseQuestion::kN:
            // The initializers follow the member order n, p, k, q. The member a question asks for
            // is left at its default: n for the smallest n, p for p, k for k.
            return {0, ExtendedToReal6(0.1_ext), 1, 0.9_ext};
        case TInverseQuestion::kP:
            return {10, Real6{}, 1, 0.9_ext};
        case TInverseQuestion::kK:
            // kK breaks to the common return below, which any value outside the enum also reaches.
            break;
    }
    return {20, ExtendedToReal6(0.5_ext), 0, 0.9_ext};
}

std::array<std::string, 3> ReadInverseFields(TInverseQuestion question,
                                             const std::array<std::string_view, 3>& texts,
                                             TInverseFieldValues& values, char separator) {
    std::array<std::string, 3> messages;
    // The readers write by field index, so one lambda serves a field at position 0 or 1, depending
    // on the question.
    const auto readN = [&](std::size_t field) {
        const TWholeFieldReading read = ReadWholeFieldKeeping(texts[field], "n", 1, kMaxQuestionN, values.n);
        values.n = read.value;
        messages[field] = read.message;
    };
    const auto readK = [&](std::size_t field, std::int32_t most) {
        const TWholeFieldReading read = ReadWholeFieldKeeping(texts[field], "k", 0, most, values.k);
        values.k = read.value;
        messages[field] = read.message;
    };
    const auto readP = [&](std::size_t field) {
        messages[field] = ReadProbabilityField(texts[field], "p", 0.1_ext, values.p, separator);
    };
    switch (question) {
        case TInverseQuestion::kN:
            readP(0);
            readK(1, kMaxQuestionN);
            break;
        case TInverseQuestion::kP:
            readN(0);
            // k of the p question is bounded by the n read on the line above, not by the n in
            // effect before this reading.
            readK(1, values.n);
            break;
        case TInverseQuestion::kK:
            readN(0);
            readP(1);
            break;
    }
    // q is the third field for every question and is read the same way each time.
    const TFractionFieldReading q = ReadFractionFieldKeeping(texts[2], "q", 0.9_ext, values.q, separator);
    values.q = q.value;
    messages[2] = q.message;
    return messages;
}

TTestFieldMessages ReadTestFields(const TTestFieldTexts& texts, TKeptFields<TTestFieldValues>& fields,
                                  char separator) {
    // StartReading resets the values in effect to those left, so a refused text falls back to the
    // value left, not to one that an earlier keystroke produced.
    return ReadTestFields(texts, fields.StartReading(), separator);
}

std::array<std::string, 3> ReadInverseFields(TInverseQuestion question,
                                             const std::array<std::string_view, 3>& texts,
                                             TKeptFields<TInverseFieldValues>& fields, char separator) {
    return ReadInverseFields(question, texts, fields.StartReading(), separator);
}

namespace {

// "… für den zuletzt gültigen Wert k = 6." or "… für die zuletzt gültigen Werte n = 50, p₀ = 0,3
// und k = 6."
std::string KeptValuesText(const std::vector<std::string>& kept) {
    // Joins the items with commas and puts " und " before the last: {"n = 50", "p₀ = 0,3", "k =
    // 6"} gives "n = 50, p₀ = 0,3 und k = 6". One item takes the singular wording.
    if (kept.empty())
        return {};
    std::string list = kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i)
        list += (i + 1 == kept.size() ? " und " : ", ") + kept[i];
    return kept.size() == 1 ? "Die Ergebnisse gelten für den zuletzt gültigen Wert " + list + "."
                            : "Die Ergebnisse gelten für die zuletzt gültigen Werte " + list + ".";
}

std::string Whole(std::string_view name, std::int32_t value) {
    return Str(name) + " = " + std::to_string(value);
}

std::string Fraction(std::string_view name, Extended value, char separator) {
    return Str(name) + " = " + FormatSignificantPlain(value, separator);
}

}  // namespace

std::string KeptTestValuesText(const TTestFieldMessages& messages, const TTestFieldValues& values,
                               char separator) {
    std::vector<std::string> kept;
    // A non-empty message marks a refused field, whose member in values then holds the kept value.
    if (!messages.n.empty())
        kept.push_back(Whole("n", values.n));
    if (!messages.p0.empty())
        kept.push_back(Fraction("p₀", Real6ToExtended(values.p0), separator));
    if (!messages.alpha.empty())
        kept.push_back(Fraction("α", values.alpha, separator));
    if (!messages.p1.empty())
        kept.push_back(Fraction("p₁", Real6ToExtended(values.p1), separator));
    // values.k is checked too, because ReadObservedK may have dropped the kept k.
    if (!messages.k.empty() && values.k)
        kept.push_back(Whole("k", *values.k));
    return KeptValuesText(kept);
}

std::string KeptInverseValuesText(TInverseQuestion question, const std::array<std::string, 3>& messages,
                                  const TInverseFieldValues& values, char separator) {
    std::vector<std::string> kept;
    const std::string n = Whole("n", values.n);
    const std::string k = Whole("k", values.k);
    const std::string p = Fraction("p", Real6ToExtended(values.p), separator);
    // The labels follow the order in which ReadInverseFields reads each question's fields. The
    // third slot stays empty because q is added below with its own fraction format.
    const std::array<std::string, 3> fields =
        question == TInverseQuestion::kN   ? std::array{p, k, std::string()}
        : question == TInverseQuestion::kP ? std::array{n, k, std::string()}
                                           : std::array{n, p, std::string()};
    for (std::size_t i = 0; i < 2; ++i)
        if (!messages[i].empty())
            kept.push_back(fields[i]);
    if (!messages[2].empty())
        kept.push_back(Fraction("q", values.q, separator));
    return KeptValuesText(kept);
}
