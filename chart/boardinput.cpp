/*
 * Converts between the Tafelansicht's controls and chart values. Slider positions in hundredths
 * map to and from p and its text. Typed n and p pairs go through the draw command's reader. The
 * mark and comparison fields become ranges, charts and messages, and the window starts with the
 * marks of the test or interval shown beside it.
 */
#include "boardinput.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "boardview.h"
#include "chartinput.h"
#include "verteilung.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    // Strips ASCII white space from both ends; an all-blank text becomes empty.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number in decimal digits with an optional sign; nothing for anything else.
std::optional<std::int32_t> WholeNumber(std::string_view text) {
    // from_chars takes a minus but no plus, so one leading plus is removed here; a second plus, or
    // nothing after the first, is refused.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // Trailing characters and a value beyond int32 both give nothing.
    if (read.ec != std::errc() || read.ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::int32_t BoardHundredths(Real6 p) {
    // Example: p = 0,375 gives 37.5, which rounds away from zero to 38; a p below 0,02 ends under
    // 2 and is raised to 2.
    const long hundredths = std::lround(static_cast<double>(Real6ToExtended(p)) * 100);
    return static_cast<std::int32_t>(std::clamp<long>(hundredths, kBoardMinHundredths, kBoardMaxHundredths));
}

std::int32_t SnapToCoarseStep(std::int32_t hundredths) {
    // Adding half a step and then truncating rounds to the nearest multiple of 5: 37 gives 35, 38
    // gives 40, and 1 and 98 give 0 and 100, clamped to 5 and 95.
    return std::clamp((hundredths + kBoardCoarseStep / 2) / kBoardCoarseStep * kBoardCoarseStep,
                      kBoardCoarseStep, 100 - kBoardCoarseStep);
}

std::string BoardPText(std::int32_t hundredths, char decimalSeparator) {
    std::string digits = std::to_string(hundredths);
    // Pad to two digits, then drop one trailing zero: 5 gives 0,05, 50 gives 0,5 and 12 gives
    // 0,12.
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    if (digits.back() == '0')
        digits.pop_back();
    return std::string("0") + decimalSeparator + digits;
}

std::string BoardStepText(std::int32_t step, char decimalSeparator) {
    return std::string("0") + decimalSeparator + (step < 10 ? "0" : "") + std::to_string(step);
}

std::optional<TChartData> ReadBoardPair(std::string_view nText, std::string_view pText,
                                        std::string& message) {
    // The message is cleared first, so a successful read leaves it empty.
    message.clear();
    const TChartInput input = ReadChartInput(nText, pText);
    if (!input.Accepted()) {
        for (const std::string& line : ChartInputMessages(input)) {
            if (!message.empty())
                message += ' ';
            message += line;
        }
        return std::nullopt;
    }
    return TChartData{*input.n, *input.p, *input.typedP, BerechneVerteilung(*input.n, *input.p)};
}

TBoardFields ReadBoardFields(const TBoardFieldsText& fields, std::optional<std::int32_t> n,
                             const std::vector<TRange>& region) {
    TBoardFields result;
    const std::string_view fromText = Trimmed(fields.from), toText = Trimmed(fields.to);
    // If either mark field is filled, both must form a valid range up to n; otherwise there is one
    // message and no mark. The region passed in is used only when both fields are blank.
    if (!fromText.empty() || !toText.empty()) {
        const std::optional<std::int32_t> from = WholeNumber(fromText), to = WholeNumber(toText);
        const std::int32_t upTo = n.value_or(100);
        if (from && to && IsBetweenInRange(upTo, *from, *to))
            result.marked.push_back({*from, *to});
        else
            result.messages.push_back(
                "Die Markierung braucht ganze Zahlen a ≤ b von 0 bis n = " + std::to_string(upTo) + ".");
    } else {
        result.marked = region;
    }
    const std::string* const pairs[2][2] = {{&fields.n2, &fields.p2}, {&fields.n3, &fields.p3}};
    for (const auto& pair : pairs) {
        // A pair is skipped only when both fields are blank; a single filled field is still read
        // and reports the reader's message.
        if (Trimmed(*pair[0]).empty() && Trimmed(*pair[1]).empty())
            continue;
        std::string message;
        if (std::optional<TChartData> chart = ReadBoardPair(*pair[0], *pair[1], message))
            result.further.push_back(std::move(*chart));
        else
            result.messages.push_back("Vergleich: " + message);
    }
    return result;
}

std::string BoardWindowTitle(std::int32_t n, Real6 p, char decimalSeparator) {
    return "Tafelansicht: " + DistributionHeading(n, p, decimalSeparator);
}

std::vector<TRange> BoardMarksOnOpening(const TChartData& chart, const THypothesisTest* shownTest,
                                        std::optional<TRange> shownInterval) {
    std::vector<TRange> marks;
    // Both tails of the test's region are taken. The interval is used only when this yields no
    // range, as for a matching test whose parts are both empty.
    if (shownTest && shownTest->n == chart.n && shownTest->p0 == chart.p)
        for (const TRejectionRegion& part : {shownTest->left, shownTest->right})
            if (part.range)
                marks.push_back(*part.range);
    if (marks.empty() && shownInterval)
        marks.push_back(*shownInterval);
    return marks;
}
