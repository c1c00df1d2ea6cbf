// The windows "Hypothesentest" (F7) and "Umkehraufgaben" (F8) with the main window they
// belong to: opening them, their answers following the fields, the messages beside a field
// that keep its last good value, the separator in force, and what a screen reader hears.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "forms/mHypothesentest.h"
#include "forms/mStabplot.h"
#include "forms/mUmkehraufgaben.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "tests/forms/shownmainwindow.h"
#include "widgets/canvasview.h"

namespace {

class QuestionsTest : public ::testing::Test {
protected:
    void SetUp() override { window_ = ShowMainWindow(); }
    void TearDown() override { SetDecimalSeparator('.'); }

    template <class T>
    static T* Get(QWidget* form, const char* name) {
        T* control = form->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QString Text(QWidget* form, const char* label) { return Get<QLabel>(form, label)->text(); }
    // As a paste replaces the field's text: one edit, after which the user leaves the field.
    static void Type(QWidget* form, const char* field, const char* text) {
        auto* edit = Get<QLineEdit>(form, field);
        edit->selectAll();
        if (*text == '\0')
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            edit->insert(QString::fromUtf8(text));
        emit edit->editingFinished();
    }
    // Typed a key at a time into the emptied field, which keeps the focus.
    static void TypeKeys(QWidget* form, const char* field, const char* text) {
        auto* edit = Get<QLineEdit>(form, field);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    }
    THypothesentest* OpenTest() {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(window_.get(), Qt::Key_F7);
        THypothesentest* test = window_->Hypothesentest();
        EXPECT_NE(test, nullptr);
        if (test != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(test));
        }
        return test;
    }

    std::unique_ptr<TStabplot> window_;
};

}  // namespace

// F7 before any chart opens the window at its presets; once open, F7 raises the same one.
// Opened after a chart, it starts from the chart's n and p.
TEST_F(QuestionsTest, TestWindowOpensByF7AndTakesTheChartsNAndP) {
    window_->findChild<TEdit*>("edN")->setText(QStringLiteral("20"));
    window_->findChild<TEdit*>("edP")->setText(QStringLiteral("0,5"));
    window_->findChild<TBitBtn*>("BitBtn1")->click();
    THypothesentest* test = OpenTest();
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->windowTitle(), QStringLiteral("Hypothesentest"));
    EXPECT_EQ(test->parentWidget(), window_.get());
    EXPECT_EQ(test->N(), 20);
    EXPECT_EQ(Text(test, "lbHypothesen"), QStringLiteral("H0: p = 0,5 gegen H1: p < 0,5"));
    EXPECT_EQ(Text(test, "lbRegel"),
              QStringLiteral(
                  "Ablehnungsbereich {0; …; 5}: Wenn höchstens 5 Treffer eintreten, wird H0 abgelehnt."));
    EXPECT_EQ(Text(test, "lbAnnahme"), QStringLiteral("Annahmebereich {6; …; 20}"));
    EXPECT_EQ(Text(test, "lbAlphaTatsaechlich"),
              QStringLiteral("Fehler 1. Art: α = P(X ≤ 5) = 0,0207 (Signifikanzniveau 0,05)"));
    // p₁ = 0,4 preset: β = P(X ≥ 6) under B(20; 0,4).
    EXPECT_EQ(Text(test, "lbBeta"),
              QStringLiteral("Fehler 2. Art für p₁ = 0,4: β = P(X ≥ 6) = 0,8744; Güte 1 − β = 0,1256"));

    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_F7);
    EXPECT_EQ(window_->Hypothesentest(), test);
    EXPECT_EQ(window_->findChildren<THypothesentest*>().size(), 1);
    QTest::keyClick(test, Qt::Key_Escape);
    EXPECT_FALSE(test->isVisible());
}

// Open or hidden, the test follows each chart drawn: n and p₀ are the chart's, as if typed.
TEST_F(QuestionsTest, TestWindowFollowsTheChart) {
    THypothesentest* test = OpenTest();
    ASSERT_NE(test, nullptr);
    Type(test, "edN", "200");
    for (const bool shown : {true, false}) {
        test->setVisible(shown);
        window_->findChild<TEdit*>("edN")->setText(shown ? QStringLiteral("80") : QStringLiteral("30"));
        window_->findChild<TEdit*>("edP")->setText(shown ? QStringLiteral("0,48") : QStringLiteral("0,25"));
        window_->findChild<TBitBtn*>("BitBtn1")->click();
        EXPECT_EQ(test->N(), shown ? 80 : 30);
        EXPECT_EQ(Get<QLineEdit>(test, "edP0")->text(),
                  shown ? QStringLiteral("0,48") : QStringLiteral("0,25"));
        EXPECT_EQ(Text(test, "lbHypothesen"), shown ? QStringLiteral("H0: p = 0,48 gegen H1: p < 0,48")
                                                    : QStringLiteral("H0: p = 0,25 gegen H1: p < 0,25"));
    }
    // What the chart set is kept: a refused n falls back to it.
    Type(test, "edN", "1001");
    EXPECT_EQ(test->N(), 30);
}

// Each field: a good value takes effect at once; a bad one gets a message beside the field
// and in its description, and the last good value stays in effect.
TEST_F(QuestionsTest, TestWindowFieldsKeepTheLastGoodValue) {
    THypothesentest* test = OpenTest();
    ASSERT_NE(test, nullptr);
    Type(test, "edN", "50");
    Type(test, "edP0", "0,3");
    Get<QComboBox>(test, "cbSeite")->setCurrentIndex(1);
    EXPECT_EQ(Text(test, "lbHypothesen"), QStringLiteral("H0: p = 0,3 gegen H1: p > 0,3"));
    const QString rule = Text(test, "lbRegel");
    EXPECT_TRUE(rule.startsWith(QStringLiteral("Ablehnungsbereich {21; …; 50}: Wenn mindestens 21")))
        << rule.toStdString();

    Type(test, "edN", "1001");
    EXPECT_EQ(test->N(), 50);
    auto* message = Get<QLabel>(test, "lbNFehler");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 50."));
    EXPECT_EQ(Get<QLineEdit>(test, "edN")->accessibleDescription(), message->text());
    EXPECT_EQ(Text(test, "lbRegel"), rule) << "the test of the last good n";
    // The message stands under its field, across the field's label and the field, so that it
    // reads in a few lines rather than a word to a line.
    QApplication::processEvents();
    const QRect field = Get<QLineEdit>(test, "edN")->geometry();
    EXPECT_GE(message->y(), field.bottom());
    EXPECT_LE(message->x(), Get<QLabel>(test, "lbN")->x());
    EXPECT_GE(message->geometry().right(), field.right());
    EXPECT_LE(message->height(), 3 * message->fontMetrics().lineSpacing() + 4);

    Type(test, "edP0", "0.3");
    EXPECT_EQ(
        Text(test, "lbP0Fehler"),
        QStringLiteral("Falsches Dezimaltrennzeichen: p₀ wird mit „,“ geschrieben (etwa 0,5). Es gilt weiter "
                       "p₀ = 0,3."));
    Type(test, "edAlpha", "1");
    EXPECT_TRUE(Text(test, "lbAlphaFehler").endsWith(QStringLiteral("Es gilt weiter α = 0,05.")));

    // n up to 1000 is a test of its own.
    Type(test, "edN", "1000");
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(test->N(), 1000);
    Type(test, "edK", "310");
    EXPECT_EQ(Text(test, "lbEntscheidung"),
              QStringLiteral("k = 310 liegt im Annahmebereich: H0 wird nicht abgelehnt."));
    // A field without a message tells a screen reader the results.
    EXPECT_TRUE(Get<QLineEdit>(test, "edK")
                    ->accessibleDescription()
                    .contains(QStringLiteral("H0 wird nicht abgelehnt")));
    Type(test, "edK", "1001");
    EXPECT_EQ(Text(test, "lbKFehler"),
              QStringLiteral("k muss eine ganze Zahl von 0 bis 1000 sein. Es gilt weiter k = 310."));

    // The separator in force: good values are written anew, the refused text stays.
    SetDecimalSeparator('.');
    EXPECT_EQ(Get<QLineEdit>(test, "edP1")->text(), QStringLiteral("0.4"));
    EXPECT_EQ(Get<QLineEdit>(test, "edP0")->text(), QStringLiteral("0.3"));
    EXPECT_FALSE(Get<QLabel>(test, "lbP0Fehler")->isVisible()) << "0.3 now reads";
}

// Typed a key at a time, a refused number falls back to the value left in the field, not to
// the prefix its first keys gave; the results say which kept values they belong to.
TEST_F(QuestionsTest, TestWindowFallsBackToTheValueLeftNotToAPrefix) {
    THypothesentest* test = OpenTest();
    ASSERT_NE(test, nullptr);
    Type(test, "edN", "50");
    auto* kept = Get<QLabel>(test, "lbGeltung");
    EXPECT_FALSE(kept->isVisible());
    TypeKeys(test, "edK", "60");
    EXPECT_EQ(test->K(), std::nullopt);
    EXPECT_EQ(Text(test, "lbKFehler"),
              QStringLiteral("k muss eine ganze Zahl von 0 bis 50 sein. Es ist kein k gewählt."));
    EXPECT_EQ(Text(test, "lbEntscheidung"),
              QStringLiteral("Für die Entscheidung die beobachtete Trefferzahl k eingeben."));
    Type(test, "edK", "30");
    TypeKeys(test, "edK", "60");
    EXPECT_EQ(test->K(), 30);
    EXPECT_TRUE(kept->isVisible());
    EXPECT_EQ(kept->text(), QStringLiteral("Die Ergebnisse gelten für den zuletzt gültigen Wert k = 30."));
    EXPECT_TRUE(Get<QLineEdit>(test, "edP0")->accessibleDescription().startsWith(kept->text()));
    Type(test, "edK", "30");
    for (const char* n : {"1001", "5000"}) {
        TypeKeys(test, "edN", n);
        EXPECT_EQ(test->N(), 50) << n;
        EXPECT_EQ(kept->text(), QStringLiteral("Die Ergebnisse gelten für den zuletzt gültigen Wert n = 50."))
            << n;
    }
    TypeKeys(test, "edN", "80");
    EXPECT_FALSE(kept->isVisible());
}

// The charts draw on the program's canvas; the rejection region's bars are in their own
// colour.
TEST_F(QuestionsTest, TestWindowChartsShowTheRegionAndTheCurve) {
    THypothesentest* test = OpenTest();
    ASSERT_NE(test, nullptr);
    test->resize(1000, 640);
    Type(test, "edN", "30");
    auto* chart = Get<TCanvasView>(test, "cvVerteilung");
    const QImage picture = chart->grab().toImage();
    int region = 0;
    int accepted = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            region += pixel == qRgb(0x1f, 0x4e, 0x9c);
            accepted += pixel == qRgb(0x50, 0x50, 0x50);
        }
    EXPECT_GT(region, 20);
    EXPECT_GT(accepted, 100);
    const QImage curve = Get<TCanvasView>(test, "cvKurve")->grab().toImage();
    int black = 0;
    for (int y = 0; y < curve.height(); ++y)
        for (int x = 0; x < curve.width(); ++x)
            black += curve.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(black, 200);
    EXPECT_EQ(chart->accessibleDescription(), Text(test, "lbRegel"));
}

// F8 opens the inverse questions; their presets are the papers' questions, each answer with
// its neighbour, and a bad field keeps its last good value.
TEST_F(QuestionsTest, InverseWindowAnswersWithTheirNeighbours) {
    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_F8);
    TUmkehraufgaben* inverse = window_->Umkehraufgaben();
    ASSERT_NE(inverse, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(inverse));
    EXPECT_EQ(inverse->windowTitle(), QStringLiteral("Umkehraufgaben"));
    EXPECT_EQ(
        Text(inverse, "lbNAntwort"),
        QStringLiteral(
            "Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 22; P(X ≥ 1) = 0,9015, bei n = 21: P(X ≥ 1) = 0,8906"));
    EXPECT_EQ(Text(inverse, "lbPAntwort"),
              QStringLiteral(
                  "P(X ≥ 1) ≥ 0,9 ab p = 0,2057 (auf 4 Dezimalen aufgerundet, damit die Bedingung sicher "
                  "erfüllt ist); P(X ≥ 1) = 0,9000, bei p = 0,2056: P(X ≥ 1) = 0,8999"));
    EXPECT_EQ(
        Text(inverse, "lbKAntwort"),
        QStringLiteral("Kleinstes k mit P(X ≤ k) ≥ 0,9: k = 13; P(X ≤ 13) = 0,9423, P(X ≤ 12) = 0,8684"));
    EXPECT_EQ(inverse->ChartQuestion(), TUmkehraufgaben::TQuestion::kN);

    Type(inverse, "edKQ", "0,95");
    EXPECT_EQ(inverse->ChartQuestion(), TUmkehraufgaben::TQuestion::kK);
    EXPECT_TRUE(Text(inverse, "lbKAntwort").contains(QStringLiteral("k = 14")))
        << Text(inverse, "lbKAntwort").toStdString();
    Type(inverse, "edKQ", "1,5");
    EXPECT_EQ(
        Text(inverse, "lbKQFehler"),
        QStringLiteral(
            "q muss eine Zahl größer als 0 und kleiner als 1 sein (etwa 0,9). Es gilt weiter q = 0,95."));
    EXPECT_TRUE(Text(inverse, "lbKAntwort").contains(QStringLiteral("k = 14")));
    EXPECT_EQ(Get<QLineEdit>(inverse, "edKQ")->accessibleDescription(), Text(inverse, "lbKQFehler"));
    EXPECT_EQ(Get<QLineEdit>(inverse, "edKN")->accessibleDescription(), Text(inverse, "lbKAntwort"));

    // Key by key, n of the p question falls back to the n left, and the answer says so.
    TypeKeys(inverse, "edPN", "2000");
    EXPECT_EQ(Text(inverse, "lbPNFehler"),
              QStringLiteral("n muss eine ganze Zahl von 1 bis 1000 sein. Es gilt weiter n = 10."));
    EXPECT_TRUE(
        Text(inverse, "lbPAntwort")
            .startsWith(QStringLiteral(
                "Die Ergebnisse gelten für den zuletzt gültigen Wert n = 10.\nP(X ≥ 1) ≥ 0,9 ab p = 0,2057")))
        << Text(inverse, "lbPAntwort").toStdString();
    Type(inverse, "edPN", "10");

    // The fields' access keys: a letter the questions share goes from field to field.
    QApplication::setActiveWindow(inverse);
    for (const auto& [key, fields] : {std::pair{Qt::Key_Q, std::vector<const char*>{"edNQ", "edPQ", "edKQ"}},
                                      std::pair{Qt::Key_P, std::vector<const char*>{"edNP", "edKP"}},
                                      std::pair{Qt::Key_K, std::vector<const char*>{"edNK", "edPK"}},
                                      std::pair{Qt::Key_N, std::vector<const char*>{"edPN", "edKN"}}}) {
        for (const char* field : fields) {
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : inverse,
                            key, Qt::AltModifier);
            EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>(inverse, field)) << field;
        }
    }

    Get<QComboBox>(inverse, "cbPStellen")->setCurrentIndex(1);
    EXPECT_TRUE(
        Text(inverse, "lbPAntwort").startsWith(QStringLiteral("P(X ≥ 1) ≥ 0,9 ab p = 0,21 (auf 2 Dezimalen")))
        << Text(inverse, "lbPAntwort").toStdString();
    Type(inverse, "edNP", "0,001");
    EXPECT_EQ(Text(inverse, "lbNAntwort"), QStringLiteral("Kein n bis 1000 erfüllt P(X ≥ 1) ≥ 0,9."));
}
