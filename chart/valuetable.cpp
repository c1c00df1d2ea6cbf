#include "valuetable.h"

#include <charconv>
#include <stdexcept>

#include "platform/runtime/numtext.h"

namespace {

constexpr int kSignificantDigits = 12;

}  // namespace

std::string FormatProbability(Real6 value, char decimalSeparator) {
    // The widening is exact, and to_chars rounds the exact binary value to nearest, so the
    // digits are those of the stored six bytes and not of any intermediate.
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, Real6ToExtended(value),
                                      std::chars_format::general, kSignificantDigits);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = decimalSeparator;
    return text;
}

std::string FormatValueTable(std::int32_t n, const TVerteilung& table, char fieldSeparator,
                             char decimalSeparator) {
    if (n < 0 || n >= TVerteilung::kCapacity)
        throw std::out_of_range("FormatValueTable: n outside the table");
    std::string text = "k";
    text += fieldSeparator;
    text += "P(X = k)\n";
    for (std::int32_t k = 0; k <= n; ++k) {
        text += IntToStr(k);
        text += fieldSeparator;
        text += FormatProbability(table.Verteilung[static_cast<std::size_t>(k)], decimalSeparator);
        text += '\n';
    }
    return text;
}
