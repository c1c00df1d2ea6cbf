/*
 * Writes probability tables as text for spreadsheets: a header line, then one line per k from 0 to
 * n, with fields divided by the given character and every line ended by "\n". FormatValueTable
 * reads the six-byte entries of a TVerteilung through FormatProbability. FormatEvaluationTable
 * writes three columns of an evaluation, in fixed decimals or in significant digits.
 */
#include "valuetable.h"

#include <stdexcept>

#include "platform/runtime/numtext.h"
#include "probabilitytext.h"

std::string FormatProbability(Real6 value, char decimalSeparator) {
    // The widening is exact, so the digits are those of the stored six bytes.
    return FormatSignificant(Real6ToExtended(value), decimalSeparator);
}

std::string FormatValueTable(std::int32_t n, const TVerteilung& table, char fieldSeparator,
                             char decimalSeparator) {
    // kCapacity is 101, so n = 100 passes and n = 101 throws before Verteilung is indexed past its
    // end.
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

std::string FormatEvaluationTable(const TEvaluation& e, char fieldSeparator, char decimalSeparator,
                                  std::optional<int> decimals, TTableHeader header) {
    // Whether `decimals` is set is decided by the same test for every cell of the table.
    const auto number = [&](Extended value) {
        return decimals ? FormatDecimals(value, *decimals, decimalSeparator)
                        : FormatSignificant(value, decimalSeparator);
    };
    // Only the two cumulative headers depend on `header`; "k" and "P(X = k)" are the same in both.
    const bool ascii = header == TTableHeader::kAscii;
    std::string text = "k";
    for (const char* name :
         {"P(X = k)", ascii ? "P(X <= k)" : "P(X ≤ k)", ascii ? "P(X >= k)" : "P(X ≥ k)"}) {
        text += fieldSeparator;
        text += name;
    }
    text += '\n';
    // Unlike FormatValueTable there is no range check here: pmf, cdf and sf are read at 0 to e.n.
    for (std::int32_t k = 0; k <= e.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        text += IntToStr(k);
        for (const Extended value : {e.pmf[i], e.cdf[i], e.sf[i]}) {
            text += fieldSeparator;
            text += number(value);
        }
        text += '\n';
    }
    return text;
}
