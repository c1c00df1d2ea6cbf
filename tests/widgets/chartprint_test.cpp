// Printing the chart from the picture area's context menu, into PDF files through
// QPrinter, so that no printer is needed.
#include "widgets/chartprint.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "chart/diagramm.h"
#include "output/chartexport.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"
#include "platform/window/image.h"
#include "tests/support/modal.h"
#include "tests/support/pdftools.h"
#include "tests/support/typedp.h"
#include "widgets/chartmenu.h"

namespace {

const QString kTitle = QStringLiteral("Stabdiagramm für Binomialverteilungen");

class ChartPrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Application, nullptr);
        ASSERT_TRUE(folder_.isValid());
        Application->SetTitle(kTitle);
        SetDecimalSeparator(',');
        image_ = new TImage(&window_);
        image_->setFixedSize(593, 377);
        menu_ = &AttachChartMenu(*image_, [this] { return chart_; });
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    void Draw(std::int32_t n, Extended typedP) {
        const Real6 p = ExtendedToReal6(typedP);
        chart_ = ChartDataOf(n, typedP, DrawDistributionChart(image_->Canvas(), n, p));
        menu_->UpdateActions();
    }
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QStringList Entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // A print dialog that sends the job into a PDF file and answers `print`.
    void AnswerPrintDialog(const QString& file, bool print) {
        menu_->SetPrintDialog([this, file, print](QWidget& parent, QPrinter& printer) {
            ++dialogs_;
            EXPECT_EQ(&parent, image_);
            printerName_ = printer.docName();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return print;
        });
    }

    QWidget window_;
    TImage* image_ = nullptr;
    TChartMenu* menu_ = nullptr;
    std::optional<TChartData> chart_;
    QTemporaryDir folder_;
    int dialogs_ = 0;
    QString printerName_;
};

// The bounds of the pixels of a colour (0xRRGGBB) within rows from `top` down.
QRect Bounds(const QImage& image, QRgb color, int top = 0) {
    QRect bounds;
    for (int y = std::max(top, 0); y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == color)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

void ExpectNear(const QRect& actual, const QRect& expected, const char* what) {
    EXPECT_LE(std::abs(actual.left() - expected.left()), 1) << what;
    EXPECT_LE(std::abs(actual.top() - expected.top()), 1) << what;
    EXPECT_LE(std::abs(actual.right() - expected.right()), 1) << what;
    EXPECT_LE(std::abs(actual.bottom() - expected.bottom()), 1) << what;
}

}  // namespace

TEST(PrintHeading, NAndPWithTheDecimalSeparator) {
    SetDecimalSeparator(',');
    EXPECT_EQ(PrintHeading(10, ExtendedToReal6(0.5_ext)), QStringLiteral("B(10; 0,5)"));
    EXPECT_EQ(PrintHeading(100, ExtendedToReal6(0.123456789123_ext)), QStringLiteral("B(100; 0,1234567891)"));
    SetDecimalSeparator('.');
    EXPECT_EQ(PrintHeading(3, ExtendedToReal6(0.3_ext)), QStringLiteral("B(3; 0.3)"));
}

// One page: the chart at 96 pixels per inch, centred on the sheet, its bars and lines
// where the bitmap has them; above it the heading as text.
TEST_F(ChartPrintTest, PrintsTheChartAtItsSizeCentredUnderItsHeading) {
    Draw(20, 0.3_ext);
    AnswerPrintDialog(Path("print.pdf"), true);
    menu_->PrintAction().trigger();
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(printerName_, QStringLiteral("Stabdiagramm"));
    ASSERT_EQ(Entries(), QStringList{"print.pdf"});
    EXPECT_EQ(PdfPageCount(Path("print.pdf")), 1);
    EXPECT_TRUE(PdfText(Path("print.pdf")).contains(QStringLiteral("B(20; 0,3)")));

    const QSizeF sheet = PdfPageSize(Path("print.pdf")) * 96 / 72;  // in pixels at 96 dpi
    const QImage page = RenderPdfPage(Path("print.pdf"), 96, Path("page"));
    const QPoint corner(static_cast<int>(std::lround((sheet.width() - 593) / 2)),
                        static_cast<int>(std::lround((sheet.height() - 377) / 2)));
    const QImage& bitmap = *image_->Bitmap();
    ExpectNear(Bounds(page, 0xFF0000), Bounds(bitmap, 0xFF0000).translated(corner), "bars");
    ExpectNear(Bounds(page, 0x000000, corner.y()), Bounds(bitmap, 0x000000).translated(corner),
               "axes and labels");

    // The heading: a line of black above the chart, centred over it.
    const QRect heading = Bounds(page.copy(0, 0, page.width(), corner.y()), 0x000000);
    ASSERT_FALSE(heading.isEmpty());
    EXPECT_LE(std::abs(heading.center().x() - (corner.x() + 593 / 2)), 2);
    EXPECT_GE(heading.height(), 8);
    EXPECT_LE(heading.height(), 20);
    EXPECT_LT(heading.bottom(), corner.y() - 4);
}

// "Mit Markierung drucken": the marked bars in the mark's colour over the printed chart,
// where the bitmap has them; the plain entry prints the chart alone.
TEST_F(ChartPrintTest, PrintsTheMarksOverTheChartOnlyWhenAsked) {
    Draw(10, 0.5_ext);
    const QRgb blue = 0x1F4E9C;
    const QRect bar = Bounds(*image_->Bitmap(), 0xFF0000).intersected(QRect(290, 0, 10, 377));  // k = 5
    ASSERT_FALSE(bar.isEmpty());
    image_->SetOverlay({bar}, QColor::fromRgb(blue));
    menu_->UpdateActions();
    ASSERT_TRUE(menu_->PrintMarkedAction().isEnabled());
    for (const bool marked : {true, false}) {
        const QString file = Path(marked ? "marked.pdf" : "plain.pdf");
        AnswerPrintDialog(file, true);
        (marked ? menu_->PrintMarkedAction() : menu_->PrintAction()).trigger();
        const QSizeF sheet = PdfPageSize(file) * 96 / 72;
        const QImage page = RenderPdfPage(file, 96, Path(marked ? "marked" : "plain"));
        const QPoint corner(static_cast<int>(std::lround((sheet.width() - 593) / 2)),
                            static_cast<int>(std::lround((sheet.height() - 377) / 2)));
        if (marked) {
            ExpectNear(Bounds(page, blue), bar.translated(corner), "the mark");
            // The marked bar is red no more; the others stay red.
            const QRect inside = bar.adjusted(1, 1, -1, -1).translated(corner);
            int red = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    red += (page.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            EXPECT_EQ(red, 0);
            EXPECT_FALSE(Bounds(page, 0xFF0000, corner.y()).isEmpty());
        } else {
            EXPECT_TRUE(Bounds(page, blue).isEmpty());
        }
    }
}

// A cancelled dialog prints nothing and says nothing.
TEST_F(ChartPrintTest, ACancelledDialogPrintsNothing) {
    Draw(10, 0.5_ext);
    AnswerPrintDialog(Path("print.pdf"), false);
    EXPECT_NO_THROW(menu_->PrintImage());
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(Entries().isEmpty());
}

// A printer that cannot start says so in the default error box.
TEST_F(ChartPrintTest, APrinterThatFailsShowsTheErrorBox) {
    Draw(10, 0.5_ext);
    AnswerPrintDialog(Path("missing/print.pdf"), true);
    QString caption, text;
    InModalLoop([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    menu_->PrintAction().trigger();
    EXPECT_EQ(caption, kTitle);
    EXPECT_EQ(text, QStringLiteral("Der Drucker kann nicht angesprochen werden."));
    EXPECT_TRUE(Entries().isEmpty());
}

// The standard print dialog, cancelled: nothing is printed.
TEST_F(ChartPrintTest, StandardPrintDialogCancelled) {
    Draw(10, 0.5_ext);
    bool shown = false;
    InModalLoop([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        dialog->reject();
    });
    menu_->PrintAction().trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Entries().isEmpty());
}
