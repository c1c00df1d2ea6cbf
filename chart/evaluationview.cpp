/*
 * Reads the evaluation window's typed fields into the values in effect, with a German message for
 * each refusal, and turns one evaluation into the window's lines, the rectangles of the marked
 * bars and a bar's tooltip. Both readers start from the caller's value in effect, so a refused
 * text leaves it standing and the message names what still holds. The interval fields are trimmed
 * of Unicode blanks before a strict whole-number parse. Marking and tooltips both go through the
 * bar geometry with the same n, width and height, so the marked bars and the hovered bar agree.
 */
#include "evaluationview.h"

#include <limits>

#include "evaluationtext.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numtext.h"
#include "probabilitytext.h"

namespace {

// The length of the UTF-8 blank that text begins with at i (ASCII blanks and controls \t to
// \r, U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000: the
// characters a desktop field trims), or 0.
std::size_t BlankAt(std::string_view text, std::size_t i) {
    // Past the end it yields 0, which matches no lead or continuation byte, so a sequence cut
    // short at the end of the text is simply no blank.
    const auto byte = [&](std::size_t at) {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
    };
    const unsigned c = byte(i);
    if (c == ' ' || (c >= '\t' && c <= '\r'))
        return 1;
    if (c == 0xC2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0))
        return 2;
    if (c == 0xE1 && byte(i + 1) == 0x9A && byte(i + 2) == 0x80)
        return 3;
    // E2 80 followed by 80 to 8A, A8, A9 or AF are the UTF-8 forms of U+2000 to U+200A, U+2028,
    // U+2029 and U+202F.
    if (c == 0xE2 && byte(i + 1) == 0x80) {
        const unsigned d = byte(i + 2);
        if ((d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF)
            return 3;
    }
    if (c == 0xE2 && byte(i + 1) == 0x81 && byte(i + 2) == 0x9F)
        return 3;
    if (c == 0xE3 && byte(i + 1) == 0x80 && byte(i + 2) == 0x80)
        return 3;
    return 0;
}

std::string_view Trimmed(std::string_view text) {
    std::size_t begin = 0;
    while (const std::size_t length = BlankAt(text, begin))
        begin += length;
    std::size_t end = text.size();
    while (end > begin) {
        // A blank ends at end when one begins at one of the three positions before it.
        std::size_t length = 0;
        // A blank ends exactly at end only if BlankAt at end − back returns back. For "7" followed
        // by U+00A0 (size 3), back 1 sees the lone A0 (0), back 2 sees C2 A0 (2), so end drops to
        // 1. The bound end − begin keeps the look-back out of the part already trimmed in front.
        for (std::size_t back = 1; back <= 3 && back <= end - begin && length == 0; ++back)
            if (BlankAt(text, end - back) == back)
                length = back;
        if (length == 0)
            break;
        end -= length;
    }
    return text.substr(begin, end - begin);
}

// A whole number as a field holds it: a sign if any, then decimal digits, within 32 bits.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The magnitude is built in 64 bits and capped at 2^31 while it grows, so long digit strings
    // cannot overflow. 2^31 itself must pass here so that "-2147483648" is accepted; the positive
    // 2147483648 is refused after the sign is applied. Leading zeros are allowed: "007" reads as
    // 7.
    std::int64_t value = 0;
    for (const char digit : text) {
        value = value * 10 + (digit - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

TIntervalReading ReadIntervalFields(std::string_view aText, std::string_view bText, std::int32_t n,
                                    const std::optional<TRange>& inEffect) {
    aText = Trimmed(aText);
    bText = Trimmed(bText);
    // Starting from inEffect means every refusal keeps the last good interval; only two empty
    // fields clear it.
    TIntervalReading reading{inEffect, {}};
    std::string& message = reading.message;
    if (aText.empty() && bText.empty()) {
        reading.interval.reset();
    } else if (aText.empty() || bText.empty()) {
        message = aText.empty() ? "Für das Intervall fehlt a." : "Für das Intervall fehlt b.";
    } else {
        const std::optional<std::int32_t> a = ReadWholeNumber(aText);
        const std::optional<std::int32_t> b = ReadWholeNumber(bText);
        const std::string range = "von 0 bis " + IntToStr(n);
        // Parse failures are checked before the range checks, so the message quotes the text
        // exactly as it was typed.
        if (!a)
            message = "a: „" + std::string(aText) + "“ ist keine ganze Zahl " + range + ".";
        else if (!b)
            message = "b: „" + std::string(bText) + "“ ist keine ganze Zahl " + range + ".";
        else if (*a < 0 || *a > n)
            message = "a muss eine ganze Zahl " + range + " sein.";
        else if (*b < 0 || *b > n)
            message = "b muss eine ganze Zahl " + range + " sein.";
        else if (*a > *b)
            message = "a darf nicht größer als b sein.";
        else
            reading.interval = TRange{*a, *b};
    }
    // A good interval that no longer fits a new chart is dropped rather than kept.
    if (reading.interval && !IsBetweenInRange(n, reading.interval->from, reading.interval->to))
        reading.interval.reset();
    // A refusal names what still holds, e.g. "a darf nicht größer als b sein. Es gilt weiter das
    // Intervall {3; 4}."
    if (!message.empty()) {
        message += reading.interval ? " Es gilt weiter das Intervall " + RangeText(reading.interval) + "."
                                    : std::string(" Es ist kein Intervall gewählt.");
    }
    return reading;
}

TAlphaReading ReadAlphaField(std::string_view text, Extended inEffect, char decimalSeparator) {
    const FloatText parsed = ReadFloatText(text, decimalSeparator);
    // Both the parse and the conversion to a value must succeed without fault, and the value must
    // pass IsAlphaInRange; only then is α accepted, with an empty message.
    if (parsed.fault == FloatFault::kNone) {
        const FloatValue read = ValueOfFloatText(parsed);
        if (read.fault == FloatFault::kNone && IsAlphaInRange(read.value))
            return {read.value, true, {}};
    }
    const std::string example = AlphaFieldText(kDefaultAlpha, decimalSeparator);
    // A text that would be a number with the other separator, such as "0.05" where ',' is in use,
    // gets the separator message instead of the range rule.
    const std::string rule =
        IsWrittenWithOtherSeparator(text, decimalSeparator)
            ? "Falsches Dezimaltrennzeichen: α wird mit „" + std::string(1, decimalSeparator) +
                  "“ geschrieben (etwa " + example + ")."
            : "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa " + example + ").";
    return {inEffect, false,
            rule + " Es gilt weiter α = " + AlphaFieldText(inEffect, decimalSeparator) + "."};
}

std::string AlphaFieldText(Extended alpha, char decimalSeparator) {
    return FormatSignificantPlain(alpha, decimalSeparator);
}

TEvaluationTexts EvaluationTexts(const TEvaluation& e, const std::optional<TRange>& interval, Extended alpha,
                                 int decimals, char decimalSeparator) {
    const char s = decimalSeparator;
    TEvaluationTexts texts;
    texts.distribution = "Binomialverteilung " + DistributionText(e.n, e.p, s);
    texts.mu = "μ = " + FormatSignificant(e.mu, s);
    texts.sigma = "σ = " + FormatSignificant(e.sigma, s);
    // The plural label is chosen only when there is more than one mode.
    texts.modes = (e.modeCount > 1 ? "Modalwerte: " : "Modalwert: ") + ModesText(e);
    texts.laplace = LaplaceText(e.laplace);
    if (interval) {
        texts.interval =
            EventText(*interval, e.n) + " " +
            ProbabilityRelationText(ProbabilityBetween(e, interval->from, interval->to), decimals, s);
    } else {
        texts.interval = "P(a ≤ X ≤ b): a und b eingeben";
    }
    for (std::size_t i = 0; i < e.sigmaIntervals.size(); ++i) {
        const TSigmaInterval& sigma = e.sigmaIntervals[i];
        texts.sigmaRows[i] = {FormatSignificant(sigma.c, s), RangeText(sigma.range),
                              FormatProbabilityDecimals(sigma.probability, decimals, s)};
    }
    // Only a leading "Ablehnungsbereich " is cut, so "kein Ablehnungsbereich" is kept whole.
    const auto region = [](const std::string& text) {
        const std::string_view name = "Ablehnungsbereich ";
        return text.starts_with(name) ? text.substr(name.size()) : text;
    };
    texts.leftSided = region(RejectionRegionText(LeftSidedTest(e, alpha), decimals, s));
    texts.rightSided = region(RejectionRegionText(RightSidedTest(e, alpha), decimals, s));
    texts.twoSided = region(TwoSidedTestText(TwoSidedTest(e, alpha), decimals, s));
    return texts;
}

std::string MeasuresLine(const TEvaluationTexts& texts) {
    return texts.mu + "    " + texts.sigma + "    " + texts.modes;
}

std::vector<TBarRect> IntervalBarRects(const TChartData& chart, std::int32_t width, std::int32_t height,
                                       const std::optional<TRange>& interval) {
    std::vector<TBarRect> bars;
    if (!interval)
        return bars;
    // The bars from `from` to `to` are both included; a k for which BarRect gives no rectangle is
    // skipped, so the result can hold fewer rectangles than the interval has values.
    for (std::int32_t k = interval->from; k <= interval->to; ++k)
        if (const std::optional<TBarRect> bar = BarRect(chart.n, chart.table, width, height, k))
            bars.push_back(*bar);
    return bars;
}

std::string ChartToolTipText(const TChartData& chart, std::int32_t width, std::int32_t height, std::int32_t x,
                             std::int32_t y, char decimalSeparator) {
    // A point outside every bar column gives an empty tooltip; otherwise the chart is evaluated
    // again on each call.
    const std::optional<std::int32_t> k = BarAt(chart.n, width, height, x, y);
    if (!k)
        return {};
    return BarToolTipText(Evaluate(chart), *k, decimalSeparator);
}
