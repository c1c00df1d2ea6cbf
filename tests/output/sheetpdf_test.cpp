// The worksheet and the tables of F(k) as PDF documents, read back with poppler-utils: the
// pages, the fonts, and every printed row against the chain's values.
#include "output/sheetpdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "chart/evaluation.h"
#include "chart/probabilitytext.h"
#include "chart/sheet.h"
#include "chart/worksheet.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdftools.h"

namespace {

class SheetPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    // The chart's labels follow the separator in force, as the page's other numbers do.
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }

    QString Write(const QByteArray& contents, const char* name) {
        const QString path = folder_.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // The words of each line of a page, as pdftotext lays them out.
    static std::vector<QStringList> PageLines(const QString& pdf, int page) {
        const QString number = QString::number(page);
        std::vector<QStringList> lines;
        for (const QString& line :
             RunPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), number,
                                                      QStringLiteral("-l"), number, pdf, QStringLiteral("-")})
                 .split(u'\n'))
            lines.push_back(line.simplified().split(u' ', Qt::SkipEmptyParts));
        return lines;
    }

    static bool HasRun(const std::vector<QStringList>& lines, const QStringList& run) {
        for (const QStringList& words : lines)
            for (qsizetype i = 0; i + run.size() <= words.size(); ++i)
                if (words.mid(i, run.size()) == run)
                    return true;
        return false;
    }

    static void ExpectA4WithEmbeddedFonts(const QString& pdf) {
        const QSizeF size = PdfPageSize(pdf);
        EXPECT_NEAR(size.width(), 595.3, 0.5);
        EXPECT_NEAR(size.height(), 841.9, 0.5);
        const std::vector<TPdfFont> fonts = PdfFonts(pdf);
        ASSERT_FALSE(fonts.empty());
        for (const TPdfFont& font : fonts)
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }

    QTemporaryDir folder_;
};

TChartData Chart(std::int32_t n, const char* p) {
    const Real6 stored = ExtendedToReal6(ValueOfFloatText(ReadFloatText(p, '.')).value);
    return {n, stored, *ReadDecimal(p, '.'), BerechneVerteilung(n, stored)};
}

}  // namespace

// Every page of the book, A4, with its heading, its page number and the fonts embedded; each
// row of each section printed as k, the cells that are not empty, and n − 1 − k.
TEST_F(SheetPdfTest, TablesPrintEveryRowOfTheBook) {
    ASSERT_TRUE(folder_.isValid());
    const TTableBook book = MakeTableBook(
        {5, 10, 15, 20, 50, 100},
        MergeTableColumns(StandardTableColumns(','), ReadTablePs("0,12; 1/7", ',').columns), ',');
    const QString pdf = Write(RenderTablesPdf(book), "tables.pdf");
    ASSERT_EQ(PdfPageCount(pdf), static_cast<int>(book.pages.size()));
    ExpectA4WithEmbeddedFonts(pdf);
    int rows = 0;
    for (std::size_t page = 0; page < book.pages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        const std::vector<QStringList> lines = PageLines(pdf, static_cast<int>(page + 1));
        EXPECT_TRUE(
            HasRun(lines, QStringList{"Kumulierte", "Binomialverteilung", "F(k)", "=", "P(X", "≤", "k)"}));
        EXPECT_TRUE(HasRun(lines, QStringList{"Seite", QString::number(page + 1), "von",
                                              QString::number(book.pages.size())}));
        for (const TTableSection& section : book.pages[page].sections) {
            const std::int32_t n = book.ns[section.block];
            QStringList head{"k"}, foot;
            for (std::size_t c = section.firstColumn; c < section.firstColumn + section.columnCount; ++c) {
                head << QString::fromStdString(book.columns[c].label);
                foot << QString::fromStdString(book.columns[c].mirrorLabel);
            }
            EXPECT_TRUE(HasRun(lines, head << "p"));
            EXPECT_TRUE(HasRun(lines, QStringList{"p"} + foot << "k"));
            for (std::int32_t k = section.firstK; k <= section.lastK; ++k) {
                QStringList row{QString::number(k)};
                for (std::size_t c = section.firstColumn; c < section.firstColumn + section.columnCount; ++c)
                    if (const std::string text = TableCellText(book, section.block, c, k); !text.empty())
                        row << QString::fromStdString(text);
                row << QString::number(n - 1 - k);
                EXPECT_TRUE(HasRun(lines, row)) << row.join(' ').toStdString();
                ++rows;
            }
        }
    }
    EXPECT_GT(rows, 100);
}

// One A4 page: the heading, the parameters, and each k with P(X = k) and P(X ≤ k) to four
// decimals, the groups of the table side by side; with blank columns, the k alone.
TEST_F(SheetPdfTest, WorksheetHasTheHeadingParametersAndTable) {
    ASSERT_TRUE(folder_.isValid());
    for (const auto& [n, p] : {std::pair{20, "0.3"}, std::pair{100, "0.35"}}) {
        SCOPED_TRACE(n);
        const TChartData chart = Chart(n, p);
        const TEvaluation e = Evaluate(chart);
        const QString pdf = Write(RenderWorksheetPdf(chart, false, ','), "worksheet.pdf");
        EXPECT_EQ(PdfPageCount(pdf), 1);
        ExpectA4WithEmbeddedFonts(pdf);
        const std::vector<QStringList> lines = PageLines(pdf, 1);
        const QString pText = QString::fromLatin1(p).replace('.', ',');
        EXPECT_TRUE(HasRun(lines, QStringList{"B(" + QString::number(n) + ";", pText + ")"}));
        EXPECT_TRUE(HasRun(lines, QStringList{"Erwartungswert", "μ", "=", "n", "·", "p", "=",
                                              QString::fromStdString(FormatSignificant(e.mu, ','))}));
        for (std::int32_t k = 0; k <= n; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const QString row = QString::number(k) + u' ' +
                                QString::fromStdString(FormatProbabilityDecimals(e.pmf[i], 4, ',')) + u' ' +
                                QString::fromStdString(FormatProbabilityDecimals(e.cdf[i], 4, ','));
            const QStringList words = row.split(u' ');
            EXPECT_TRUE(HasRun(lines, words)) << words.join(' ').toStdString();
        }

        const QString blank = Write(RenderWorksheetPdf(chart, true, ','), "blank.pdf");
        const QString text = PdfText(blank);
        EXPECT_TRUE(text.contains(QStringLiteral("P(X ≤ k)")));
        EXPECT_TRUE(text.contains(QString::number(n)));
        EXPECT_FALSE(text.contains(QStringLiteral("1,0000")));
        EXPECT_FALSE(text.contains(QStringLiteral("0,00005")));
    }
}

// Printed in grey, the bars stay a clear grey on white: neither lost nor black like the text.
TEST_F(SheetPdfTest, WorksheetBarsKeepTheirContrastInGrey) {
    ASSERT_TRUE(folder_.isValid());
    const QString pdf = Write(RenderWorksheetPdf(Chart(10, "0.5"), false, ','), "grey.pdf");
    RunPdfTool(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"), QStringLiteral("-aa"),
                QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                QStringLiteral("-singlefile"), pdf, folder_.filePath(QStringLiteral("grey"))});
    const QImage page(folder_.filePath(QStringLiteral("grey.pgm")));
    ASSERT_FALSE(page.isNull());
    int bars = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const int grey = qGray(page.pixel(x, y));
            bars += grey > 40 && grey < 160;
        }
    // B(10; 0,5): eleven bars of the chart's height, each 3 pixels wide.
    EXPECT_GT(bars, 1000);
}

// Another view of the chart takes the Stabdiagramm's place: the drawer gets the chart's
// area on the page and draws there alone, and the rest of the page stays.
TEST_F(SheetPdfTest, WorksheetTakesTheChartFromAnotherDrawing) {
    ASSERT_TRUE(folder_.isValid());
    const TChartData chart = Chart(20, "0.3");
    QRectF given;
    const QString pdf =
        Write(RenderWorksheetPdf(chart, false, ',',
                                 [&given](QPainter& painter, const QRectF& area) {
                                     given = area;
                                     painter.drawText(area.center(), QStringLiteral("Histogrammansicht"));
                                 }),
              "view.pdf");
    EXPECT_EQ(given, QRectF(kSheetMargin, kWorksheetChartTop, kWorksheetChartWidth, kWorksheetChartHeight));
    const std::vector<QStringList> lines = PageLines(pdf, 1);
    EXPECT_TRUE(HasRun(lines, {"Histogrammansicht"}));
    EXPECT_FALSE(HasRun(lines, {"0,19"})) << "the Stabdiagramm's value label";
    EXPECT_TRUE(HasRun(lines, {"6", "0,1916", "0,6080"}));
    const QString plain = Write(RenderWorksheetPdf(chart, false, ','), "plain.pdf");
    EXPECT_TRUE(HasRun(PageLines(plain, 1), {"0,19"}));
}
