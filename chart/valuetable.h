#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "evaluation.h"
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

// The value as FormatSignificant writes it: ten significant digits, trailing zeros dropped,
// plainly for decimal exponents from −4 to 9 and with an exponent ("7,888609052e-31")
// otherwise. Ten digits, because a six-byte value holds about twelve and the last of them
// show the rounding of the table's computation, not the probability (0.0512 came out as
// 0.0512000000001).
std::string FormatProbability(Real6 value, char decimalSeparator);

// The table of entries 0 to n. Requires 0 ≤ n ≤ 100; a larger n raises std::out_of_range.
std::string FormatValueTable(std::int32_t n, const TVerteilung& table, char fieldSeparator,
                             char decimalSeparator);

// The headers of the cumulative columns: "P(X <= k)" and "P(X >= k)" in plain ASCII, for
// files that scripts read, or with "≤" and "≥" as the window shows them.
enum class TTableHeader { kAscii, kUnicode };

// The table of an evaluation: the header line "k", "P(X = k)", P(X ≤ k), P(X ≥ k), then one
// line per k = 0 to n. The probabilities with exactly `decimals` decimals (FormatDecimals,
// 1 to 12), or without them as FormatProbability writes them.
std::string FormatEvaluationTable(const TEvaluation& e, char fieldSeparator, char decimalSeparator,
                                  std::optional<int> decimals, TTableHeader header);
