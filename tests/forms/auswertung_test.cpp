// The evaluation window "Auswertung" with the main window it belongs to, as the user meets
// them: opening it, its values following the chart, its fields, the highlight it lays over
// the chart and the keyboard.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "chart/bargeometry.h"
#include "forms/mAuswertung.h"
#include "forms/mHypothesentest.h"
#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/shownmainwindow.h"
#include "widgets/chartmenu.h"

namespace {

// Each test starts from a shown main window and its picture "imBild". The clipboard is cleared so
// that the copy checks cannot match content left by an earlier test.
class AuswertungTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = ShowMainWindow();
        image_ = window_->findChild<TImage*>("imBild");
        ASSERT_NE(image_, nullptr);
        QGuiApplication::clipboard()->clear();
    }
    // Restores the point as decimal separator, so that a test that switches separators does not
    // carry its choice into the next one.
    void TearDown() override { SetDecimalSeparator('.'); }

    // Types n and p into the main window's fields and clicks BitBtn1, the drawing button. The
    // ASSERT on the bitmap only returns from Draw, not from the calling test, but it still records
    // the failure.
    void Draw(const char* n, const char* p) {
        window_->findChild<TEdit*>("edN")->setText(QString::fromUtf8(n));
        window_->findChild<TEdit*>("edP")->setText(QString::fromUtf8(p));
        window_->findChild<TBitBtn*>("BitBtn1")->click();
        ASSERT_NE(image_->Bitmap(), nullptr);
    }
    // The evaluation entry is the fifth action (index 4) of the picture's context menu, so this
    // depends on the menu's order.
    QAction* EvaluationEntry() {
        auto* menu = image_->findChild<QMenu*>();
        EXPECT_NE(menu, nullptr);
        return menu->actions().at(4);
    }
    // The main window is made active first so that the F9 shortcut reaches it. Returns the window
    // the main window reports, after it is exposed. The result is null when no chart has been
    // drawn yet.
    TAuswertung* Open() {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(window_.get(), Qt::Key_F9);
        TAuswertung* auswertung = window_->Auswertung();
        EXPECT_NE(auswertung, nullptr);
        if (auswertung != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(auswertung));
        }
        return auswertung;
    }
    template <class T>
    T* Get(TAuswertung* auswertung, const char* name) {
        T* control = auswertung->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Text(TAuswertung* auswertung, const char* label) {
        return Get<QLabel>(auswertung, label)->text();
    }
    // selectAll followed by insert replaces the whole text at once, so the window reacts once to
    // the new value rather than once per character.
    void Type(TAuswertung* auswertung, const char* field, const char* text) {
        // As a paste replaces the field's text: one edit.
        auto* edit = Get<QLineEdit>(auswertung, field);
        edit->selectAll();
        // Empty text is typed as Delete on the full selection, which is likewise a single edit.
        if (*text == '\0')
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            edit->insert(QString::fromUtf8(text));
    }
    // Grabs the picture as shown on screen, including what is painted over the bitmap. Converting
    // to RGB32 makes pixel comparisons independent of the grabbed format.
    QImage Screen() { return image_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Owns the main window. The evaluation window is its child (checked below), so it is destroyed
    // with it.
    std::unique_ptr<TStabplot> window_;
    TImage* image_ = nullptr;
};

}  // namespace

// Until the first chart, the menu entry is disabled and F9 is ignored. Afterwards one evaluation
// window exists, closing it only hides it, and reopening shows the same instance.
TEST_F(AuswertungTest, OpensByMenuAndF9OnceAChartIsDrawnOneAtATime) {
    EXPECT_EQ(EvaluationEntry()->text(), QStringLiteral("&Auswertung …"));
    EXPECT_FALSE(EvaluationEntry()->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_F9);
    // F9 before any chart leaves Auswertung() null, so no window was created.
    EXPECT_EQ(window_->Auswertung(), nullptr) << "F9 before the first chart";

    Draw("10", "0,2");
    EXPECT_TRUE(EvaluationEntry()->isEnabled()) << "enabled by the drawing, before the menu opens";
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    EXPECT_TRUE(auswertung->isVisible());
    EXPECT_EQ(auswertung->windowTitle(), QStringLiteral("Auswertung"));
    EXPECT_EQ(auswertung->parentWidget(), window_.get()) << "owned by the main window";
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(10; 0,2)"));

    QApplication::setActiveWindow(window_.get());
    // F9 and the menu entry on an open window bring back the same pointer. The single child found
    // shows that no second instance was built.
    QTest::keyClick(window_.get(), Qt::Key_F9);
    EvaluationEntry()->trigger();
    EXPECT_EQ(window_->Auswertung(), auswertung);
    EXPECT_EQ(window_->findChildren<TAuswertung*>().size(), 1);

    // close hides the window. The pointer stays valid and the menu entry shows that same window
    // again.
    auswertung->close();
    EXPECT_FALSE(auswertung->isVisible());
    EvaluationEntry()->trigger();
    EXPECT_TRUE(auswertung->isVisible()) << "reopened";
    EXPECT_EQ(window_->findChildren<TAuswertung*>().size(), 1);
}

TEST_F(AuswertungTest, FollowsEveryNewChart) {
    Draw("25", "0,3");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(25; 0,3)"));
    // For B(25; 0,3): μ = 25 · 0,3 = 7,5 and σ = sqrt(25 · 0,3 · 0,7) = sqrt(5,25) ≈ 2,2913. The
    // mode is 7, the whole part of (n + 1)p = 7,8.
    EXPECT_EQ(Text(auswertung, "lbKennwerte"), QStringLiteral("μ = 7,5    σ = 2,291287847    Modalwert: 7"));
    // σ ≈ 2,29 is not above 3, so the Laplace condition is reported as not met.
    EXPECT_EQ(Text(auswertung, "lbLaplace"), QStringLiteral("Laplace-Bedingung σ > 3 nicht erfüllt"));
    auto* sigma = Get<QTableWidget>(auswertung, "tbSigma");
    EXPECT_EQ(sigma->item(0, 0)->text(), QStringLiteral("1"));
    // Row 0 holds the whole k within μ ± σ = 5,21 … 9,79, that is {6; …; 9}, with probability
    // 0,6171. Row 4 holds the factor 1,96.
    EXPECT_EQ(sigma->item(0, 1)->text(), QStringLiteral("{6; …; 9}"));
    EXPECT_EQ(sigma->item(0, 2)->text(), QStringLiteral("0,6171"));
    EXPECT_EQ(sigma->item(4, 0)->text(), QStringLiteral("1,96"));
    // The left-sided rejection region under the default α is {0; …; 3}, with P = 0,0332.
    EXPECT_EQ(Text(auswertung, "lbLinks"), QStringLiteral("{0; …; 3}, P = 0,0332"));
    // The value table has one row for each k = 0 … n, so 26 rows for n = 25.
    EXPECT_EQ(Get<QTableView>(auswertung, "tbWerte")->model()->rowCount(), 26);

    Draw("100", "0,4");
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(100; 0,4)"));
    // For B(100; 0,4), σ = sqrt(24) ≈ 4,9 > 3, so the condition is met. The table grows to 101
    // rows.
    EXPECT_EQ(Text(auswertung, "lbLaplace"), QStringLiteral("Laplace-Bedingung σ > 3 erfüllt"));
    EXPECT_EQ(Text(auswertung, "lbRechts"), QStringLiteral("{49; …; 100}, P = 0,0423"));
    EXPECT_EQ(Get<QTableView>(auswertung, "tbWerte")->model()->rowCount(), 101);

    // The modes and σ intervals of p as typed: (n + 1)p = 6, and μ − σ = 16 for B(100; 0,2).
    Draw("19", "0,3");
    // Only the ending is compared, so μ and σ are free to be written in any way here.
    EXPECT_TRUE(Text(auswertung, "lbKennwerte").endsWith(QStringLiteral("    Modalwerte: 5 und 6")))
        << Text(auswertung, "lbKennwerte").toStdString();
    Draw("100", "0,2");
    // For B(100; 0,2), μ = 20 and σ = 4. Row 0 gives 20 ± 4 = {16; …; 24}, and row 2 gives 20 ± 12
    // = {8; …; 32}.
    EXPECT_EQ(sigma->item(0, 1)->text(), QStringLiteral("{16; …; 24}"));
    EXPECT_EQ(sigma->item(2, 1)->text(), QStringLiteral("{8; …; 32}"));
    // P(X = 0) = 0,8¹⁰⁰ = 2·10⁻¹⁰ is not shown as zero.
    const QAbstractItemModel* values = Get<QTableView>(auswertung, "tbWerte")->model();
    // A probability too small for four decimals is written as a bound rather than as a rounded
    // zero.
    EXPECT_EQ(values->data(values->index(0, 1)).toString(), QStringLiteral("< 0,00005"));
    EXPECT_EQ(values->data(values->index(20, 1)).toString(), QStringLiteral("0,0993"));

    // Closed, it is brought up to date when it opens again.
    auswertung->close();
    // The chart is changed while the window is closed, and the menu entry reopens it. Its texts
    // are then those of B(3; 0,5).
    Draw("3", "0,5");
    EvaluationEntry()->trigger();
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(3; 0,5)"));
    // In B(3; 0,5) each tail, P(X = 0) = P(X = 3) = 0,125, is above α/2, so there is no two-sided
    // rejection region.
    EXPECT_EQ(Text(auswertung, "lbZweiseitig"), QStringLiteral("kein Ablehnungsbereich"));
}

TEST_F(AuswertungTest, DecimalsOfTheTableAndItsCopy) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    auto* table = Get<QTableView>(auswertung, "tbWerte");
    const QAbstractItemModel* model = table->model();
    // Column 2 is the cumulative P(X ≤ k). For B(10; 0,2) and k = 3 this is 0,8791261184, shown
    // rounded to the chosen number of decimals.
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("P(X ≤ k)"));
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,8791"));
    // The cells are read-only.
    EXPECT_FALSE(model->flags(model->index(3, 2)) & Qt::ItemIsEditable);
    auto* decimals = Get<QComboBox>(auswertung, "cbStellen");
    // The three entries give 4, 6 and 10 decimals, and 4 is preselected.
    ASSERT_EQ(decimals->count(), 3);
    EXPECT_EQ(decimals->currentText(), QStringLiteral("4"));
    decimals->setCurrentIndex(1);
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,879126"));
    decimals->setCurrentIndex(2);
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,8791261184"));
    EXPECT_EQ(model->data(model->index(3, 3)).toString(), QStringLiteral("0,3222004736"));

    // The copy button puts the whole table on the clipboard, tab-separated, at the decimals in
    // force. That is 12 lines: the header and k = 0 … 10. lines[4] is the row for k = 3.
    Get<TBitBtn>(auswertung, "btKopieren")->click();
    const QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[0], QStringLiteral("k\tP(X = k)\tP(X ≤ k)\tP(X ≥ k)"));
    EXPECT_EQ(lines[4], QStringLiteral("3\t0,2013265920\t0,8791261184\t0,3222004736"));

    // Ctrl+C in the table copies the whole table, not the current cell.
    decimals->setCurrentIndex(0);
    QGuiApplication::clipboard()->clear();
    table->setFocus();
    table->setCurrentIndex(model->index(5, 1));
    // Ctrl+C with a single current cell still yields TableText(), the whole table.
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), auswertung->TableText());
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QStringLiteral("\n3\t0,2013\t0,8791\t0,3222\n")));
}

// The interval's bars are painted over the chart in the second colour; the bitmap that is
// copied and saved stays as drawn, and without the interval, or with the window closed,
// the picture area is the plain chart again pixel for pixel.
TEST_F(AuswertungTest, IntervalHighlightsItsBarsOverTheChart) {
    Draw("10", "0,2");
    // The plain screen and the bitmap are taken before the window opens, as references for
    // everything that follows.
    const QImage plain = Screen();
    const QImage bitmap = *image_->Bitmap();
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(a ≤ X ≤ b): a und b eingeben"));
    Type(auswertung, "edVon", "1");
    Type(auswertung, "edBis", "3");
    // P(1 ≤ X ≤ 3) for B(10; 0,2) is 0,7718.
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(1 ≤ X ≤ 3) = 0,7718"));
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbIntervallFehler")->isHidden());

    const QImage marked = Screen();
    EXPECT_NE(marked, plain);
    EXPECT_EQ(*image_->Bitmap(), bitmap) << "the highlight is never drawn into the bitmap";
    image_->findChild<QMenu*>()->actions().at(0)->trigger();  // "Bild kopieren"
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              bitmap.convertToFormat(QImage::Format_RGB32))
        << "the copy is the chart as drawn";
    // The expected colour of the highlighted bars.
    const QRgb blue = TAuswertung::kHighlightColor.rgb();
    // BarRect recomputes the rectangle of each bar k from the same n and distribution. The sample
    // pixel is the horizontal middle of the bar, one row above its bottom edge.
    const TVerteilung table = BerechneVerteilung(10, ExtendedToReal6(0.2_ext));
    for (std::int32_t k = 0; k <= 10; ++k) {
        const TBarRect bar = *BarRect(10, table, 593, 377, k);
        const QPoint middle((bar.left + bar.right - 1) / 2, bar.bottom - 1);
        // Only k = 1 … 3 lie inside the interval and take the highlight colour. Every other
        // sampled pixel stays as it was.
        const bool inside = k >= 1 && k <= 3;
        EXPECT_EQ(marked.pixel(middle) == blue, inside) << "k = " << k;
        EXPECT_EQ(marked.pixel(middle) == plain.pixel(middle), !inside) << "k = " << k;
    }
    // Outside the bars nothing changed.
    int changed = 0;
    // Counts the changed pixels over the whole picture. The count must equal the total area of the
    // overlay's three rectangles, one for each k = 1 … 3, so nothing outside the bars is touched.
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    int barPixels = 0;
    for (const QRect& rect : image_->Overlay())
        barPixels += rect.width() * rect.height();
    EXPECT_EQ(image_->Overlay().size(), 3);
    EXPECT_EQ(changed, barPixels);

    // With both fields empty there is no interval, and the screen matches the plain chart pixel
    // for pixel.
    Type(auswertung, "edVon", "");
    Type(auswertung, "edBis", "");
    EXPECT_EQ(Screen(), plain) << "interval cleared";
    // 0 … 10 covers every bar of n = 10, which gives 11 rectangles.
    Type(auswertung, "edVon", "0");
    Type(auswertung, "edBis", "10");
    EXPECT_EQ(image_->Overlay().size(), 11);
    // Closing removes the highlight from the screen but keeps the interval, and reopening paints
    // all 11 bars again.
    auswertung->close();
    EXPECT_EQ(Screen(), plain) << "window closed";
    EvaluationEntry()->trigger();
    EXPECT_EQ(image_->Overlay().size(), 11) << "the interval is kept for the next opening";

    // A new chart moves the highlight onto its own bars; an interval beyond its n goes.
    Draw("5", "0,5");
    // b = 10 exceeds the new n = 5. The interval is dropped, the overlay empties, and the
    // interval's error label is shown.
    EXPECT_TRUE(image_->Overlay().isEmpty());
    EXPECT_FALSE(auswertung->Interval().has_value());
    EXPECT_FALSE(Get<QLabel>(auswertung, "lbIntervallFehler")->isHidden());
}

// Each field refuses what it cannot use with a message in the window and keeps its last
// good value.
TEST_F(AuswertungTest, BadInputInEveryFieldIsRefusedInTheWindow) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    // Starting point for every case below: the valid interval {1; …; 3}.
    Type(auswertung, "edVon", "1");
    Type(auswertung, "edBis", "3");
    ASSERT_TRUE(auswertung->Interval().has_value());
    struct Case {
        const char* name;
        const char* field;
        const char* text;
        const char* messageLabel;
        QString message;
    };
    // Each case gives the field, the refused text, the label that shows the message, and the
    // expected text. Every message ends by naming the value still in force.
    const Case cases[] = {
        {"a not a number", "edVon", "x", "lbIntervallFehler",
         QStringLiteral("a: „x“ ist keine ganze Zahl von 0 bis 10. Es gilt weiter das Intervall {1; …; 3}.")},
        {"a negative", "edVon", "-1", "lbIntervallFehler",
         QStringLiteral("a muss eine ganze Zahl von 0 bis 10 sein. Es gilt weiter das Intervall {1; …; 3}.")},
        {"b beyond n", "edBis", "11", "lbIntervallFehler",
         QStringLiteral("b muss eine ganze Zahl von 0 bis 10 sein. Es gilt weiter das Intervall {1; …; 3}.")},
        {"b below a", "edBis", "0", "lbIntervallFehler",
         QStringLiteral("a darf nicht größer als b sein. Es gilt weiter das Intervall {1; …; 3}.")},
        {"b missing", "edBis", "", "lbIntervallFehler",
         QStringLiteral("Für das Intervall fehlt b. Es gilt weiter das Intervall {1; …; 3}.")},
        {"alpha 1", "edAlpha", "1", "lbAlphaFehler",
         QStringLiteral(
             "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.")},
        {"alpha 0", "edAlpha", "0", "lbAlphaFehler",
         QStringLiteral(
             "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.")},
        {"alpha with the point", "edAlpha", "0.05", "lbAlphaFehler",
         QStringLiteral("Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). Es gilt "
                        "weiter α = 0,05.")},
        {"alpha as text", "edAlpha", "fünf", "lbAlphaFehler",
         QStringLiteral(
             "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.")},
    };
    // The left rejection region is recorded so that it can be shown unchanged after every refused
    // α.
    const QString left = Text(auswertung, "lbLinks");
    for (const Case& c : cases) {
        // Each case first restores the same good state (interval 1 … 3, α = 0,05) and then types
        // one bad value.
        Type(auswertung, "edVon", "1");
        Type(auswertung, "edBis", "3");
        Type(auswertung, "edAlpha", "0,05");
        Type(auswertung, c.field, c.text);
        auto* label = Get<QLabel>(auswertung, c.messageLabel);
        EXPECT_FALSE(label->isHidden()) << c.name;
        EXPECT_EQ(label->text(), c.message) << c.name;
        // Plain text format shows the quoted input exactly as typed and never reads it as markup.
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.name;
        // The good values stay in force: the interval, α, the texts that depend on them, and the
        // three highlighted bars.
        EXPECT_EQ(auswertung->Interval()->from, 1) << c.name;
        EXPECT_EQ(auswertung->Interval()->to, 3) << c.name;
        EXPECT_EQ(auswertung->Alpha(), 0.05_ext) << c.name;
        EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(1 ≤ X ≤ 3) = 0,7718")) << c.name;
        EXPECT_EQ(Text(auswertung, "lbLinks"), left) << c.name;
        EXPECT_EQ(image_->Overlay().size(), 3) << c.name;
    }

    // A good value ends the message and takes effect.
    Type(auswertung, "edAlpha", "0,2");
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbAlphaFehler")->isHidden());
    EXPECT_EQ(auswertung->Alpha(), 0.2_ext);
    // With α = 0,2 the left region is {0}. P(X = 0) = 0,8^10 = 0,1074 ≤ 0,2, while {0; 1} would
    // already reach 0,3758.
    EXPECT_EQ(Text(auswertung, "lbLinks"), QStringLiteral("{0}, P = 0,1074"));
    // A valid b = 7 hides the interval message and takes effect.
    Type(auswertung, "edBis", "7");
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbIntervallFehler")->isHidden());
    EXPECT_EQ(auswertung->Interval()->to, 7);
}

TEST_F(AuswertungTest, TabReachesEveryControlAndEscapeCloses) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    QApplication::setActiveWindow(auswertung);
    ASSERT_TRUE(QTest::qWaitForWindowActive(auswertung));
    std::set<QString> reached;
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    // Focus starts on the decimals box.
    EXPECT_EQ(first->objectName(), QStringLiteral("cbStellen"));
    // Twenty Tab presses are more than the nine controls, so the focus wraps round. The set then
    // has to be exactly these nine: each is reached and nothing else is.
    for (int i = 0; i < 20; ++i) {
        reached.insert(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, (std::set<QString>{"cbStellen", "tbWerte", "btKopieren", "edVon", "edBis", "tbSigma",
                                          "edAlpha", "btHypothesentest", "btSchliessen"}));

    Get<QLineEdit>(auswertung, "edVon")->setFocus();
    // Escape hides the window from a line edit, and below also from the table.
    QTest::keyClick(Get<QLineEdit>(auswertung, "edVon"), Qt::Key_Escape);
    EXPECT_FALSE(auswertung->isVisible());

    EvaluationEntry()->trigger();
    Get<QTableView>(auswertung, "tbWerte")->setFocus();
    QTest::keyClick(Get<QTableView>(auswertung, "tbWerte"), Qt::Key_Escape);
    EXPECT_FALSE(auswertung->isVisible()) << "also from the table";
}

// "Hypothesentest …" (Alt+H), between the α field and "Schließen" in the Tab order, opens
// the test window for the evaluation's chart, also over other values typed there before, and
// raises the one window the main window has.
TEST_F(AuswertungTest, TheTestButtonOpensTheTestOfTheChart) {
    Draw("30", "0,25");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    QApplication::setActiveWindow(auswertung);
    ASSERT_TRUE(QTest::qWaitForWindowActive(auswertung));
    auto* button = Get<TBitBtn>(auswertung, "btHypothesentest");
    // The & marks H as the Alt letter.
    EXPECT_EQ(button->text(), QStringLiteral("&Hypothesentest …"));
    Get<QLineEdit>(auswertung, "edAlpha")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Get<TBitBtn>(auswertung, "btSchliessen"));

    ASSERT_EQ(window_->Hypothesentest(), nullptr);
    // There is no test window before, and Alt+H in the evaluation window opens one.
    QTest::keyClick(auswertung, Qt::Key_H, Qt::AltModifier);
    THypothesentest* test = window_->Hypothesentest();
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(test->isVisible());
    EXPECT_EQ(test->N(), 30);
    // P0 is compared as a stored Real6 with the main window's p.
    EXPECT_TRUE(test->P0() == window_->P());

    // Preset gives the test window other values. After the chart changes to B(12; 0,75), the
    // button has to replace them with the chart's values.
    test->Preset(200, ExtendedToReal6(0.5_ext));
    ASSERT_EQ(test->N(), 200);
    test->hide();
    Draw("12", "0,75");
    button->click();
    EXPECT_EQ(window_->Hypothesentest(), test) << "the same window again";
    EXPECT_TRUE(test->isVisible());
    EXPECT_EQ(test->N(), 12) << "the chart's n, not the one the window held";
    EXPECT_TRUE(test->P0() == window_->P());
    EXPECT_FALSE(test->P0() == ExtendedToReal6(0.5_ext));
}

// While the window is open the main window keeps its keys: Enter draws, and the
// evaluation follows.
TEST_F(AuswertungTest, MainWindowKeepsItsKeys) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Return in the main window's n field draws B(20; 0,2) while the evaluation window is open,
    // and the evaluation follows.
    auto* n = window_->findChild<TEdit*>("edN");
    n->setFocus();
    n->setText("20");
    QTest::keyClick(n, Qt::Key_Return);
    EXPECT_EQ(window_->N(), 20);
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(20; 0,2)"));
    EXPECT_TRUE(auswertung->isVisible());
}

// The tooltip of a bar, with the window closed as well as open.
TEST_F(AuswertungTest, TooltipOfTheBarsInTheMainWindow) {
    // Before the first chart there is no bar, so the tooltip is empty.
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 49, 200)), QString()) << "before the first chart";
    Draw("25", "0,3");
    const QString seven = QStringLiteral("k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118");
    // The same point is queried with the evaluation window closed and open, and gives the same
    // text for k = 7 of B(25; 0,3).
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 20, 200)), seven);
    Open();
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 20, 200)), seven);
    // Qt's WA_AlwaysShowToolTips lets the main window show tooltips while it is inactive.
    EXPECT_TRUE(window_->testAttribute(Qt::WA_AlwaysShowToolTips)) << "shown while the evaluation is active";
}

namespace {

// The alpha field's label, and every other label and button of the window, has an Alt
// letter that a keyboard can type, each a different one; the label leads to its field.
TEST_F(AuswertungTest, EveryAltLetterCanBeTypedAndLeadsToItsControl) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    QApplication::setActiveWindow(auswertung);
    ASSERT_TRUE(QTest::qWaitForWindowActive(auswertung));
    std::set<int> keys;
    int count = 0;
    // Collects the Alt letter of every label and button in the window.
    for (QWidget* control : auswertung->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        // QKeySequence::mnemonic is empty for a text without &, and such controls are skipped.
        if (mnemonic.isEmpty())
            continue;
        const int key = mnemonic[0].key();
        EXPECT_TRUE((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
            << control->objectName().toStdString() << ": " << text.toStdString();
        keys.insert(key);
        ++count;
    }
    // keys is a set, so its size equals count only if no letter occurs twice.
    EXPECT_EQ(static_cast<int>(keys.size()), count) << "no two controls share a letter";

    auto* label = Get<QLabel>(auswertung, "lbAlpha");
    EXPECT_EQ(label->text(), QStringLiteral("S&ignifikanzniveau α:"));
    EXPECT_EQ(label->buddy(), Get<QLineEdit>(auswertung, "edAlpha"));
    // Alt+I, the letter of "S&ignifikanzniveau", moves the focus to the label's buddy field.
    QTest::keyClick(auswertung, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>(auswertung, "edAlpha"));
}

// A number written with the other separator is told so, under either separator, and the
// α in force is written as a German reader writes it, in the separator in force.
TEST_F(AuswertungTest, TheAlphaMessageNamesAWrongSeparatorAndWritesAlphaPlainly) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    // 0,0000001 lies strictly between 0 and 1, so it is accepted. The messages below write it out
    // in plain digits.
    Type(auswertung, "edAlpha", "0,0000001");
    ASSERT_TRUE(Get<QLabel>(auswertung, "lbAlphaFehler")->isHidden());
    Type(auswertung, "edAlpha", "1");
    EXPECT_EQ(Text(auswertung, "lbAlphaFehler"),
              QStringLiteral("α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). "
                             "Es gilt weiter α = 0,0000001."));
    // Under the comma, "0.2" is refused as a wrong separator rather than as a bad number, and the
    // value in force stays 0,0000001.
    Type(auswertung, "edAlpha", "0.2");
    EXPECT_EQ(Text(auswertung, "lbAlphaFehler"),
              QStringLiteral("Falsches Dezimaltrennzeichen: α wird mit „,“ geschrieben (etwa 0,05). "
                             "Es gilt weiter α = 0,0000001."));

    // Under the point, the text refused under the comma is read.
    SetDecimalSeparator('.');
    // After the switch to the point, the refused "0.2" is read: the message disappears and α
    // becomes 0,2.
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbAlphaFehler")->isHidden());
    EXPECT_EQ(auswertung->Alpha(), 0.2_ext);
    Type(auswertung, "edAlpha", "0.0000001");
    // "0,2" is now the wrong form, and the message quotes the point and writes α in the point.
    Type(auswertung, "edAlpha", "0,2");
    EXPECT_EQ(Text(auswertung, "lbAlphaFehler"),
              QStringLiteral("Falsches Dezimaltrennzeichen: α wird mit „.“ geschrieben (etwa 0.05). "
                             "Es gilt weiter α = 0.0000001."));
}

// A change of the decimal separator while the window is open reaches its fields and texts
// at once, as it reaches the main window's.
TEST_F(AuswertungTest, FollowsALiveChangeOfTheDecimalSeparator) {
    // The test starts explicitly from the comma, so the switch below is a real change.
    SetDecimalSeparator(',');
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    Type(auswertung, "edVon", "1");
    Type(auswertung, "edBis", "3");
    const QAbstractItemModel* model = Get<QTableView>(auswertung, "tbWerte")->model();
    auto* sigma = Get<QTableWidget>(auswertung, "tbSigma");

    // One switch to the point rewrites the labels, the table cells, the σ table, the rejection
    // texts and the copied table text.
    SetDecimalSeparator('.');
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(10; 0.2)"));
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(1 ≤ X ≤ 3) = 0.7718"));
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0.8791"));
    EXPECT_EQ(sigma->item(4, 0)->text(), QStringLiteral("1.96"));
    EXPECT_TRUE(Text(auswertung, "lbRechts").contains(QStringLiteral(", P = 0.")));
    EXPECT_FALSE(Text(auswertung, "lbRechts").contains(QStringLiteral("P = 0,")));
    // The α field is rewritten from its good value in the new separator.
    EXPECT_EQ(Get<QLineEdit>(auswertung, "edAlpha")->text(), QStringLiteral("0.05")) << "the good value anew";
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbAlphaFehler")->isHidden());
    EXPECT_TRUE(auswertung->TableText().contains(QStringLiteral("\n3\t0.2013\t0.8791\t0.3222\n")));

    // A refused text stays as typed; its message follows the separator.
    Type(auswertung, "edAlpha", "x");
    SetDecimalSeparator(',');
    EXPECT_EQ(Get<QLineEdit>(auswertung, "edAlpha")->text(), QStringLiteral("x"));
    EXPECT_EQ(
        Text(auswertung, "lbAlphaFehler"),
        QStringLiteral(
            "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05."));
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(1 ≤ X ≤ 3) = 0,7718"));
}

// What a screen reader meets: each test's result labelled by its name, which it reads
// first; the table's rows headed by their k; the interval's probability in the fields'
// description, whose every change is announced.
TEST_F(AuswertungTest, AScreenReaderHearsNamesFirstRowsByKAndTheIntervalAsItChanges) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    // Each result label has its name label among its Label relations, and that name comes earlier
    // among the group box's children, which is the order in which they are read.
    for (const auto& [name, result] :
         {std::pair{"lbLinksName", "lbLinks"}, std::pair{"lbRechtsName", "lbRechts"},
          std::pair{"lbZweiseitigName", "lbZweiseitig"}}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Get<QLabel>(auswertung, result));
        ASSERT_NE(face, nullptr) << result;
        // Among the labels, after the group box's title, the name.
        const auto labels = face->relations(QAccessible::Label);
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const auto& relation) {
            return relation.first->object() == Get<QLabel>(auswertung, name);
        })) << result;
        QAccessibleInterface* box = face->parent();
        ASSERT_NE(box, nullptr);
        EXPECT_LT(box->indexOfChild(QAccessible::queryAccessibleInterface(Get<QLabel>(auswertung, name))),
                  box->indexOfChild(face))
            << name << " is read before " << result;
    }

    auto* table = Get<QTableView>(auswertung, "tbWerte");
    // The vertical header text "k = …" is what the accessible table reports as the row's
    // description.
    EXPECT_EQ(table->model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("k = 0"));
    EXPECT_EQ(table->model()->headerData(10, Qt::Vertical).toString(), QStringLiteral("k = 10"));
    QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowDescription(0), QStringLiteral("k = 0"));

    // Every change of a description is announced by Qt (a description-change event).
    auto* from = Get<QLineEdit>(auswertung, "edVon");
    auto* to = Get<QLineEdit>(auswertung, "edBis");
    // With only a typed, both fields describe the missing b and the absence of an interval.
    Type(auswertung, "edVon", "1");
    EXPECT_EQ(from->accessibleDescription(),
              QStringLiteral("Für das Intervall fehlt b. Es ist kein Intervall gewählt."));
    Type(auswertung, "edBis", "3");
    EXPECT_EQ(to->accessibleDescription(), QStringLiteral("P(1 ≤ X ≤ 3) = 0,7718"));
    // Once both a and b are valid, both fields carry the same probability text.
    EXPECT_EQ(from->accessibleDescription(), to->accessibleDescription());
    Get<QComboBox>(auswertung, "cbStellen")->setCurrentIndex(1);
    // Six decimals, index 1 of the decimals box, also rewrite the description.
    EXPECT_EQ(to->accessibleDescription(), QStringLiteral("P(1 ≤ X ≤ 3) = 0,771752")) << "the decimals too";
    // The interval 1 … 3 stays valid for n = 20, and the description follows the new chart's
    // label.
    Draw("20", "0,2");
    EXPECT_EQ(to->accessibleDescription(), Text(auswertung, "lbIntervall")) << "a new chart too";
}

// The window is laid out by Qt layouts: it opens without scroll bars and with nothing cut,
// and its table takes what the window grows by.
TEST_F(AuswertungTest, LaidOutSoThatNothingIsCutAndTheTableGrowsWithTheWindow) {
    // B(100; 0,4) gives the longest table.
    Draw("100", "0,4");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    auto* client = auswertung->findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    QWidget* content = client->widget();
    ASSERT_NE(content->layout(), nullptr) << "controls in Qt layouts";
    EXPECT_FALSE(client->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(client->verticalScrollBar()->isVisible());
    // Only visible controls placed directly in the content widget are checked against its
    // rectangle.
    for (QWidget* control : content->findChildren<QWidget*>()) {
        if (!control->isVisibleTo(auswertung) || control->parentWidget() != content)
            continue;
        EXPECT_TRUE(content->rect().contains(control->geometry()))
            << control->objectName().toStdString() << " lies wholly in the window";
    }
    for (QGroupBox* box : content->findChildren<QGroupBox*>())
        EXPECT_GE(box->width(), box->minimumSizeHint().width()) << box->title().toStdString();
    auto* close = Get<TBitBtn>(auswertung, "btSchliessen");
    // The close button must be wide enough for its glyph, the caption "Schließen" and at least 8
    // px.
    const int glyph = close->GlyphImage(true).deviceIndependentSize().toSize().width();
    EXPECT_GE(close->width(), glyph + close->fontMetrics().horizontalAdvance(QStringLiteral("Schließen")) + 8)
        << "room for the glyph and the caption";
    // The widest texts fit without growing the window.
    auto* decimals = Get<QComboBox>(auswertung, "cbStellen");
    // Ten decimals give the widest cells. processEvents lets the layout settle before the scroll
    // bars are checked.
    decimals->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(client->horizontalScrollBar()->isVisible()) << "ten decimals";
    auto* table = Get<QTableView>(auswertung, "tbWerte");
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "ten decimals in the table";

    const QSize before = table->size();
    // After growing the window by 150 × 250 px, the table takes all 250 px of height and some of
    // the width.
    auswertung->resize(auswertung->width() + 150, auswertung->height() + 250);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->height(), before.height() + 250);
    EXPECT_GT(table->width(), before.width());
    // geometry().bottom() is the last pixel row. Adding the bottom margin and reaching height − 1
    // means the button sits right on the bottom margin.
    EXPECT_EQ(close->geometry().bottom() + content->layout()->contentsMargins().bottom(),
              content->height() - 1);
}

// Readable texts when a comparison fails.
TEST(QStringPrinter, PrintsTheText) {
    // gtest prints a QString as quoted UTF-8 text, so failed comparisons above show readable
    // values.
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("P(X ≤ k) = 0,5")), "\"P(X ≤ k) = 0,5\"");
}

}  // namespace
