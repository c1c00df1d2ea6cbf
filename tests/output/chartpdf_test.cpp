// The chart as a PDF document, read back with poppler-utils.
#include "output/chartpdf.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "output/chartexport.h"
#include "platform/runtime/decimalseparator.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdftools.h"

namespace {

class ChartPdfTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void SetUp() override { SetDecimalSeparator(','); }
    void TearDown() override { SetDecimalSeparator('.'); }

    QString Write(std::int32_t n, Real6 p, QSize size, const char* name) {
        const QString path = folder_.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(RenderChartPdf(n, p, size));
        return path;
    }

    QTemporaryDir folder_;
};

}  // namespace

// One page exactly the chart's size at 96 pixels per inch, quarter points included, with
// every font embedded and the labels as text.
TEST_F(ChartPdfTest, OnePageOfTheChartsSizeWithItsFontEmbedded) {
    ASSERT_TRUE(folder_.isValid());
    for (const QSize size : {QSize(593, 377), QSize(103, 101), QSize(1202, 799)}) {
        const QString pdf = Write(100, ExtendedToReal6(0.5_ext), size, "chart.pdf");
        EXPECT_EQ(PdfPageCount(pdf), 1);
        EXPECT_EQ(PdfPageSize(pdf), QSizeF(size.width() * 0.75, size.height() * 0.75)) << size.width();
        const std::vector<TPdfFont> fonts = PdfFonts(pdf);
        ASSERT_FALSE(fonts.empty());
        for (const TPdfFont& font : fonts)
            EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }
    const QString text = PdfText(Write(100, ExtendedToReal6(0.5_ext), QSize(593, 377), "text.pdf"));
    for (const char* label : {"0,08", "0,01", "0", "50", "100"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(label))) << label;
}

// Rendered at 96 dpi without antialiasing, the page has the bitmap's bars, axes and ticks
// pixel for pixel; only the texts' cells and the arrow heads' diagonals may differ.
TEST_F(ChartPdfTest, RenderingHasTheBitmapsBarsAxesAndTicks) {
    ASSERT_TRUE(folder_.isValid());
    struct Case {
        std::int32_t n;
        Extended p;
        QSize size;
    };
    const Case cases[] = {{100, 0.5_ext, {593, 377}},
                          {20, 0.3_ext, {593, 377}},
                          {3, 0.99_ext, {103, 101}},
                          {37, 0.77_ext, {1202, 799}}};
    for (const Case& c : cases) {
        const Real6 p = ExtendedToReal6(c.p);
        const QImage rendering =
            RenderPdfPage(Write(c.n, p, c.size, "chart.pdf"), 96, folder_.filePath("page"));
        const QImage bitmap = RenderChartBitmap(c.n, p, c.size);
        ASSERT_EQ(rendering.size(), bitmap.size()) << c.n;
        int red = 0;
        EXPECT_EQ(DifferingLinePixels(bitmap, rendering, AntialiasedParts(c.n, p, c.size), &red), 0) << c.n;
        int allRed = 0;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                allRed += bitmap.pixel(x, y) == 0xFFFF0000u;
        EXPECT_GT(red, 0) << c.n;
        EXPECT_EQ(red, allRed) << c.n;  // every bar was compared
    }
}
