#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "chart/exactdecimal.h"
#include "chart/real6.h"
#include "chart/verteilung.h"
#include "platform/runtime/graphics.h"

// The tables of the cumulative binomial distribution F(k) = P(X ≤ k) as the formula books
// print them: one block per n, one column per p up to 0,5, k on the left, four decimals. The
// same block is read from the right for p above 0,5: its foot names 1 − p under each column
// and its right edge n − 1 − k beside each row, and the value read there is one minus the
// printed one, since F(n; 1 − p; n − 1 − k) = 1 − F(n; p; k). A cell whose value rounds to
// 1,0000 stays empty, as in the books, and rows that would hold only such cells, or only
// 0,0000, are left out.
//
// The values are those of the program's own chain for a typed p: the table of
// BerechneVerteilung for p as the program stores it, summed by Evaluate. A fraction such as
// 1/6 cannot be typed; it enters as the shortest decimal that the program reads to the same
// six-byte real as the fraction's long expansion ("0,166666666667" for 1/6), so typing that
// decimal into the program shows the same figures as the printed table.

// One column of the tables.
struct TTableColumn {
    std::string label;        // "0,1", "1/6": the p at the head of the column
    std::string mirrorLabel;  // "0,9", "5/6": 1 − p at its foot, for the reading from the right
    bool fraction = false;    // label is a fraction a/b
    std::string chainText;    // the decimal the chain reads, with "." ("0.166666666667")
    Real6 p;                  // p as the program stores chainText
    TDecimal typedP;          // chainText exactly
};

// The p of the formula books: 0,02; 0,05; 0,1; 1/6; 0,2; 0,25; 0,3; 1/3; 0,4; 0,5.
std::vector<TTableColumn> StandardTableColumns(char decimalSeparator);

// A p as a teacher adds it: a decimal written with decimalSeparator as the program reads p
// ("0,12"), or a fraction a/b of whole numbers 0 < a < b ≤ 1000 ("1/7"), blanks around
// either. A p above 0,5 becomes the column of 1 − p, which it heads from the foot. Refused
// with a German message: a text that is neither, and a p outside the program's range of p.
struct TTablePReading {
    std::vector<TTableColumn> columns;  // one per p, in the order given; empty with an error
    std::string error;                  // German, one sentence without the full stop
};
// The p of text, separated by ";" (a comma may be the decimal separator); an empty text has
// none. More than kMaxAddedTablePs are refused, before any of them is read.
inline constexpr std::size_t kMaxAddedTablePs = 20;
TTablePReading ReadTablePs(std::string_view text, char decimalSeparator);

// The n of the blocks, separated by commas, semicolons or blanks ("5, 10, 15, 20, 50, 100"),
// each from 3 to 100 as the program's n; given in ascending order without repeats. Refused
// with a German message where a part is not a whole number in range, or none is given.
struct TTableNReading {
    std::vector<std::int32_t> ns;
    std::string error;
};
TTableNReading ReadTableNs(std::string_view text);

inline constexpr char kStandardTableNs[] = "5, 10, 15, 20, 50, 100";

// The standard columns and the added ones, ordered by p, each p once (an added p equal to
// one there already, as 1/2 to 0,5, is dropped).
std::vector<TTableColumn> MergeTableColumns(std::vector<TTableColumn> standard,
                                            const std::vector<TTableColumn>& added);

// A block of one n as it stands on one page: the columns firstColumn to
// firstColumn + columnCount − 1 and the rows k = firstK to lastK. A block too long for
// the rest of a page goes on over the next, where its head stands again, marked continued.
struct TTableSection {
    std::size_t block = 0;  // index into TTableBook::ns
    std::size_t firstColumn = 0;
    std::size_t columnCount = 0;
    std::int32_t firstK = 0;
    std::int32_t lastK = 0;
    bool continued = false;
};
struct TTablePage {
    std::vector<TTableSection> sections;
};

// At most this many columns stand side by side; more p make further blocks of the same n.
inline constexpr std::size_t kMaxTableColumns = 12;

struct TTableBook {
    std::vector<std::int32_t> ns;
    std::vector<TTableColumn> columns;
    // cdf[block][column][k] = F(k) for that n and p, k = 0 to n.
    std::vector<std::vector<std::vector<Extended>>> cdf;
    std::vector<TTablePage> pages;
    char decimalSeparator = ',';
};

// The values and the pages. Requires every n within 3 to 100 and the columns as
// MergeTableColumns gives them.
TTableBook MakeTableBook(const std::vector<std::int32_t>& ns, const std::vector<TTableColumn>& columns,
                         char decimalSeparator);

// The most pages the tables are printed on; a formula book's tables of the usual n fill 9.
inline constexpr std::size_t kMaxTablePages = 100;
// Where the book has more pages than that, the German message that refuses it (one
// sentence without the full stop); otherwise empty.
std::string TableBookLengthError(const TTableBook& book);

// The printed text of a cell: F(k) to four decimals, or "" where it rounds to 1,0000.
std::string TableCellText(const TTableBook& book, std::size_t block, std::size_t column, std::int32_t k);

// "Kumulierte Binomialverteilung F(k) = P(X ≤ k)".
std::string TablesHeading();

// What the dialog before the tables says of them, with the standard p in the separator in
// force, and the example in its field of further p ("etwa 0,12; 1/7").
std::string TablesExplanation(char decimalSeparator);
std::string TablesPPlaceholder(char decimalSeparator);

// The notes at the foot of every page: how to read the blank cells and the foot, which
// decimal each fraction was taken as, and "Seite 1 von 3".
std::vector<std::string> TablePageNotes(const TTableBook& book, std::size_t page);

// The page on a canvas of kSheetWidth × kSheetHeight pixels, below the heading's band: its
// sections, each with the line "n = 10" (" (Fortsetzung)" where continued), the head of p,
// the rows, and the foot of 1 − p; the notes at the bottom.
void DrawTablePage(TCanvas& canvas, const TTableBook& book, std::size_t page);
