// The context menu of the picture area on Qt's offscreen platform.
#include "widgets/chartmenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "chart/diagramm.h"
#include "output/chartexport.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/window/application.h"
#include "platform/window/image.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/modal.h"
#include "tests/support/pdftools.h"
#include "tests/support/typedp.h"
#include "widgets/charttooltip.h"
#include "widgets/sheetdialogs.h"

namespace {

const QString kTitle = QStringLiteral("Stabdiagramm für Binomialverteilungen");

// A window with an edit field on either side of a picture area of the main window's size,
// whose menu reports the chart that was last drawn into it, as the main window does.
class ChartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Application, nullptr);
        Application->SetTitle(kTitle);
        SetDecimalSeparator(',');
        QGuiApplication::clipboard()->clear();
        auto* layout = new QVBoxLayout(&window_);
        before_ = new QLineEdit(&window_);
        image_ = new TImage(&window_);
        image_->setFixedSize(593, 377);
        after_ = new QLineEdit(&window_);
        layout->addWidget(before_);
        layout->addWidget(image_);
        layout->addWidget(after_);
        menu_ = &AttachChartMenu(*image_, [this] { return chart_; });
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    // The drawing of one chart, as the main window's draw command makes it.
    void Draw(std::int32_t n, Extended typedP) {
        const Real6 p = ExtendedToReal6(typedP);
        chart_ = ChartDataOf(n, typedP, DrawDistributionChart(image_->Canvas(), n, p));
        menu_->UpdateActions();  // as opening the menu does
    }

    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QStringList Entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void AnswerSaveDialog(QString fileName, TImageFormat chosen) {
        menu_->SetSaveDialog([fileName, chosen](QWidget&, const QString&) {
            return std::optional<TChartMenu::TSaveAnswer>({fileName, chosen});
        });
    }

    QWidget window_;
    QLineEdit* before_ = nullptr;
    TImage* image_ = nullptr;
    QLineEdit* after_ = nullptr;
    TChartMenu* menu_ = nullptr;
    std::optional<TChartData> chart_;
    QTemporaryDir folder_;
};

std::vector<QAction*> Actions(const TChartMenu& menu) {
    return {&menu.CopyImageAction(),  &menu.SaveImageAction(), &menu.CopyValuesAction(), &menu.PrintAction(),
            &menu.EvaluationAction(), &menu.BoardAction(),     &menu.WorksheetAction()};
}

QImage Rgb32(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TEST_F(ChartMenuTest, EntriesAreDisabledBeforeTheFirstChart) {
    const QList<QAction*> entries = menu_->Menu().actions();
    // Each entry with its key shown beside it; the tables, the test and the inverse questions
    // need no chart and are enabled before the first one.
    const struct {
        const char* text;
        QKeySequence shortcut;
        bool enabled;
    } expected[] = {
        {"Bild &kopieren", QKeySequence(Qt::CTRL | Qt::Key_C), false},
        {"Bild &speichern unter …", QKeySequence(Qt::CTRL | Qt::Key_S), false},
        {"&Werte kopieren", QKeySequence(), false},
        {"&Drucken …", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {"&Auswertung …", QKeySequence(Qt::Key_F9), false},
        {"Ta&felansicht …", QKeySequence(Qt::Key_F11), false},
        {"Bild mit &Markierung kopieren", QKeySequence(), false},
        {"Bild mit Markierung speich&ern unter …", QKeySequence(), false},
        {"Mit Markierun&g drucken …", QKeySequence(), false},
        {"Ar&beitsblatt (PDF) …", QKeySequence(), false},
        {"&Tabellen (PDF) …", QKeySequence(), true},
        {"&Hypothesentest …", QKeySequence(Qt::Key_F7), true},
        {"&Umkehraufgaben …", QKeySequence(Qt::Key_F8), true},
    };
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(std::size(expected)));
    QSet<QChar> mnemonics;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(entries[i]->text(), QString::fromUtf8(e.text)) << i;
        EXPECT_EQ(entries[i]->shortcut(), e.shortcut) << e.text;
        EXPECT_EQ(entries[i]->isEnabled(), e.enabled) << e.text;
        const qsizetype amp = entries[i]->text().indexOf(u'&');
        ASSERT_GE(amp, 0) << e.text;
        const QChar mnemonic = entries[i]->text().at(amp + 1).toLower();
        EXPECT_FALSE(mnemonics.contains(mnemonic)) << "two entries on " << QString(mnemonic).toStdString();
        mnemonics.insert(mnemonic);
    }
    EXPECT_EQ(entries[4]->shortcut().toString(QKeySequence::NativeText), QStringLiteral("F9"));
    for (QAction* action : Actions(*menu_))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();

    // Triggered anyway, they leave the clipboard alone and ask for no printer.
    int printDialogs = 0;
    menu_->SetPrintDialog([&printDialogs](QWidget&, QPrinter&) { return ++printDialogs, false; });
    menu_->CopyImage();
    menu_->CopyValues();
    menu_->PrintImage();
    EXPECT_EQ(printDialogs, 0);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());

    Draw(10, 0.5_ext);
    for (QAction* action : Actions(*menu_))
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
}

// The menu opens on a right click, and on the context-menu key and Shift+F10 while the
// picture area has the focus, enabled by what is drawn at that moment. The key reaches a
// window as a context-menu event of the keyboard, which Qt hands to the focus widget, with
// the mouse pointer's position wherever that is: the menu opens over the picture instead.
TEST_F(ChartMenuTest, OpensOnRightClickMenuKeyAndShiftF10) {
    EXPECT_EQ(image_->contextMenuPolicy(), Qt::CustomContextMenu);
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));

    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100),
                            image_->mapToGlobal(QPoint(100, 100)));
    QCoreApplication::sendEvent(image_, &click);
    EXPECT_TRUE(menu_->Menu().isVisible());
    EXPECT_FALSE(menu_->CopyImageAction().isEnabled());
    menu_->Menu().hide();

    const QPoint farAway = window_.mapToGlobal(QPoint(window_.width() - 2, window_.height() - 2));
    const auto pressMenuKey = [this, farAway] {
        QContextMenuEvent key(QContextMenuEvent::Keyboard, window_.mapFromGlobal(farAway), farAway);
        QCoreApplication::sendEvent(window_.windowHandle(), &key);
    };
    const auto pressShiftF10 = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    };
    Draw(10, 0.5_ext);
    for (const auto& [name, press] : {std::pair{"menu key", std::function<void()>(pressMenuKey)},
                                      std::pair{"Shift+F10", std::function<void()>(pressShiftF10)}}) {
        before_->setFocus();
        press();
        EXPECT_FALSE(menu_->Menu().isVisible()) << name << ": the edit field's own menu, not the chart's";
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();

        image_->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(image_->hasFocus());
        press();
        EXPECT_TRUE(menu_->Menu().isVisible()) << name;
        EXPECT_TRUE(menu_->CopyImageAction().isEnabled()) << name;
        const QRect picture(image_->mapToGlobal(QPoint(0, 0)), image_->size());
        EXPECT_TRUE(picture.contains(menu_->Menu().geometry().topLeft())) << name << ": over the picture";
        menu_->Menu().hide();
    }
    image_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(image_, Qt::Key_F10);
    EXPECT_FALSE(menu_->Menu().isVisible()) << "F10 alone";
}

// A click and Tab give the picture area the focus, in its place in the tab order.
TEST_F(ChartMenuTest, FocusByClickAndTab) {
    EXPECT_EQ(image_->focusPolicy(), Qt::StrongFocus);
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    before_->setFocus();
    QTest::keyClick(before_, Qt::Key_Tab);
    EXPECT_TRUE(image_->hasFocus());
    QTest::keyClick(image_, Qt::Key_Tab);
    EXPECT_TRUE(after_->hasFocus());
    QTest::keyClick(after_, Qt::Key_Backtab);
    EXPECT_TRUE(image_->hasFocus());
    before_->setFocus();
    QTest::mouseClick(image_, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(image_->hasFocus());
}

// Ctrl+C, Ctrl+S and Ctrl+P act on the picture while it has the focus, and only then: in
// a field Ctrl+C copies the field's text.
TEST_F(ChartMenuTest, CtrlCSAndPWhileThePictureHasTheFocus) {
    int saveDialogs = 0;
    int printDialogs = 0;
    menu_->SetSaveDialog([&saveDialogs](QWidget&, const QString&) {
        ++saveDialogs;
        return std::optional<TChartMenu::TSaveAnswer>();
    });
    menu_->SetPrintDialog([&printDialogs](QWidget&, QPrinter&) { return ++printDialogs, false; });
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    Draw(10, 0.5_ext);
    EXPECT_EQ(menu_->CopyImageAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(menu_->SaveImageAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(menu_->PrintAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    before_->setText(QStringLiteral("Feld"));
    before_->selectAll();
    before_->setFocus();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_S, Qt::Key_P})
        QTest::keyClick(before_, key, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Feld"));
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
    EXPECT_EQ(saveDialogs, 0);
    EXPECT_EQ(printDialogs, 0);

    image_->setFocus(Qt::TabFocusReason);
    QTest::keyClick(image_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Rgb32(QGuiApplication::clipboard()->image()), Rgb32(*image_->Bitmap()));
    QTest::keyClick(image_, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saveDialogs, 1);
    QTest::keyClick(image_, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printDialogs, 1);
}

TEST_F(ChartMenuTest, CopiesTheBitmap) {
    Draw(10, 0.5_ext);
    menu_->CopyImageAction().trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(Rgb32(copied), *image_->Bitmap());
}

// With bars marked over the bitmap, the entries "mit Markierung" take them along; the plain
// entries keep the bitmap alone, and without marks the marked entries are disabled.
TEST_F(ChartMenuTest, CopiesAndSavesTheBitmapWithItsMarks) {
    Draw(10, 0.5_ext);
    EXPECT_FALSE(menu_->CopyMarkedAction().isEnabled());
    EXPECT_FALSE(menu_->SaveMarkedAction().isEnabled());
    EXPECT_FALSE(menu_->PrintMarkedAction().isEnabled());
    const QColor blue(0x1f, 0x4e, 0x9c);
    image_->SetOverlay({QRect(294, 50, 3, 277)}, blue);  // the bar of k = 5
    menu_->UpdateActions();
    ASSERT_TRUE(menu_->CopyMarkedAction().isEnabled());
    EXPECT_TRUE(menu_->SaveMarkedAction().isEnabled());
    EXPECT_TRUE(menu_->PrintMarkedAction().isEnabled());

    menu_->CopyMarkedAction().trigger();
    const QImage marked = Rgb32(QGuiApplication::clipboard()->image());
    ASSERT_EQ(marked.size(), image_->Bitmap()->size());
    EXPECT_EQ(marked.pixel(295, 100), blue.rgb());
    EXPECT_EQ(marked.pixel(100, 100), image_->Bitmap()->pixel(100, 100));
    EXPECT_NE(image_->Bitmap()->pixel(295, 100), blue.rgb()) << "the bitmap itself stays as drawn";
    menu_->CopyImageAction().trigger();
    EXPECT_EQ(Rgb32(QGuiApplication::clipboard()->image()), *image_->Bitmap());

    // Its save dialog offers PNG alone, adds ".png" and asks about that file.
    EXPECT_EQ(PngTargetOf(QStringLiteral("Kurs 0.5")), QStringLiteral("Kurs 0.5.png"));
    EXPECT_EQ(PngTargetOf(QStringLiteral("bild.PNG")), QStringLiteral("bild.PNG"));
    {
        QFile old(Path("Kurs 0.5.png"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QStringList questions;
    InModalLoop([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bild mit Markierung speichern unter"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{"PNG-Bild (*.png)"});
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog->setDirectory(folder_.path());
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Kurs 0.5"));
        InModalLoop([&](QWidget* question) {
            auto* box = qobject_cast<QMessageBox*>(question);
            ASSERT_NE(box, nullptr);
            questions.append(box->text());
            box->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(name, Qt::Key_Return);
    });
    menu_->SaveMarkedAction().trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Kurs 0.5.png"))) << questions[0].toStdString();
    EXPECT_EQ(Entries(), QStringList{"Kurs 0.5.png"});
    const QImage saved(Path("Kurs 0.5.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(Rgb32(saved), marked);
}

// B(10, 0.5): the exact dyadic values with the comma, k and P(X = k) divided by tabs.
TEST_F(ChartMenuTest, CopiesTheValues) {
    Draw(10, 0.5_ext);
    menu_->CopyValuesAction().trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("k\tP(X = k)\n"
                             "0\t0,0009765625\n1\t0,009765625\n2\t0,0439453125\n3\t0,1171875\n"
                             "4\t0,205078125\n5\t0,24609375\n6\t0,205078125\n7\t0,1171875\n"
                             "8\t0,0439453125\n9\t0,009765625\n10\t0,0009765625\n"));
    // With the full stop as separator at the time of copying.
    SetDecimalSeparator('.');
    menu_->CopyValuesAction().trigger();
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().startsWith(QStringLiteral("k\tP(X = k)\n0\t0.0009765625\n")));
}

TEST_F(ChartMenuTest, SavesThePngPixelForPixelAndTheSvgAndPdfAtTheBitmapsSize) {
    ASSERT_TRUE(folder_.isValid());
    Draw(20, 0.3_ext);
    AnswerSaveDialog(Path("chart.png"), TImageFormat::kPng);
    menu_->SaveImageAction().trigger();
    EXPECT_EQ(Rgb32(QImage(Path("chart.png"))), *image_->Bitmap());

    // The control's size no longer matters: the chart is drawn at the surface's size.
    image_->setFixedSize(300, 200);
    AnswerSaveDialog(Path("chart.svg"), TImageFormat::kSvg);
    menu_->SaveImageAction().trigger();
    QFile svg(Path("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_EQ(svg.readAll(), RenderChartSvg(chart_->n, chart_->p, QSize(593, 377)));
    AnswerSaveDialog(Path("chart.pdf"), TImageFormat::kPdf);
    menu_->SaveImageAction().trigger();
    EXPECT_EQ(PdfPageSize(Path("chart.pdf")), QSizeF(444.75, 282.75));
    int red = 0;
    EXPECT_EQ(DifferingLinePixels(*image_->Bitmap(), RenderPdfPage(Path("chart.pdf"), 96, Path("page")),
                                  AntialiasedParts(chart_->n, chart_->p, QSize(593, 377)), &red),
              0);
    EXPECT_GT(red, 0);
    QFile::remove(Path("page.png"));
    EXPECT_EQ(Entries(), (QStringList{"chart.pdf", "chart.png", "chart.svg"}));
}

// The exported PNG of stabplot-export is the on-screen bitmap: same drawing code, same
// size.
TEST_F(ChartMenuTest, CommandLinePngIsTheOnScreenBitmap) {
    ASSERT_TRUE(folder_.isValid());
    Draw(100, 0.5_ext);
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY),
                  {"-n", "100", "-p", "0,5", "--decimal-separator", ",", "-o", Path("export.png")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(Rgb32(QImage(Path("export.png"))), *image_->Bitmap());
}

// A save that fails says so in the default error box and leaves nothing behind.
TEST_F(ChartMenuTest, AFailedSaveShowsTheErrorBox) {
    ASSERT_TRUE(folder_.isValid());
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    Draw(10, 0.5_ext);
    for (const TImageFormat format : {TImageFormat::kPng, TImageFormat::kSvg, TImageFormat::kPdf}) {
        const QString target = Path("plain/chart") + QString::fromLatin1(FileNameSuffix(format).data());
        AnswerSaveDialog(target, format);
        QString caption, text;
        InModalLoop([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            box->accept();
        });
        menu_->SaveImageAction().trigger();
        EXPECT_EQ(caption, kTitle);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: ")
                                        .arg(QDir::toNativeSeparators(target))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith('.'));
        EXPECT_EQ(Entries(), QStringList{"plain"});
    }
}

// A save cut short by a file size limit (as by a full disk), in a child process: it fails
// with the reason in German, and the old file stays exactly as it was, in either format.
TEST_F(ChartMenuTest, ASaveCutShortKeepsTheOldFile) {
    ASSERT_TRUE(folder_.isValid());
    Draw(100, 0.5_ext);
    ASSERT_GT(EncodePng(*image_->Bitmap())->size(), 1024);
    const QByteArray old(3000, 'o');
    for (const TImageFormat format : {TImageFormat::kPng, TImageFormat::kSvg}) {
        const QString target = Path(format == TImageFormat::kSvg ? "old.svg" : "old.png");
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
        file.close();
        const std::string failure = InChildWithFileSizeLimit(1024, [&]() -> std::string {
            try {
                menu_->SaveImageAs(target, format);
                return "saved";
            } catch (const Exception& error) {
                return error.Message();
            }
        });
        EXPECT_EQ(failure, QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: Datei zu groß")
                               .arg(QDir::toNativeSeparators(target))
                               .toStdString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        file.close();
        EXPECT_EQ(Entries(), QStringList{QFileInfo(target).fileName()});
        ASSERT_TRUE(file.remove());
    }
}

// The standard dialog: its title and types; the chosen type's ending is added to a name
// without one.
TEST_F(ChartMenuTest, StandardSaveDialog) {
    ASSERT_TRUE(folder_.isValid());
    Draw(10, 0.5_ext);
    for (int type : {0, 1, 2}) {
        InModalLoop([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bild speichern unter"));
            EXPECT_EQ(dialog->nameFilters(),
                      (QStringList{"PNG-Bild (*.png)", "SVG-Grafik (*.svg)", "PDF-Dokument (*.pdf)"}));
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int down = 0; down < type; ++down)
                QTest::keyClick(types, Qt::Key_Down);  // as the user picks the second or third type
            dialog->selectFile(Path("bild"));
            static_cast<QDialog*>(dialog)->accept();  // as the save button does
        });
        menu_->SaveImageAction().trigger();
    }
    EXPECT_EQ(Entries(), (QStringList{"bild.pdf", "bild.png", "bild.svg"}));
    EXPECT_EQ(Rgb32(QImage(Path("bild.png"))), *image_->Bitmap());
    EXPECT_EQ(PdfPageSize(Path("bild.pdf")), QSizeF(444.75, 282.75));
}

// The question before a file is replaced is about the file that is written: a typed name
// with a point in it ("Kurs 0.5") is given the chosen type's ending, and it is that file
// that must not be replaced unasked. "Nein" keeps the file and the dialog open.
TEST_F(ChartMenuTest, SaveDialogAsksAboutTheFileThatIsWritten) {
    ASSERT_TRUE(folder_.isValid());
    Draw(10, 0.5_ext);
    struct Case {
        const char* typed;
        int type;  // the position of the chosen type in the dialog's list
        const char* written;
    };
    for (const Case c : {Case{"Kurs 0.5", 2, "Kurs 0.5.pdf"}, Case{"Klasse 9.1", 0, "Klasse 9.1.png"}}) {
        const QString target = Path(c.written);
        {
            QFile old(target);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        QStringList questions;
        InModalLoop([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(types, nullptr);
            ASSERT_NE(name, nullptr);
            dialog->setDirectory(folder_.path());
            for (int down = 0; down < c.type; ++down)
                QTest::keyClick(types, Qt::Key_Down);
            name->clear();
            QTest::keyClicks(name, QString::fromUtf8(c.typed));
            for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
                InModalLoop([&](QWidget* question) {
                    auto* box = qobject_cast<QMessageBox*>(question);
                    ASSERT_NE(box, nullptr);
                    questions.append(box->text());
                    box->button(answer)->click();
                });
                QTest::keyClick(name, Qt::Key_Return);  // as the save button does
                if (answer == QMessageBox::No) {
                    EXPECT_TRUE(dialog->isVisible()) << c.typed;
                    QFile kept(target);
                    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                    EXPECT_EQ(kept.readAll(), QByteArray("alt")) << c.typed;
                }
            }
        });
        menu_->SaveImageAction().trigger();
        ASSERT_EQ(questions.size(), 2) << c.typed;
        for (const QString& question : questions)
            EXPECT_TRUE(question.contains(QString::fromUtf8(c.written))) << question.toStdString();
        QFile replaced(target);
        ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
        EXPECT_NE(replaced.readAll(), QByteArray("alt")) << c.typed;
    }
    EXPECT_EQ(Entries(), (QStringList{"Klasse 9.1.png", "Kurs 0.5.pdf"}));
}

TEST(SaveTarget, TheNamesEndingOrTheChosenType) {
    struct Case {
        const char* name;
        TImageFormat chosen;
        const char* file;
        TImageFormat format;
    };
    const Case cases[] = {
        {"/a/chart.png", TImageFormat::kPng, "/a/chart.png", TImageFormat::kPng},
        {"/a/chart.svg", TImageFormat::kPng, "/a/chart.svg", TImageFormat::kSvg},
        {"/a/chart.PNG", TImageFormat::kSvg, "/a/chart.PNG", TImageFormat::kPng},
        {"/a/chart", TImageFormat::kSvg, "/a/chart.svg", TImageFormat::kSvg},
        {"/a/chart.jpg", TImageFormat::kPng, "/a/chart.jpg.png", TImageFormat::kPng},
        {"/a.svg/chart", TImageFormat::kPng, "/a.svg/chart.png", TImageFormat::kPng},
        {"/a/chart.pdf", TImageFormat::kPng, "/a/chart.pdf", TImageFormat::kPdf},
        {"/a/chart", TImageFormat::kPdf, "/a/chart.pdf", TImageFormat::kPdf},
        {"/a/chart.PDF", TImageFormat::kSvg, "/a/chart.PDF", TImageFormat::kPdf},
    };
    for (const Case& c : cases) {
        const TSaveTarget target = SaveTargetOf({QString::fromUtf8(c.name), c.chosen});
        EXPECT_EQ(target.fileName, QString::fromUtf8(c.file)) << c.name;
        EXPECT_EQ(target.format, c.format) << c.name;
    }
}

// "Auswertung" and F9 reach the handler the program sets, once a chart is drawn; before it,
// neither does anything.
TEST_F(ChartMenuTest, EvaluationEntryAndF9CallTheHandler) {
    int calls = 0;
    menu_->SetEvaluationHandler([&calls] { ++calls; });
    window_.show();
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    before_->setFocus();
    QTest::keyClick(before_, Qt::Key_F9);
    menu_->EvaluationAction().trigger();
    EXPECT_EQ(calls, 0);

    Draw(10, 0.5_ext);
    QTest::keyClick(before_, Qt::Key_F9);
    EXPECT_EQ(calls, 1) << "F9 with the focus in another control of the window";
    EXPECT_EQ(before_->text(), QString()) << "the key is no text";
    menu_->EvaluationAction().trigger();
    EXPECT_EQ(calls, 2);
}

// The tooltip over a bar names k and its probabilities to four decimals, over the whole
// column of the bar; outside the bars and before the first chart there is none.
TEST_F(ChartMenuTest, TooltipOfTheBarUnderThePointer) {
    AttachChartToolTip(*image_, [this] { return chart_; });
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 49, 200)), QString()) << "before the first chart";
    Draw(10, 0.5_ext);
    // B(10; 0,5): P(X = 7) = 120/1024 = 0,1171875, P(X ≤ 7) = 968/1024 = 0,9453125.
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 49, 200)),
              QStringLiteral("k = 7: P(X = 7) = 0,1172 · P(X ≤ 7) = 0,9453"));
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 49 + 20, 320)), image_->ToolTipAt(QPoint(50 + 7 * 49, 200)));
    EXPECT_EQ(image_->ToolTipAt(QPoint(50, 320)),
              QStringLiteral("k = 0: P(X = 0) = 0,0010 · P(X ≤ 0) = 0,0010"));
    EXPECT_EQ(image_->ToolTipAt(QPoint(10, 200)), QString()) << "left of the value axis";
    EXPECT_EQ(image_->ToolTipAt(QPoint(300, 360)), QString()) << "among the count labels";

    Draw(20, 0.35_ext);
    // B(20; 0,35): P(X = 7) = 0,1844, P(X ≤ 7) = 0,6010.
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 25, 200)),
              QStringLiteral("k = 7: P(X = 7) = 0,1844 · P(X ≤ 7) = 0,6010"));

    // The tooltip event shows the text at the pointer.
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    const QPoint at(50 + 7 * 25, 200);
    QHelpEvent help(QEvent::ToolTip, at, image_->mapToGlobal(at));
    QApplication::sendEvent(image_, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("k = 7: P(X = 7) = 0,1844 · P(X ≤ 7) = 0,6010"));
    QToolTip::hideText();
}

// The worksheet and the tables: each after its dialog and the save dialog, which starts
// with the last answers; the tables also before the first chart. A worksheet asked for
// without a chart asks nothing.
TEST_F(ChartMenuTest, WorksheetAndTablesAreSavedAfterTheirDialogs) {
    ASSERT_TRUE(folder_.isValid());
    std::vector<bool> blankStarts;
    std::vector<TTablesAnswer> tablesStarts;
    QStringList captions;
    QString target;
    menu_->SetWorksheetDialog([&](QWidget&, bool blank) {
        blankStarts.push_back(blank);
        return std::optional<bool>(true);
    });
    menu_->SetTablesDialog([&](QWidget&, const TTablesAnswer& start) {
        tablesStarts.push_back(start);
        return std::optional<TTablesAnswer>({QStringLiteral("8, 12"), QStringLiteral("0,12; 1/7")});
    });
    menu_->SetDocumentSaveDialog([&](QWidget&, const QString& caption, const QString&) {
        captions << caption;
        return std::optional<QString>(target);
    });

    menu_->SaveWorksheet();
    EXPECT_TRUE(blankStarts.empty());
    target = Path("tabellen.pdf");
    menu_->TablesAction().trigger();
    EXPECT_EQ(PdfPageCount(target), 1);
    const QString tables = PdfText(target).remove(u' ');
    for (const char* part : {"n=8", "n=12", "0,12", "0,88", "1/7", "6/7", "1/6"})
        EXPECT_TRUE(tables.contains(QString::fromUtf8(part))) << part;

    Draw(10, 0.5_ext);
    for (int i = 0; i < 2; ++i) {
        target = Path(i == 0 ? "blatt.pdf" : "blatt2.pdf");
        menu_->WorksheetAction().trigger();
        EXPECT_EQ(PdfPageCount(target), 1);
        const QString text = PdfText(target);
        EXPECT_TRUE(text.contains(QStringLiteral("B(10; 0,5)")));
        EXPECT_FALSE(text.contains(QStringLiteral("0,2461"))) << "blank columns";
    }
    menu_->TablesAction().trigger();
    EXPECT_EQ(blankStarts, (std::vector<bool>{false, true}));
    ASSERT_EQ(tablesStarts.size(), 2u);
    EXPECT_EQ(tablesStarts[0].nText, QStringLiteral("5, 10, 15, 20, 50, 100"));
    EXPECT_EQ(tablesStarts[1].pText, QStringLiteral("0,12; 1/7"));
    EXPECT_EQ(captions, (QStringList{"Tabellen speichern unter", "Arbeitsblatt speichern unter",
                                     "Arbeitsblatt speichern unter", "Tabellen speichern unter"}));

    // A write that fails is told in the error box, and nothing is left behind.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    target = Path("plain/blatt.pdf");
    QString text;
    InModalLoop([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        box->accept();
    });
    menu_->WorksheetAction().trigger();
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: ").arg(QDir::toNativeSeparators(target))))
        << text.toStdString();
}

// The standard save dialog of the sheets offers PDF alone, adds ".pdf" to a name without
// it, and asks about the file it will write.
TEST_F(ChartMenuTest, SheetsSaveDialogWritesAndAsksAboutThePdf) {
    ASSERT_TRUE(folder_.isValid());
    EXPECT_EQ(PdfTargetOf(QStringLiteral("Kurs 0.5")), QStringLiteral("Kurs 0.5.pdf"));
    EXPECT_EQ(PdfTargetOf(QStringLiteral("blatt.PDF")), QStringLiteral("blatt.PDF"));
    EXPECT_EQ(PdfTargetOf(QStringLiteral("blatt.png")), QStringLiteral("blatt.png.pdf"));
    Draw(10, 0.5_ext);
    menu_->SetWorksheetDialog([](QWidget&, bool) { return std::optional<bool>(false); });
    {
        QFile old(Path("Kurs 0.5.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    QStringList questions;
    InModalLoop([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Arbeitsblatt speichern unter"));
        EXPECT_EQ(dialog->nameFilters(), QStringList{"PDF-Dokument (*.pdf)"});
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        dialog->setDirectory(folder_.path());
        name->clear();
        QTest::keyClicks(name, QStringLiteral("Kurs 0.5"));
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            InModalLoop([&](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                questions.append(box->text());
                box->button(answer)->click();
            });
            QTest::keyClick(name, Qt::Key_Return);
            if (answer == QMessageBox::No) {
                EXPECT_TRUE(dialog->isVisible());
            }
        }
    });
    menu_->WorksheetAction().trigger();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Kurs 0.5.pdf"))) << questions[0].toStdString();
    EXPECT_EQ(Entries(), QStringList{"Kurs 0.5.pdf"});
    EXPECT_EQ(PdfPageCount(Path("Kurs 0.5.pdf")), 1);
}

// The tables' dialog by keyboard: its fields reached by their mnemonics; a text that does
// not read is told under its field and to a screen reader, and OK then keeps the dialog
// open with the focus in that field; a corrected text is taken.
TEST_F(ChartMenuTest, TablesDialogTellsBadInputBesideTheField) {
    std::optional<TTablesAnswer> answer;
    InModalLoop([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TTablesDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tabellen (PDF)"));
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().contains(u'&')) {
                EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
            }
        }
        EXPECT_EQ(dialog->NField().text(), QStringLiteral("5, 10, 15, 20, 50, 100"));
        // Its numbers in the separator in force.
        auto* explanation = dialog->findChild<QLabel*>(QStringLiteral("lbErklaerung"));
        ASSERT_NE(explanation, nullptr);
        EXPECT_TRUE(explanation->text().contains(QStringLiteral("für p > 0,5 von rechts")))
            << explanation->text().toStdString();
        EXPECT_TRUE(explanation->text().endsWith(
            QStringLiteral("p = 0,02; 0,05; 0,1; 1/6; 0,2; 0,25; 0,3; 1/3; 0,4; 0,5.")));
        EXPECT_EQ(dialog->PField().placeholderText(), QStringLiteral("etwa 0,12; 1/7"));
        QTest::keyClick(dialog, Qt::Key_W, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), &dialog->PField());
        QTest::keyClicks(&dialog->PField(), QStringLiteral("0.12"));
        EXPECT_TRUE(dialog->PMessage().isVisible());
        const QString message =
            QStringLiteral("„0.12“ ist mit dem falschen Dezimaltrennzeichen geschrieben; es gilt „,“.");
        EXPECT_EQ(dialog->PMessage().text(), message);
        EXPECT_EQ(dialog->PField().accessibleDescription(), message);

        QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), &dialog->NField());
        dialog->NField().selectAll();
        QTest::keyClicks(&dialog->NField(), QStringLiteral("5, 2"));
        EXPECT_EQ(dialog->NMessage().text(), QStringLiteral("„2“ ist kein n von 3 bis 100."));
        dialog->PField().setFocus();
        auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        ok->click();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &dialog->NField());
        EXPECT_EQ(dialog->PField().text(), QStringLiteral("0.12")) << "nothing typed is lost";

        dialog->NField().selectAll();
        QTest::keyClicks(&dialog->NField(), QStringLiteral("5, 20"));
        dialog->PField().selectAll();
        QTest::keyClicks(&dialog->PField(), QStringLiteral("0,12"));
        EXPECT_FALSE(dialog->NMessage().isVisible());
        EXPECT_FALSE(dialog->PMessage().isVisible());
        EXPECT_EQ(dialog->PField().accessibleDescription(), QString());
        QTest::keyClick(&dialog->PField(), Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    });
    answer = AskTables(window_, {QStringLiteral("5, 10, 15, 20, 50, 100"), QString()});
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->nText, QStringLiteral("5, 20"));
    EXPECT_EQ(answer->pText, QStringLiteral("0,12"));

    // The worksheet's option by keyboard; Escape cancels.
    InModalLoop([](QWidget* modal) {
        auto* dialog = dynamic_cast<TWorksheetDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Arbeitsblatt (PDF)"));
        // The mnemonic clicks the box as a button does, shown pressed for a moment first.
        QTest::keyClick(dialog, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->BlankColumns(); }));
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(&dialog->BlankColumnsBox()));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(AskWorksheet(window_, false), std::optional<bool>(true));
    InModalLoop([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(AskWorksheet(window_, true), std::nullopt);
}
