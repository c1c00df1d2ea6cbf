// The tables of F(k) as in the formula books: their columns, the reading of the n and the
// added p, the values against the program's chain, and which rows stand on which page.
#include "chart/cumulativetables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "chart/evaluation.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numtext.h"
#include "tests/chart/recordingcanvas.h"

namespace {

// p read from a text with "." as the program reads a typed p.
Real6 StoredP(const std::string& text) {
    return ExtendedToReal6(ValueOfFloatText(ReadFloatText(text, '.')).value);
}

std::vector<std::string> Labels(const std::vector<TTableColumn>& columns, bool mirror = false) {
    std::vector<std::string> labels;
    for (const TTableColumn& column : columns)
        labels.push_back(mirror ? column.mirrorLabel : column.label);
    return labels;
}

TTableBook StandardBook(const std::vector<std::int32_t>& ns = {5, 10, 15, 20, 50, 100}) {
    return MakeTableBook(ns, StandardTableColumns(','), ',');
}

}  // namespace

// The p of the books with their foot for the reading from the right, in ascending order.
TEST(CumulativeTables, StandardColumnsAndTheirFoot) {
    const std::vector<TTableColumn> columns = StandardTableColumns(',');
    EXPECT_EQ(Labels(columns), (std::vector<std::string>{"0,02", "0,05", "0,1", "1/6", "0,2", "0,25", "0,3",
                                                         "1/3", "0,4", "0,5"}));
    EXPECT_EQ(Labels(columns, true), (std::vector<std::string>{"0,98", "0,95", "0,9", "5/6", "0,8", "0,75",
                                                               "0,7", "2/3", "0,6", "0,5"}));
    EXPECT_TRUE(std::is_sorted(columns.begin(), columns.end(),
                               [](const TTableColumn& a, const TTableColumn& b) { return a.p < b.p; }));
    EXPECT_EQ(Labels(StandardTableColumns('.'))[2], "0.1");
    // A decimal column is p exactly as typed.
    EXPECT_EQ(columns[0].p, StoredP("0.02"));
    EXPECT_EQ(columns[0].typedP, (TDecimal{"2", 2}));
}

// The dialog's explanation names the standard p, and 0,5 and its example, in the separator
// in force.
TEST(CumulativeTables, TheDialogsTextsTakeTheSeparator) {
    EXPECT_EQ(
        TablesExplanation(','),
        "Die kumulierte Binomialverteilung F(k) = P(X ≤ k) wie in den Formelsammlungen, auf 4 Dezimalen, für "
        "p > 0,5 von rechts und unten abzulesen. Immer dabei sind p = 0,02; 0,05; 0,1; 1/6; 0,2; 0,25; 0,3; "
        "1/3; 0,4; 0,5.");
    EXPECT_NE(TablesExplanation('.').find("für p > 0.5 von rechts"), std::string::npos);
    EXPECT_NE(TablesExplanation('.').find("p = 0.02; 0.05; 0.1; 1/6;"), std::string::npos);
    EXPECT_EQ(TablesPPlaceholder(','), "etwa 0,12; 1/7");
    EXPECT_EQ(TablesPPlaceholder('.'), "etwa 0.12; 1/7");
}

// A fraction enters as the shortest decimal that the program reads to the same six-byte
// real as the fraction's long expansion; one digit fewer would be another p.
TEST(CumulativeTables, FractionsEnterAsTheShortestDecimalOfTheirValue) {
    const std::vector<TTableColumn> columns = StandardTableColumns(',');
    for (const auto& [label, expansion] : std::map<std::string, std::string>{
             {"1/6", "0.166666666666666666666666666667"}, {"1/3", "0.333333333333333333333333333333"}}) {
        SCOPED_TRACE(label);
        // A copy: lambdas capture no structured binding before clang 16 (emscripten's).
        const std::string wanted = label;
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const TTableColumn& c) { return c.label == wanted; });
        ASSERT_NE(column, columns.end());
        EXPECT_TRUE(column->fraction);
        EXPECT_EQ(column->p, StoredP(expansion));
        EXPECT_EQ(column->p, StoredP(column->chainText));
        const std::string shorter = expansion.substr(0, column->chainText.size() - 1);
        EXPECT_NE(StoredP(shorter), column->p) << shorter;
        EXPECT_NE(StoredP(shorter.substr(0, shorter.size() - 1) + static_cast<char>(shorter.back() + 1)),
                  column->p);
        EXPECT_EQ(column->typedP, *ReadDecimal(column->chainText, '.'));
    }
}

// Added p: decimals as the program reads p, fractions in lowest terms, a p above 0,5 as the
// column of 1 − p that it heads from the foot; each refusal says why.
TEST(CumulativeTables, ReadsAddedP) {
    struct Case {
        const char* text;
        std::vector<std::string> labels;
        std::vector<std::string> mirrors;
    };
    for (const Case& c : std::vector<Case>{
             {"0,12", {"0,12"}, {"0,88"}},
             {" 0,7 ", {"0,3"}, {"0,7"}},
             {"0,875", {"0,125"}, {"0,875"}},
             {"5/6", {"1/6"}, {"5/6"}},
             // 1 − p at the smallest p of the program, which a typed 0,01 is stored above.
             {"0,99", {"0,01"}, {"0,99"}},
             {"99/100", {"1/100"}, {"99/100"}},
             {"2/4; 1/7 ;0,120", {"1/2", "1/7", "0,12"}, {"1/2", "6/7", "0,88"}},
             {"0,06; 0,09; 0,055", {"0,06", "0,09", "0,055"}, {"0,94", "0,91", "0,945"}},
             {"0,94", {"0,06"}, {"0,94"}},
             {"", {}, {}},
             {" ; ", {}, {}},
         }) {
        SCOPED_TRACE(c.text);
        const TTablePReading reading = ReadTablePs(c.text, ',');
        EXPECT_EQ(reading.error, "");
        EXPECT_EQ(Labels(reading.columns), c.labels);
        EXPECT_EQ(Labels(reading.columns, true), c.mirrors);
    }
    // 0,7 is read from the foot of the column 0,3, whose values are those of p = 0,3; a p whose
    // decimals begin with a zero keeps it.
    EXPECT_EQ(ReadTablePs("0,7", ',').columns.at(0).p, StoredP("0.3"));
    for (const auto& [text, stored] : std::map<std::string, std::string>{
             {"0,06", "0.06"}, {"0,09", "0.09"}, {"0,055", "0.055"}, {"0,945", "0.055"}}) {
        const TTableColumn column = ReadTablePs(text, ',').columns.at(0);
        EXPECT_EQ(column.p, StoredP(stored)) << text;
        EXPECT_EQ(column.typedP, *ReadDecimal(stored, '.')) << text;
    }

    for (const auto& [text, error] : std::map<std::string, std::string>{
             {"0,005", "„0,005“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             {"0,3; 1,2", "„1,2“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             {"-0,3", "„-0,3“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             {"0,999999999999999",
              "„0,999999999999999“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             {"1/1000", "„1/1000“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             // In range itself, but printed as a 1 − p below the smallest p.
             {"0,995",
              "„0,995“ steht als 1 − p = 0,005 in der Tabelle; 1 − p muss wie jedes p größer als 0,01 sein"},
             {"0,999999999999",
              "„0,999999999999“ steht als 1 − p = 0,000000000001 in der Tabelle; 1 − p muss wie jedes p "
              "größer als "
              "0,01 sein"},
             {"999/1000",
              "„999/1000“ steht als 1 − p = 1/1000 in der Tabelle; 1 − p muss wie jedes p größer als 0,01 "
              "sein"},
             {"996/1000",
              "„996/1000“ steht als 1 − p = 1/250 in der Tabelle; 1 − p muss wie jedes p größer als 0,01 "
              "sein"},
             {"0.12", "„0.12“ ist mit dem falschen Dezimaltrennzeichen geschrieben; es gilt „,“"},
             {"zwölf", "„zwölf“ ist weder eine Dezimalzahl noch ein Bruch a/b"},
             {"3/2", "„3/2“ ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000"},
             {"1/0", "„1/0“ ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000"},
             {"1/1001", "„1/1001“ ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000"},
             {"1/-3", "„1/-3“ ist kein Bruch a/b mit ganzen Zahlen 0 < a < b ≤ 1000"},
         }) {
        const TTablePReading reading = ReadTablePs(text, ',');
        EXPECT_EQ(reading.error, error) << text;
        EXPECT_TRUE(reading.columns.empty()) << text;
    }
}

// The tables take at most 20 further p, counted before any is read, and at most 100 pages.
TEST(CumulativeTables, LimitsOfTheAddedPAndOfThePages) {
    const auto list = [](int count, const std::string& each) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += (i == 0 ? "" : "; ") + each;
        return text;
    };
    EXPECT_EQ(ReadTablePs(list(20, "0,12"), ',').columns.size(), 20u);
    EXPECT_EQ(ReadTablePs(list(20, "0,12") + "; ;", ',').error, "") << "empty parts do not count";
    for (const std::string& each : {std::string("0,12"), std::string("zwölf")}) {
        const TTablePReading reading = ReadTablePs(list(21, each), ',');
        EXPECT_EQ(reading.error, "Es sind 21 weitere p angegeben; höchstens 20 passen in die Tabellen")
            << each;
        EXPECT_TRUE(reading.columns.empty());
    }
    EXPECT_EQ(ReadTablePs(list(18511, "0,12"), ',').error,
              "Es sind 18511 weitere p angegeben; höchstens 20 passen in die Tabellen");

    TTableBook book;
    book.pages.resize(kMaxTablePages);
    EXPECT_EQ(TableBookLengthError(book), "");
    book.pages.resize(kMaxTablePages + 1);
    EXPECT_EQ(
        TableBookLengthError(book),
        "Die Tabellen hätten 101 Seiten; höchstens 100 werden gedruckt: weniger n oder weniger weitere p "
        "wählen");
    // The standard book is far within the limit.
    EXPECT_EQ(
        TableBookLengthError(MakeTableBook(ReadTableNs(kStandardTableNs).ns, StandardTableColumns(','), ',')),
        "");
}

TEST(CumulativeTables, ReadsTheN) {
    EXPECT_EQ(ReadTableNs(kStandardTableNs).ns, (std::vector<std::int32_t>{5, 10, 15, 20, 50, 100}));
    EXPECT_EQ(ReadTableNs(" 100;5 5,,20 ").ns, (std::vector<std::int32_t>{5, 20, 100}));
    for (const auto& [text, error] : std::map<std::string, std::string>{
             {"5, 2", "„2“ ist kein n von 3 bis 100"},
             {"101", "„101“ ist kein n von 3 bis 100"},
             {"10 x", "„x“ ist kein n von 3 bis 100"},
             {"-5", "„-5“ ist kein n von 3 bis 100"},
             {" , ", "Es ist kein n angegeben"},
         }) {
        const TTableNReading reading = ReadTableNs(text);
        EXPECT_EQ(reading.error, error) << text;
        EXPECT_TRUE(reading.ns.empty()) << text;
    }
}

// An added p takes its place by value; one that is there already is not added again.
TEST(CumulativeTables, AddedColumnsTakeTheirPlaceOnce) {
    const std::vector<TTableColumn> merged =
        MergeTableColumns(StandardTableColumns(','), ReadTablePs("0,12; 1/2; 0,5; 0,7; 0,65", ',').columns);
    EXPECT_EQ(Labels(merged), (std::vector<std::string>{"0,02", "0,05", "0,1", "0,12", "1/6", "0,2", "0,25",
                                                        "0,3", "1/3", "0,35", "0,4", "0,5"}));
}

// The printed values are the chain's F(k) to four decimals, and known figures of the books
// come out; an empty cell is one that rounds to 1,0000.
TEST(CumulativeTables, CellsAreTheChainsValues) {
    const TTableBook book = StandardBook();
    for (std::size_t block = 0; block < book.ns.size(); ++block)
        for (std::size_t c = 0; c < book.columns.size(); ++c) {
            const std::int32_t n = book.ns[block];
            const TEvaluation e = Evaluate(n, book.columns[c].p, book.columns[c].typedP);
            for (std::int32_t k = 0; k <= n; ++k) {
                const std::string value = FormatDecimals(e.cdf[static_cast<std::size_t>(k)], 4, ',');
                EXPECT_EQ(TableCellText(book, block, c, k), value == "1,0000" ? "" : value)
                    << n << " " << book.columns[c].label << " " << k;
            }
        }
    struct Known {
        std::int32_t n;
        const char* p;
        std::int32_t k;
        const char* value;
    };
    const std::vector<std::string> labels = Labels(book.columns);
    const auto column = [&](const char* label) {
        return static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) - labels.begin());
    };
    const auto block = [&](std::int32_t n) {
        return static_cast<std::size_t>(std::find(book.ns.begin(), book.ns.end(), n) - book.ns.begin());
    };
    for (const Known& known : std::vector<Known>{{10, "0,2", 2, "0,6778"},
                                                 {20, "0,3", 6, "0,6080"},
                                                 {20, "1/6", 3, "0,5665"},
                                                 {50, "0,5", 25, "0,5561"},
                                                 {100, "1/3", 30, "0,2766"},
                                                 {5, "0,02", 1, "0,9962"}})
        EXPECT_EQ(TableCellText(book, block(known.n), column(known.p), known.k), known.value)
            << known.n << " " << known.p << " " << known.k;
}

// Read from the right, the block gives B(n; 1 − p): the value at the foot's p and the right
// k = n − 1 − k is one minus the printed one.
TEST(CumulativeTables, TheReadingFromTheRightGivesTheMirroredDistribution) {
    for (const TTableColumn& column : StandardTableColumns(',')) {
        std::string mirrorText = column.mirrorLabel;
        std::replace(mirrorText.begin(), mirrorText.end(), ',', '.');
        const Real6 mirrorP =
            column.fraction ? ExtendedToReal6(1 - Real6ToExtended(column.p)) : StoredP(mirrorText);
        const TDecimal mirrorTyped =
            *ReadDecimal(ExactDecimalText(Real6ToExtended(mirrorP), DecimalNotation::kFixed, 45), '.');
        for (const std::int32_t n : {5, 20, 100}) {
            const TEvaluation e = Evaluate(n, column.p, column.typedP);
            const TEvaluation m = Evaluate(n, mirrorP, mirrorTyped);
            for (std::int32_t k = 0; k < n; ++k)
                EXPECT_NEAR(static_cast<double>(1 - e.cdf[static_cast<std::size_t>(k)]),
                            static_cast<double>(m.cdf[static_cast<std::size_t>(n - 1 - k)]), 1e-9)
                    << column.label << " " << n << " " << k;
        }
    }
}

// Every row that shows something stands exactly once, in order, on some page; a block too
// long for a page goes on with its head repeated; rows of nothing but 1,0000 or 0,0000, and
// the row of k = n, are left out; more columns than fit side by side make further blocks.
TEST(CumulativeTables, RowsAndColumnsAreSpreadOverThePages) {
    struct Case {
        std::vector<std::int32_t> ns;
        const char* added;
    };
    for (const Case& c :
         std::vector<Case>{{{5, 10, 15, 20, 50, 100}, ""},
                           {{100, 3}, "0,01; 0,03; 0,04; 0,06; 0,07; 0,08; 0,09; 0,11; 0,12; 0,13; 0,14"},
                           {{60, 70, 80, 90, 100}, "1/7"}}) {
        SCOPED_TRACE(c.added);
        const TTableBook book = MakeTableBook(
            c.ns, MergeTableColumns(StandardTableColumns(','), ReadTablePs(c.added, ',').columns), ',');
        // (block, column) → the rows seen, in order.
        std::map<std::pair<std::size_t, std::size_t>, std::vector<std::int32_t>> seen;
        for (const TTablePage& page : book.pages) {
            EXPECT_FALSE(page.sections.empty());
            for (const TTableSection& section : page.sections) {
                EXPECT_LE(section.columnCount, kMaxTableColumns);
                auto& rows = seen[{section.block, section.firstColumn}];
                EXPECT_EQ(section.continued, !rows.empty());
                for (std::int32_t k = section.firstK; k <= section.lastK; ++k)
                    rows.push_back(k);
            }
        }
        std::size_t columnsCovered = 0;
        for (const auto& [key, rows] : seen) {
            const std::size_t block = key.first;
            // A copy: lambdas capture no structured binding before clang 16 (emscripten's).
            const std::size_t firstColumn = key.second;
            const std::int32_t n = book.ns[block];
            std::size_t count = 0;
            for (const TTablePage& page : book.pages)
                for (const TTableSection& section : page.sections)
                    if (section.block == block && section.firstColumn == key.second)
                        count = section.columnCount;
            if (block == 0)
                columnsCovered += count;
            const auto shows = [&](std::int32_t k) {
                for (std::size_t col = firstColumn; col < firstColumn + count; ++col) {
                    const std::string text = TableCellText(book, block, col, k);
                    if (!text.empty() && text != "0,0000")
                        return true;
                }
                return false;
            };
            const auto empty = [&](std::int32_t k) {
                for (std::size_t col = firstColumn; col < firstColumn + count; ++col)
                    if (!TableCellText(book, block, col, k).empty())
                        return false;
                return true;
            };
            ASSERT_FALSE(rows.empty());
            for (std::size_t i = 1; i < rows.size(); ++i)
                EXPECT_EQ(rows[i], rows[i - 1] + 1);
            EXPECT_LT(rows.back(), n);
            EXPECT_FALSE(empty(rows.back())) << n;
            if (rows.back() + 1 < n) {
                EXPECT_TRUE(empty(rows.back() + 1)) << n;
            }
            if (rows.front() > 0) {
                EXPECT_FALSE(shows(rows.front() - 1)) << n;
            }
        }
        EXPECT_EQ(columnsCovered, book.columns.size());
    }
}

// A block goes on to the next page only where its first rows do not fit at the foot of the
// page: at least three, or all of a shorter block. A page's lines are its sections' rows with
// each one's head and foot (two lines each); the page's room is seen on a block that runs
// over a page.
TEST(CumulativeTables, AShortBlockStaysAtTheFootOfAPageWhereItFits) {
    constexpr std::int32_t kFrame = 4;
    const TTableBook tall = MakeTableBook({100}, StandardTableColumns(','), ',');
    ASSERT_GT(tall.pages.size(), 1u);
    const TTableSection& first = tall.pages[0].sections.at(0);
    const std::int32_t pageLines = kFrame + first.lastK - first.firstK + 1;

    const TTableBook book = MakeTableBook(
        {3, 4, 5, 6, 7},
        MergeTableColumns(
            StandardTableColumns(','),
            ReadTablePs("0,01; 0,03; 0,04; 0,06; 0,07; 0,08; 0,09; 0,11; 0,12; 0,13; 0,14; 0,15; "
                        "0,16; 0,17",
                        ',')
                .columns),
        ',');
    std::map<std::pair<std::size_t, std::size_t>, std::int32_t> rowsOfBlock;
    for (const TTablePage& page : book.pages)
        for (const TTableSection& section : page.sections)
            rowsOfBlock[{section.block, section.firstColumn}] += section.lastK - section.firstK + 1;
    std::int32_t used = 0;
    for (std::size_t i = 0; i < book.pages.size(); ++i) {
        const TTablePage& page = book.pages[i];
        if (i > 0 && !page.sections.empty() && !page.sections[0].continued) {
            const TTableSection& moved = page.sections[0];
            const std::int32_t room = pageLines - used - kFrame;
            const std::int32_t rows = rowsOfBlock[{moved.block, moved.firstColumn}];
            EXPECT_LT(room, std::min(rows, 3)) << "page " << i + 1;
        }
        used = 0;
        for (const TTableSection& section : page.sections)
            used += kFrame + section.lastK - section.firstK + 1;
        EXPECT_LE(used, pageLines) << "page " << i + 1;
    }
}

// A page holds its sections between the heading's band and the notes; a continued block
// repeats its head of p; the notes name the decimals of the fractions and the page.
TEST(CumulativeTables, PagesRepeatTheHeadAndKeepToTheirBand) {
    const TTableBook book = StandardBook();
    ASSERT_GE(book.pages.size(), 2u);
    std::set<std::string> continued;
    for (std::size_t page = 0; page < book.pages.size(); ++page) {
        RecordingCanvas canvas(kSheetWidth, kSheetHeight);
        DrawTablePage(canvas, book, page);
        std::size_t heads = 0;
        for (const std::string& op : canvas.ops) {
            int x = 0, y = 0;
            char text[200] = "";
            if (std::sscanf(op.c_str(), "TextOut %d %d %199[^\n]", &x, &y, text) < 2)
                continue;
            EXPECT_GE(y, kSheetMargin + kSheetHeadingHeight) << op;
            EXPECT_LE(y + 14, kSheetHeight - kSheetMargin) << op;
            EXPECT_GE(x, kSheetMargin) << op;
            if (std::string(text) == "1/6")
                ++heads;
            if (std::string(text).find("(Fortsetzung)") != std::string::npos)
                continued.insert(text);
        }
        EXPECT_EQ(heads, book.pages[page].sections.size()) << "page " << page + 1;
        // Each row has k on the left and n − 1 − k on the right, for the n of its block.
        std::map<int, std::vector<std::pair<int, std::string>>> lines;
        for (const std::string& op : canvas.ops) {
            int x = 0, y = 0, length = 0;
            if (std::sscanf(op.c_str(), "TextOut %d %d %n", &x, &y, &length) == 2)
                lines[y].emplace_back(x, op.substr(static_cast<std::size_t>(length)));
        }
        int n = 0, rows = 0;
        for (auto& [y, texts] : lines) {
            std::sort(texts.begin(), texts.end());
            if (std::sscanf(texts.front().second.c_str(), "n = %d", &n) == 1)
                continue;
            const std::string& left = texts.front().second;
            const std::string& right = texts.back().second;
            if (texts.size() < 2 || left.find_first_not_of("0123456789") != std::string::npos)
                continue;
            EXPECT_EQ(std::stoi(left) + std::stoi(right), n - 1) << "page " << page + 1 << " y " << y;
            ++rows;
        }
        std::int32_t expectedRows = 0;
        for (const TTableSection& section : book.pages[page].sections)
            expectedRows += section.lastK - section.firstK + 1;
        EXPECT_EQ(rows, expectedRows);
        const std::vector<std::string> notes = TablePageNotes(book, page);
        EXPECT_EQ(notes.back(),
                  "Seite " + std::to_string(page + 1) + " von " + std::to_string(book.pages.size()));
    }
    EXPECT_TRUE(continued.contains("n = 100 (Fortsetzung)"));
    const std::vector<std::string> notes = TablePageNotes(book, 0);
    EXPECT_NE(std::find(notes.begin(), notes.end(),
                        "Gerechnet wie in Stabplot eingegeben: 1/6 als " + std::string("0,") +
                            book.columns[3].chainText.substr(2) + ", 1/3 als 0," +
                            book.columns[7].chainText.substr(2) + "."),
              notes.end());
}
