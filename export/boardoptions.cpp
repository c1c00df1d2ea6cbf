/*
 * Reads the values of the view options into a TBoardOptions. Every reader sets wanted before it
 * looks at the text, so even a refused value counts as asking for a view, and every reader except
 * the --mark reader also sets drawing. Each returns ok, or a German message that quotes the
 * argument through QuotedArgument; a refused value stores nothing. Ranges from --mark are checked
 * against kMaxValuesN here and against n only later, in CheckMarksAgainstN, once n is known.
 */
#include "export/boardoptions.h"

#include <charconv>

#include "chart/inputrange.h"

namespace {

// Only digits, and at most nine of them, so the value always fits in std::int32_t and from_chars
// cannot overflow; an empty text, a sign or a tenth digit gives nothing.
std::optional<std::int32_t> ReadCount(std::string_view text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

TOptionValue ReadViewOption(std::string_view text, TBoardOptions& options) {
    options.wanted = true;
    options.drawing = true;
    if (text == "stabdiagramm")
        options.kind = TBoardKind::Stabdiagramm;
    else if (text == "histogramm")
        options.kind = TBoardKind::Histogramm;
    else if (text == "verteilungsfunktion")
        options.kind = TBoardKind::Verteilungsfunktion;
    else
        return {false, "unbekannte Ansicht " + QuotedArgument(text) +
                           ": erwartet ist „stabdiagramm“, „histogramm“ oder „verteilungsfunktion“"};
    return {true, {}};
}

TOptionValue ReadThemeOption(std::string_view text, TBoardOptions& options) {
    options.wanted = true;
    options.drawing = true;
    if (text == "programm")
        options.theme = TBoardTheme::Programm;
    else if (text == "kontrast")
        options.theme = TBoardTheme::Kontrast;
    else if (text == "grau")
        options.theme = TBoardTheme::Graustufen;
    else
        return {false, "unbekanntes Farbschema " + QuotedArgument(text) +
                           ": erwartet ist „programm“, „kontrast“ oder „grau“"};
    return {true, {}};
}

TOptionValue ReadMarkOption(std::string_view text, TBoardOptions& options) {
    options.wanted = true;
    // The count is checked before the text is read, so a third --mark is refused even when its
    // value is valid.
    if (options.marked.size() == kMaxMarkOptions)
        return {false,
                "die Option „--mark“ ist höchstens zweimal erlaubt (ein Intervall oder die zwei Teile "
                "eines Ablehnungsbereichs)"};
    // Splits at the first dash: "35-45" gives 35 and 45. In "3-4-5" the upper part is "4-5", which
    // ReadCount refuses, and in "-5" the lower part is empty, which it refuses too.
    const std::size_t dash = text.find('-');
    const std::optional<std::int32_t> from =
        dash == std::string_view::npos ? std::nullopt : ReadCount(text.substr(0, dash));
    const std::optional<std::int32_t> to =
        dash == std::string_view::npos ? std::nullopt : ReadCount(text.substr(dash + 1));
    // from ≤ to is kept here, so CheckMarksAgainstN needs to test only the upper bound.
    if (!from || !to || *from > *to || *to > kMaxValuesN)
        return {false, "ungültiger Bereich " + QuotedArgument(text) +
                           ": erwartet ist A-B mit ganzen Zahlen 0 <= A <= B <= 1000 (etwa 35-45)"};
    options.marked.push_back({*from, *to});
    return {true, {}};
}

TOptionValue ReadCompareOption(std::string_view text, TBoardOptions& options) {
    options.wanted = true;
    options.drawing = true;
    if (options.compare.size() == kMaxFurtherDistributions)
        return {false, "die Option „--compare“ ist höchstens zweimal erlaubt"};
    const std::size_t colon = text.find(':');
    // Refuses a missing colon or an empty n or p. The split is at the first colon, so "100:0,5"
    // keeps "100" and "0,5" as texts, and "1:2:3" keeps "2:3" as the p text for the later reading.
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == text.size())
        return {false, "ungültiger Vergleich " + QuotedArgument(text) + ": erwartet ist N:P (etwa 100:0,5)"};
    options.compare.emplace_back(std::string(text.substr(0, colon)), std::string(text.substr(colon + 1)));
    return {true, {}};
}

TOptionValue ReadValueAxisOption(std::string_view text, TBoardOptions& options) {
    options.wanted = true;
    options.drawing = true;
    std::string number(text);
    // Only the first mark becomes "."; a second "," then fails the digit set, and a second "."
    // fails the search that starts past the first mark. So "0,3" reads as 0.3 and "0,3,4" is
    // refused.
    const std::size_t mark = number.find_first_of(".,");
    if (mark != std::string::npos)
        number[mark] = '.';
    double value = 0;
    const bool digits = !number.empty() && number.find_first_not_of("0123456789.") == std::string::npos &&
                        number.find('.', mark == std::string::npos ? 0 : mark + 1) == std::string::npos;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The parse must use up the whole text and give a value in (0, 1]: "1,5" gives 1.5 and is
    // refused, "1" is accepted. A lone "." passes the digit test but fails from_chars.
    if (!digits || error != std::errc() || end != number.data() + number.size() || !(value > 0) || value > 1)
        return {false, "ungültige Höhe der Wertachse " + QuotedArgument(text) +
                           ": erwartet ist eine Zahl über 0 und höchstens 1 (etwa 0,3)"};
    options.valueAxisTop = value;
    return {true, {}};
}

std::string CheckMarksAgainstN(const TBoardOptions& options, std::int32_t n) {
    // Only to is tested, since ReadMarkOption already keeps 0 ≤ from ≤ to; the first range that
    // reaches past n gives the message.
    for (const TRange& r : options.marked)
        if (r.to > n)
            return "der Bereich " + std::to_string(r.from) + "-" + std::to_string(r.to) +
                   " von --mark reicht über n = " + std::to_string(n) + " hinaus";
    return {};
}
