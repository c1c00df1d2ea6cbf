// The evaluation window "Auswertung" with the main window it belongs to, as the user meets
// them: opening it, its values following the chart, its fields, the highlight it lays over
// the chart and the keyboard.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <set>

#include "chart/bargeometry.h"
#include "forms/mAuswertung.h"
#include "forms/mStabplot.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/shownmainwindow.h"
#include "widgets/chartmenu.h"

// Readable texts in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

class AuswertungTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = ShowMainWindow();
        image_ = window_->findChild<TImage*>("imBild");
        ASSERT_NE(image_, nullptr);
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override { SetDecimalSeparator('.'); }

    void Draw(const char* n, const char* p) {
        window_->findChild<TEdit*>("edN")->setText(QString::fromUtf8(n));
        window_->findChild<TEdit*>("edP")->setText(QString::fromUtf8(p));
        window_->findChild<TBitBtn*>("BitBtn1")->click();
        ASSERT_NE(image_->Bitmap(), nullptr);
    }
    QAction* EvaluationEntry() {
        auto* menu = image_->findChild<QMenu*>();
        EXPECT_NE(menu, nullptr);
        return menu->actions().at(4);
    }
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
    void Type(TAuswertung* auswertung, const char* field, const char* text) {
        // As a paste replaces the field's text: one edit.
        auto* edit = Get<QLineEdit>(auswertung, field);
        edit->selectAll();
        if (*text == '\0')
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            edit->insert(QString::fromUtf8(text));
    }
    QImage Screen() { return image_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<TStabplot> window_;
    TImage* image_ = nullptr;
};

}  // namespace

TEST_F(AuswertungTest, OpensByMenuAndF9OnceAChartIsDrawnOneAtATime) {
    EXPECT_EQ(EvaluationEntry()->text(), QStringLiteral("&Auswertung …"));
    EXPECT_FALSE(EvaluationEntry()->isEnabled());
    QTest::keyClick(window_.get(), Qt::Key_F9);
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
    QTest::keyClick(window_.get(), Qt::Key_F9);
    EvaluationEntry()->trigger();
    EXPECT_EQ(window_->Auswertung(), auswertung);
    EXPECT_EQ(window_->findChildren<TAuswertung*>().size(), 1);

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
    EXPECT_EQ(Text(auswertung, "lbKennwerte"), QStringLiteral("μ = 7,5    σ = 2,291287847    Modalwert: 7"));
    EXPECT_EQ(Text(auswertung, "lbLaplace"), QStringLiteral("Laplace-Bedingung σ > 3 nicht erfüllt"));
    auto* sigma = Get<QTableWidget>(auswertung, "tbSigma");
    EXPECT_EQ(sigma->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(sigma->item(0, 1)->text(), QStringLiteral("{6; …; 9}"));
    EXPECT_EQ(sigma->item(0, 2)->text(), QStringLiteral("0,6171"));
    EXPECT_EQ(sigma->item(4, 0)->text(), QStringLiteral("1,96"));
    EXPECT_EQ(Text(auswertung, "lbLinks"), QStringLiteral("{0; …; 3}, P = 0,0332"));
    EXPECT_EQ(Get<QTableView>(auswertung, "tbWerte")->model()->rowCount(), 26);

    Draw("100", "0,4");
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(100; 0,4)"));
    EXPECT_EQ(Text(auswertung, "lbLaplace"), QStringLiteral("Laplace-Bedingung σ > 3 erfüllt"));
    EXPECT_EQ(Text(auswertung, "lbRechts"), QStringLiteral("{49; …; 100}, P = 0,0423"));
    EXPECT_EQ(Get<QTableView>(auswertung, "tbWerte")->model()->rowCount(), 101);

    // Closed, it is brought up to date when it opens again.
    auswertung->close();
    Draw("3", "0,5");
    EvaluationEntry()->trigger();
    EXPECT_EQ(Text(auswertung, "lbVerteilung"), QStringLiteral("Binomialverteilung B(3; 0,5)"));
    EXPECT_EQ(Text(auswertung, "lbZweiseitig"), QStringLiteral("kein Ablehnungsbereich"));
}

TEST_F(AuswertungTest, DecimalsOfTheTableAndItsCopy) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    auto* table = Get<QTableView>(auswertung, "tbWerte");
    const QAbstractItemModel* model = table->model();
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("P(X ≤ k)"));
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,8791"));
    EXPECT_FALSE(model->flags(model->index(3, 2)) & Qt::ItemIsEditable);
    auto* decimals = Get<QComboBox>(auswertung, "cbStellen");
    ASSERT_EQ(decimals->count(), 3);
    EXPECT_EQ(decimals->currentText(), QStringLiteral("4"));
    decimals->setCurrentIndex(1);
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,879126"));
    decimals->setCurrentIndex(2);
    EXPECT_EQ(model->data(model->index(3, 2)).toString(), QStringLiteral("0,8791261184"));
    EXPECT_EQ(model->data(model->index(3, 3)).toString(), QStringLiteral("0,3222004736"));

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
    const QImage plain = Screen();
    const QImage bitmap = *image_->Bitmap();
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(a ≤ X ≤ b): a und b eingeben"));
    Type(auswertung, "edVon", "1");
    Type(auswertung, "edBis", "3");
    EXPECT_EQ(Text(auswertung, "lbIntervall"), QStringLiteral("P(1 ≤ X ≤ 3) = 0,7718"));
    EXPECT_TRUE(Get<QLabel>(auswertung, "lbIntervallFehler")->isHidden());

    const QImage marked = Screen();
    EXPECT_NE(marked, plain);
    EXPECT_EQ(*image_->Bitmap(), bitmap) << "the highlight is never drawn into the bitmap";
    image_->findChild<QMenu*>()->actions().at(0)->trigger();  // "Bild kopieren"
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              bitmap.convertToFormat(QImage::Format_RGB32))
        << "the copy is the chart as drawn";
    const QRgb blue = TAuswertung::kHighlightColor.rgb();
    const TVerteilung table = BerechneVerteilung(10, ExtendedToReal6(0.2_ext));
    for (std::int32_t k = 0; k <= 10; ++k) {
        const TBarRect bar = *BarRect(10, table, 593, 377, k);
        const QPoint middle((bar.left + bar.right - 1) / 2, bar.bottom - 1);
        const bool inside = k >= 1 && k <= 3;
        EXPECT_EQ(marked.pixel(middle) == blue, inside) << "k = " << k;
        EXPECT_EQ(marked.pixel(middle) == plain.pixel(middle), !inside) << "k = " << k;
    }
    // Outside the bars nothing changed.
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            changed += marked.pixel(x, y) != plain.pixel(x, y) ? 1 : 0;
    int barPixels = 0;
    for (const QRect& rect : image_->Overlay())
        barPixels += rect.width() * rect.height();
    EXPECT_EQ(image_->Overlay().size(), 3);
    EXPECT_EQ(changed, barPixels);

    Type(auswertung, "edVon", "");
    Type(auswertung, "edBis", "");
    EXPECT_EQ(Screen(), plain) << "interval cleared";
    Type(auswertung, "edVon", "0");
    Type(auswertung, "edBis", "10");
    EXPECT_EQ(image_->Overlay().size(), 11);
    auswertung->close();
    EXPECT_EQ(Screen(), plain) << "window closed";
    EvaluationEntry()->trigger();
    EXPECT_EQ(image_->Overlay().size(), 11) << "the interval is kept for the next opening";

    // A new chart moves the highlight onto its own bars; an interval beyond its n goes.
    Draw("5", "0,5");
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
         QStringLiteral(
             "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.")},
        {"alpha as text", "edAlpha", "fünf", "lbAlphaFehler",
         QStringLiteral(
             "α muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,05). Es gilt weiter α = 0,05.")},
    };
    const QString left = Text(auswertung, "lbLinks");
    for (const Case& c : cases) {
        Type(auswertung, "edVon", "1");
        Type(auswertung, "edBis", "3");
        Type(auswertung, "edAlpha", "0,05");
        Type(auswertung, c.field, c.text);
        auto* label = Get<QLabel>(auswertung, c.messageLabel);
        EXPECT_FALSE(label->isHidden()) << c.name;
        EXPECT_EQ(label->text(), c.message) << c.name;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << c.name;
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
    EXPECT_EQ(Text(auswertung, "lbLinks"), QStringLiteral("{0}, P = 0,1074"));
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
    EXPECT_EQ(first->objectName(), QStringLiteral("cbStellen"));
    for (int i = 0; i < 20; ++i) {
        reached.insert(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached, (std::set<QString>{"cbStellen", "tbWerte", "btKopieren", "edVon", "edBis", "tbSigma",
                                          "edAlpha", "btSchliessen"}));

    Get<QLineEdit>(auswertung, "edVon")->setFocus();
    QTest::keyClick(Get<QLineEdit>(auswertung, "edVon"), Qt::Key_Escape);
    EXPECT_FALSE(auswertung->isVisible());

    EvaluationEntry()->trigger();
    Get<QTableView>(auswertung, "tbWerte")->setFocus();
    QTest::keyClick(Get<QTableView>(auswertung, "tbWerte"), Qt::Key_Escape);
    EXPECT_FALSE(auswertung->isVisible()) << "also from the table";
}

// While the window is open the main window keeps its keys: Enter draws, and the
// evaluation follows.
TEST_F(AuswertungTest, MainWindowKeepsItsKeys) {
    Draw("10", "0,2");
    TAuswertung* auswertung = Open();
    ASSERT_NE(auswertung, nullptr);
    QApplication::setActiveWindow(window_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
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
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 49, 200)), QString()) << "before the first chart";
    Draw("25", "0,3");
    const QString seven = QStringLiteral("k = 7: P(X = 7) = 0,1712 · P(X ≤ 7) = 0,5118");
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 20, 200)), seven);
    Open();
    EXPECT_EQ(image_->ToolTipAt(QPoint(50 + 7 * 20, 200)), seven);
    EXPECT_TRUE(window_->testAttribute(Qt::WA_AlwaysShowToolTips)) << "shown while the evaluation is active";
}
