/*
 * Builds printed tables of the cumulative binomial distribution. Typed p values, either decimals
 * or fractions a/b, and n lists are read into table columns. Each column holds a label, the mirror
 * label 1 − p, the text passed to the program's p reader, the stored p and its exact decimal.
 * MergeTableColumns joins added columns to the standard ones by stored p. MakeTableBook computes
 * F(k) for every n and column, then lays sections out on pages. TableCellText, TablePageNotes and
 * DrawTablePage read that book to draw a page. A column shows min(p, 1 − p), so a p above 0,5 is
 * read from the mirror labels at the bottom and the k at the right.
 */
#include "chart/cumulativetables.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <optional>

#include "chart/evaluation.h"
#include "chart/inputrange.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/numtext.h"

namespace {

constexpr std::int32_t kLine = 14;        // one row of the tables
constexpr std::int32_t kKWidth = 32;      // the column of k on either side
constexpr std::int32_t kValueWidth = 48;  // a column of p, "0,9801" and room
constexpr std::int32_t kTextInset = 5;    // a text starts this far right of its column's line
constexpr std::int32_t kSectionHead = 2;  // the line "n = …" and the head of p
constexpr std::int32_t kSectionFoot = 2;  // the foot of 1 − p and the gap after it
constexpr std::int32_t kNoteLines = 4;
// The body starts below the sheet's top margin and heading.
constexpr std::int32_t kBodyTop = kSheetMargin + kSheetHeadingHeight;
// The notes take the last kNoteLines rows above the bottom margin.
constexpr std::int32_t kNotesTop = kSheetHeight - kSheetMargin - kNoteLines * kLine;
// Rows left for sections, with one row kept free between the last section and the notes.
constexpr std::int32_t kPageLines = (kNotesTop - kLine - kBodyTop) / kLine;
// A block does not begin at the foot of a page with fewer rows than this.
constexpr std::int32_t kFewestRows = 3;

// Only spaces are trimmed; an empty or all-space text gives an empty string.
std::string Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, text.find_last_not_of(' ') - begin + 1));
}

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "“";
}

// A decimal below 1 written with the separator: "0,25".
std::string DecimalText(const TDecimal& d, char separator) {
    // digits holds the unscaled value and scale the number of fraction digits. For example, "5"
    // with scale 2 is padded to "005", split as "0" and "05", and gives "0,05". Empty digits stand
    // for zero and give "0".
    const auto scale = static_cast<std::size_t>(d.scale);
    if (d.digits.empty())
        return "0";
    std::string digits = d.digits;
    if (digits.size() <= scale)
        digits.insert(0, scale + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - scale);
    if (scale > 0)
        text += separator + digits.substr(digits.size() - scale);
    return text;
}

// The fraction digits of d < 1, padded to its scale: "05" for 0,05.
std::string FractionDigits(const TDecimal& d) {
    const auto scale = static_cast<std::size_t>(d.scale);
    // d < 1 keeps digits no longer than scale, so the padding count does not go below zero.
    return std::string(scale - d.digits.size(), '0') + d.digits;
}

// 1 − d for 0 < d < 1, exactly.
TDecimal Complement(const TDecimal& d) {
    // For 0,05: "05" becomes "94", then "95", giving 0,95. For 0,99: "99" becomes "00", then "01",
    // and loses its leading zero, giving 1 with scale 2, which is 0,01. A d written with a
    // trailing zero, such as 0,50, gives "50", which is trimmed to 0,5.
    std::string digits = FractionDigits(d);
    // 10^scale − a = (10^scale − 1 − a) + 1: each digit from 9, then one added.
    for (char& c : digits)
        c = static_cast<char>('9' - (c - '0'));
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            break;
        }
        digits[i] = '0';
    }
    TDecimal result{digits, d.scale};
    // Leading zeros go, so the digits stay as short as the value allows.
    result.digits.erase(0, result.digits.find_first_not_of('0'));
    while (result.scale > 0 && !result.digits.empty() && result.digits.back() == '0') {
        result.digits.pop_back();
        --result.scale;
    }
    return result;
}

bool IsAboveHalf(const TDecimal& d) {
    const std::string digits = FractionDigits(d);
    // Both strings have the same length, so text order is numeric order. 0,51 ("51" > "50") counts
    // as above half, and 0,5 exactly does not.
    return digits > "5" + std::string(digits.size() - 1, '0');
}

// The decimal text read as the program reads a typed p, with "." as the separator: the
// stored value and the decimal, or nothing where it is not a number in the range of p.
struct TChainValue {
    Real6 p;
    TDecimal typedP;
};
// Reads with "." whatever the user's separator, because chain texts are always built with ".". A
// parse fault, a value fault, an overflow or a p out of range each give nothing.
std::optional<TChainValue> ReadChainText(const std::string& text) {
    const FloatText parsed = ReadFloatText(text, '.');
    if (parsed.fault != FloatFault::kNone)
        return std::nullopt;
    const FloatValue value = ValueOfFloatText(parsed);
    if (value.fault != FloatFault::kNone)
        return std::nullopt;
    try {
        const Real6 p = ExtendedToReal6(value.value);
        if (!IsPInRange(p))
            return std::nullopt;
        return TChainValue{p, DecimalOfFloatText(parsed)};
    } catch (const EOverflow&) {
        return std::nullopt;
    }
}

TTableColumn DecimalColumn(TDecimal d, char separator) {
    TTableColumn column;
    // The column shows the smaller of d and 1 − d. A typed 0,7 gives the label 0,3 and the mirror
    // label 0,7.
    TDecimal mirror = Complement(d);
    if (IsAboveHalf(d))
        std::swap(d, mirror);
    column.label = DecimalText(d, separator);
    column.mirrorLabel = DecimalText(mirror, separator);
    column.chainText = DecimalText(d, '.');
    // p and typedP are set only when the chain text reads; ReadOneP tests the column's p
    // afterwards.
    const std::optional<TChainValue> value = ReadChainText(column.chainText);
    if (value) {
        column.p = value->p;
        column.typedP = value->typedP;
    }
    return column;
}

// a/b rounded to nearest at `digits` decimals, as "0.ddd" without trailing zeros;
// 0 < a < b/2.
std::string RoundedExpansion(std::int64_t a, std::int64_t b, int digits) {
    std::string text;
    std::int64_t remainder = a;
    for (int i = 0; i < digits; ++i) {
        remainder *= 10;
        text += static_cast<char>('0' + remainder / b);
        remainder %= b;
    }
    if (2 * remainder >= b) {
        for (std::size_t i = text.size(); i-- > 0;) {
            if (text[i] != '9') {
                ++text[i];
                break;
            }
            text[i] = '0';
        }
    }
    text.erase(text.find_last_not_of('0') + 1);
    return "0." + (text.empty() ? "0" : text);
}

// a/b in lowest terms, a < b; the column of min(a/b, 1 − a/b). Nothing where p is out of
// range.
std::optional<TTableColumn> FractionColumn(std::int64_t a, std::int64_t b) {
    // Reducing makes 2/6 and 1/3 share a label. The swap turns 5/6 into the label 1/6 with the
    // mirror label 5/6.
    const std::int64_t divisor = std::gcd(a, b);
    a /= divisor;
    b /= divisor;
    std::int64_t mirror = b - a;
    if (2 * a > b)
        std::swap(a, mirror);
    TTableColumn column;
    column.fraction = true;
    column.label = std::to_string(a) + "/" + std::to_string(b);
    column.mirrorLabel = std::to_string(mirror) + "/" + std::to_string(b);
    // The long expansion's stored value, and the shortest decimal that gives it.
    constexpr int kLongDigits = 30;
    // The stored value of a 30-digit expansion is the target. When it is out of range, as for
    // 1/1000, there is no column.
    const std::optional<TChainValue> target = ReadChainText(RoundedExpansion(a, b, kLongDigits));
    if (!target)
        return std::nullopt;
    // Tries 1, 2, 3 … digits and keeps the first text whose stored p equals the target. That is
    // the shortest decimal a user could type to get the same value, and it also supplies typedP.
    for (int digits = 1; digits <= kLongDigits; ++digits) {
        const std::string text = RoundedExpansion(a, b, digits);
        if (const std::optional<TChainValue> value = ReadChainText(text); value && value->p == target->p) {
            column.chainText = text;
            column.p = value->p;
            column.typedP = value->typedP;
            return column;
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    // Only digits are accepted, with no sign and no spaces. Nine digits at most keep the value
    // small enough for the int32 casts made by callers, so the result of from_chars needs no
    // check.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string RangeError(std::string_view text, char separator) {
    return Quoted(text) + " liegt nicht im Bereich von p: größer als 0" + separator + "01 und kleiner als 1";
}

// A p above 0,5 that is itself in range, but whose column 1 − p is not.
std::string MirrorRangeError(std::string_view text, std::string_view mirror, char separator) {
    return Quoted(text) + " steht als 1 − p = " + std::string(mirror) +
           " in der Tabelle; 1 − p muss wie jedes p größer als 0" + separator + "01 sein";
}

// One p, trimmed; the column or the message.
std::optional<TTableColumn> ReadOneP(std::string_view text, char separator, std::string& error) {
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::optional<std::int64_t> a = WholeNumber(Trimmed(text.substr(0, slash)));
        const std::optional<std::int64_t> b = WholeNumber(Trimmed(text.substr(slash + 1)));
        if (!a || !b || *a == 0 || *a >= *b || *b > 1000) {
            error = Quoted(text) + " ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000";
            return std::nullopt;
        }
        std::optional<TTableColumn> column = FractionColumn(*a, *b);
        if (!column) {
            // a/b itself lies between 0,5 and 1 here: only 1 − a/b can be too small.
            const std::int64_t divisor = std::gcd(*b - *a, *b);
            // For "995/1000" the mirror 5/1000 reduces by the gcd 5 to "1/200", which the message
            // names.
            error = 2 * *a > *b
                        ? MirrorRangeError(
                              text, std::to_string((*b - *a) / divisor) + "/" + std::to_string(*b / divisor),
                              separator)
                        : RangeError(text, separator);
        }
        return column;
    }
    const FloatText parsed = ReadFloatText(text, separator);
    if (parsed.fault != FloatFault::kNone) {
        // A text that would read with the other separator gets its own message.
        error = IsWrittenWithOtherSeparator(text, separator)
                    ? Quoted(text) + " ist mit dem falschen Dezimaltrennzeichen geschrieben; es gilt " +
                          Quoted(std::string(1, separator))
                    : Quoted(text) + " ist weder eine Dezimalzahl noch ein Bruch a/b";
        return std::nullopt;
    }
    const FloatValue value = ValueOfFloatText(parsed);
    // Negative texts and value faults count as out of range before any conversion is tried. An
    // overflow while storing counts as out of range too.
    bool inRange = value.fault == FloatFault::kNone && !parsed.negative;
    if (inRange) {
        try {
            inRange = IsPInRange(ExtendedToReal6(value.value));
        } catch (const EOverflow&) {
            inRange = false;
        }
    }
    if (!inRange) {
        error = RangeError(text, separator);
        return std::nullopt;
    }
    // A typed 0,995 is in range, but its column becomes 0,005, which the next test refuses.
    TTableColumn column = DecimalColumn(DecimalOfFloatText(parsed), separator);
    if (!IsPInRange(column.p)) {  // 1 − p of a p just below 1
        error = MirrorRangeError(text, column.label, separator);
        return std::nullopt;
    }
    return column;
}

// The rows of a block that show something: from the first where a column is not 0,0000 to
// the last where one is not 1,0000, and never the row of k = n, where F is 1 for every p.
struct TRows {
    std::int32_t first = 0;
    std::int32_t last = -1;
};
// first starts at n and last at −1, so a block where nothing shows ends with first > last, and
// MakeTableBook adds no section for it. Cells are compared as text, so a value that rounds to
// 0,0000 counts as zero. TableCellText returns an empty text for 1,0000, so last marks the last
// row that is not 1.
TRows RowsOf(const TTableBook& book, std::size_t block, std::size_t firstColumn, std::size_t count) {
    const std::int32_t n = book.ns[block];
    const std::string zero = FormatDecimals(0, 4, book.decimalSeparator);
    TRows rows{n, -1};
    for (std::int32_t k = 0; k < n; ++k)
        for (std::size_t c = firstColumn; c < firstColumn + count; ++c) {
            const std::string text = TableCellText(book, block, c, k);
            if (text != zero)
                rows.first = std::min(rows.first, k);
            if (!text.empty())
                rows.last = std::max(rows.last, k);
        }
    return rows;
}

std::int32_t ColumnX(std::size_t i) {
    // With i equal to the column count, this gives the right edge, where the k column on the right
    // begins.
    return kSheetMargin + kKWidth + static_cast<std::int32_t>(i) * kValueWidth;
}

void Line(TCanvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

}  // namespace

std::vector<TTableColumn> StandardTableColumns(char decimalSeparator) {
    std::vector<TTableColumn> columns;
    // The standard values are written with the current separator and go through ReadOneP like
    // typed input, so their labels, chain texts and stored p are made the same way. All ten lie in
    // range, so the dereference below always has a column.
    for (const char* text : {"0.02", "0.05", "0.1", "1/6", "0.2", "0.25", "0.3", "1/3", "0.4", "0.5"}) {
        std::string written(text);
        std::replace(written.begin(), written.end(), '.', decimalSeparator);
        std::string error;
        columns.push_back(*ReadOneP(written, decimalSeparator, error));
    }
    return columns;
}

TTablePReading ReadTablePs(std::string_view text, char decimalSeparator) {
    TTablePReading reading;
    std::size_t given = 0;
    // A first pass counts only the non-empty parts, so too many p are refused before any is read.
    // For example, "0,12; ;1/7" counts 2.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        if (!Trimmed(text.substr(start, end - start)).empty())
            ++given;
        start = end + 1;
    }
    if (given > kMaxAddedTablePs) {
        reading.error = "Es sind " + std::to_string(given) + " weitere p angegeben; höchstens " +
                        std::to_string(kMaxAddedTablePs) + " passen in die Tabellen";
        return reading;
    }
    std::size_t start = 0;
    // start may equal the size, so the part after a trailing ";" is visited and skipped. The first
    // bad part stops the reading, clears the columns and leaves its message in error.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string part = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (part.empty())
            continue;
        std::optional<TTableColumn> column = ReadOneP(part, decimalSeparator, reading.error);
        if (!column) {
            reading.columns.clear();
            return reading;
        }
        reading.columns.push_back(std::move(*column));
    }
    return reading;
}

TTableNReading ReadTableNs(std::string_view text) {
    TTableNReading reading;
    std::size_t start = 0;
    // Spaces, commas and semicolons separate n in any mix. The first part that is not an n from 3
    // to 100 clears the list and stops the reading.
    while (start < text.size()) {
        const std::size_t begin = text.find_first_not_of(" ,;", start);
        if (begin == std::string_view::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" ,;", begin), text.size());
        const std::string_view part = text.substr(begin, end - begin);
        start = end;
        const std::optional<std::int64_t> n = WholeNumber(part);
        if (!n || !IsNInRange(static_cast<std::int32_t>(*n))) {
            reading.error = Quoted(part) + " ist kein n von 3 bis 100";
            reading.ns.clear();
            return reading;
        }
        reading.ns.push_back(static_cast<std::int32_t>(*n));
    }
    if (reading.ns.empty()) {
        reading.error = "Es ist kein n angegeben";
        return reading;
    }
    // Sorted and without duplicates: "10, 5 10" gives 5 and 10.
    std::sort(reading.ns.begin(), reading.ns.end());
    reading.ns.erase(std::unique(reading.ns.begin(), reading.ns.end()), reading.ns.end());
    return reading;
}

std::vector<TTableColumn> MergeTableColumns(std::vector<TTableColumn> standard,
                                            const std::vector<TTableColumn>& added) {
    // An added column whose stored p is already present is dropped. A typed 0,9 becomes the column
    // 0,1 and duplicates the standard column. The sort then orders all columns by ascending stored
    // p.
    for (const TTableColumn& column : added)
        if (std::none_of(standard.begin(), standard.end(),
                         [&](const TTableColumn& present) { return present.p == column.p; }))
            standard.push_back(column);
    std::stable_sort(standard.begin(), standard.end(),
                     [](const TTableColumn& a, const TTableColumn& b) { return a.p < b.p; });
    return standard;
}

TTableBook MakeTableBook(const std::vector<std::int32_t>& ns, const std::vector<TTableColumn>& columns,
                         char decimalSeparator) {
    TTableBook book;
    book.ns = ns;
    book.columns = columns;
    book.decimalSeparator = decimalSeparator;
    // cdf[block][column] keeps F(0) to F(n) for that n and column, n + 1 values.
    for (const std::int32_t n : ns) {
        auto& block = book.cdf.emplace_back();
        for (const TTableColumn& column : columns) {
            const TEvaluation e = Evaluate(n, column.p, column.typedP);
            block.emplace_back(e.cdf.begin(), e.cdf.begin() + n + 1);
        }
    }

    // Columns in groups of at most kMaxTableColumns, as even as they go.
    const std::size_t groups =
        std::max<std::size_t>(1, (columns.size() + kMaxTableColumns - 1) / kMaxTableColumns);
    // groups = ⌈c / limit⌉ and perGroup = ⌈c / groups⌉. Were the limit 10, 12 columns would give 2
    // groups of 6 rather than 10 and 2. max(1, …) keeps the divisor above zero when there are no
    // columns.
    const std::size_t perGroup = (columns.size() + groups - 1) / groups;
    // The first page exists before the loop, so pages.back() is always valid.
    book.pages.emplace_back();
    std::int32_t used = 0;
    for (std::size_t block = 0; block < ns.size(); ++block)
        for (std::size_t first = 0; first < columns.size(); first += perGroup) {
            const std::size_t count = std::min(perGroup, columns.size() - first);
            const TRows rows = RowsOf(book, block, first, count);
            std::int32_t k = rows.first;
            bool continued = false;
            // Each section costs a head, its rows and a foot. When the room is less than both the
            // rows left and kFewestRows, a new page starts and the same k is tried again. With
            // room 2 and 10 rows left a new page begins; with room 2 and 2 rows left they fit.
            // continued marks every section of a block and column group after its first one.
            while (k <= rows.last) {
                const std::int32_t left = rows.last - k + 1;
                const std::int32_t room = kPageLines - used - kSectionHead - kSectionFoot;
                if (room < std::min(left, kFewestRows)) {
                    book.pages.emplace_back();
                    used = 0;
                    continue;
                }
                const std::int32_t take = std::min(room, left);
                book.pages.back().sections.push_back({block, first, count, k, k + take - 1, continued});
                used += kSectionHead + take + kSectionFoot;
                k += take;
                continued = true;
            }
        }
    return book;
}

std::string TableBookLengthError(const TTableBook& book) {
    // Returns an empty text while the page count is within the limit.
    if (book.pages.size() <= kMaxTablePages)
        return {};
    return "Die Tabellen hätten " + std::to_string(book.pages.size()) + " Seiten; höchstens " +
           std::to_string(kMaxTablePages) + " werden gedruckt: weniger n oder weniger weitere p wählen";
}

std::string TableCellText(const TTableBook& book, std::size_t block, std::size_t column, std::int32_t k) {
    // Rounded as the exact F(k) for p as typed rounds, a dropped 5 upwards.
    const TTailJudge judge(book.ns[block], book.columns[column].typedP);
    const Extended value = RoundingSafe(judge, 0, k, book.cdf[block][column][static_cast<std::size_t>(k)], 4);
    const std::string text = FormatDecimals(value, 4, book.decimalSeparator);
    // A cell of 1,0000 comes back empty; it is printed blank, and RowsOf treats the row as one of
    // the trailing ones.
    return text == FormatDecimals(1, 4, book.decimalSeparator) ? std::string() : text;
}

std::string TablesHeading() {
    return "Kumulierte Binomialverteilung F(k) = P(X ≤ k)";
}

std::string TablesExplanation(char decimalSeparator) {
    std::string standard;
    for (const TTableColumn& column : StandardTableColumns(decimalSeparator))
        standard += (standard.empty() ? "" : "; ") + column.label;
    return "Die kumulierte Binomialverteilung F(k) = P(X ≤ k) wie in den Formelsammlungen, auf 4 Dezimalen, "
           "für p > 0" +
           std::string(1, decimalSeparator) +
           "5 von rechts und unten abzulesen. Immer dabei sind p = " + standard + ".";
}

std::string TablesPPlaceholder(char decimalSeparator) {
    return "etwa 0" + std::string(1, decimalSeparator) + "12; 1/7";
}

std::vector<std::string> TablePageNotes(const TTableBook& book, std::size_t page) {
    const char s = book.decimalSeparator;
    std::vector<std::string> notes;
    const std::string one = FormatDecimals(1, 4, s), zero = FormatDecimals(0, 4, s);
    notes.push_back("Auf 4 Dezimalen gerundet. Leere Felder und fehlende Zeilen am Ende: " + one +
                    "; fehlende Zeilen am Anfang: " + zero + ".");
    notes.push_back("Für p > 0" + std::string(1, s) +
                    "5: p unten und k rechts ablesen; dann ist F(k) = 1 − abgelesener Wert.");
    std::string fractions;
    // Each fraction column is listed with the decimal it was computed from, its chain text with
    // the separator swapped in.
    for (const TTableColumn& column : book.columns)
        if (column.fraction) {
            std::string decimal = column.chainText;
            std::replace(decimal.begin(), decimal.end(), '.', s);
            fractions += (fractions.empty() ? "" : ", ") + column.label + " als " + decimal;
        }
    if (!fractions.empty())
        notes.push_back("Gerechnet wie in Stabplot eingegeben: " + fractions + ".");
    // Page numbers count from 1. The notes take three or four lines, within the kNoteLines rows
    // kept free.
    notes.push_back("Seite " + IntToStr(static_cast<std::int32_t>(page + 1)) + " von " +
                    IntToStr(static_cast<std::int32_t>(book.pages.size())));
    return notes;
}

// Each section draws, from the top: the "n = …" line, the head row, a rule, the rows, a rule, the
// foot with the mirror labels, vertical lines around the value columns from head to foot, and a
// blank line. This matches the kSectionHead and kSectionFoot rows counted in MakeTableBook.
void DrawTablePage(TCanvas& canvas, const TTableBook& book, std::size_t page) {
    canvas.SetPenColor(clBlack);
    canvas.SetPenWidth(1);
    std::int32_t y = kBodyTop;
    for (const TTableSection& section : book.pages[page].sections) {
        const std::int32_t n = book.ns[section.block];
        const std::int32_t right = ColumnX(section.columnCount);
        const std::int32_t end = right + kKWidth;
        canvas.TextOut(kSheetMargin, y, "n = " + IntToStr(n) + (section.continued ? " (Fortsetzung)" : ""));
        y += kLine;
        const std::int32_t headTop = y;
        canvas.TextOut(kSheetMargin + kTextInset, y, "k");
        canvas.TextOut(right + kTextInset, y, "p");
        for (std::size_t c = 0; c < section.columnCount; ++c)
            canvas.TextOut(ColumnX(c) + kTextInset, y, book.columns[section.firstColumn + c].label);
        y += kLine;
        Line(canvas, kSheetMargin, y, end, y);
        for (std::int32_t k = section.firstK; k <= section.lastK; ++k) {
            canvas.TextOut(kSheetMargin + kTextInset, y + 1, IntToStr(k));
            for (std::size_t c = 0; c < section.columnCount; ++c) {
                const std::string text = TableCellText(book, section.block, section.firstColumn + c, k);
                if (!text.empty())
                    canvas.TextOut(ColumnX(c) + kTextInset, y + 1, text);
            }
            // The right column shows n − 1 − k, because F for 1 − p at n − 1 − k equals 1 − F for
            // p at k. A reader of a p above 0,5 takes k from here and subtracts the printed value
            // from 1.
            canvas.TextOut(right + kTextInset, y + 1, IntToStr(n - 1 - k));
            y += kLine;
            // A thin rule after every fifth k guides the eye along a row, as in the books.
            if ((k + 1) % 5 == 0 && k < section.lastK)
                Line(canvas, kSheetMargin, y, end, y);
        }
        Line(canvas, kSheetMargin, y, end, y);
        for (std::size_t c = 0; c < section.columnCount; ++c)
            canvas.TextOut(ColumnX(c) + kTextInset, y + 1, book.columns[section.firstColumn + c].mirrorLabel);
        canvas.TextOut(right + kTextInset, y + 1, "k");
        canvas.TextOut(kSheetMargin + kTextInset, y + 1, "p");
        y += kLine;
        Line(canvas, ColumnX(0), headTop, ColumnX(0), y);
        Line(canvas, right, headTop, right, y);
        y += kLine;
    }
    // The notes always start at the same height, however much of the page the sections fill.
    std::int32_t noteY = kNotesTop;
    for (const std::string& note : TablePageNotes(book, page)) {
        canvas.TextOut(kSheetMargin, noteY, note);
        noteY += kLine;
    }
}
