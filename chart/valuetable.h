#pragma once

#include <cstdint>
#include <string>

#include "real6.h"
#include "verteilung.h"

// The values of a chart as text for spreadsheets: a header line "k", "P(X = k)", then one
// line per k = 0 to n with k and P(X = k), the fields divided by one character and every
// line ended by "\n".

// Between the fields of the clipboard's table.
inline constexpr char kTabFieldSeparator = '\t';

// Between the fields of a CSV table: ";" where the decimal separator is ",", as
// spreadsheets under such settings expect, and "," otherwise, so that a field separator
// never stands inside a number.
constexpr char CsvFieldSeparator(char decimalSeparator) {
    return decimalSeparator == ',' ? ';' : ',';
}

// The value rounded to 12 significant digits, trailing zeros dropped, written plainly for
// decimal exponents from −4 to 11 and with an exponent ("7,88860905221e-31") otherwise,
// with decimalSeparator in place of the point. Zero is "0". Independent of the C locale.
std::string FormatProbability(Real6 value, char decimalSeparator);

// The table of entries 0 to n. Requires 0 ≤ n ≤ 100; a larger n raises std::out_of_range.
std::string FormatValueTable(std::int32_t n, const TVerteilung& table, char fieldSeparator,
                             char decimalSeparator);
