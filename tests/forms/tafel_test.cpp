// The window "Tafelansicht" with the main window it belongs to: opening it by F11, following
// the chart, the sliders and the keyboard, carrying the values over, the views and their
// descriptions, full screen, and the picture at the screen's pixel ratio (QT_SCALE_FACTOR;
// ctest runs these cases at 1, 1.5 and 2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "forms/mAuswertung.h"
#include "forms/mHypothesentest.h"
#include "forms/mStabplot.h"
#include "forms/mTafel.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "tests/forms/shownmainwindow.h"
#include "tests/support/pdftools.h"
#include "widgets/boardpicture.h"
#include "widgets/chartmenu.h"

namespace {

// Each test starts from a main window shown as at program start, which leaves the comma in force
// as decimal separator; TearDown puts the point back so that later tests in the same process start
// from the point again.
class TafelTest : public ::testing::Test {
protected:
    void SetUp() override { window_ = ShowMainWindow(); }
    void TearDown() override { SetDecimalSeparator('.'); }

    // Types n and p as text into the main window's fields, so p must be written with the comma in
    // force, and then presses "Zeichne" (BitBtn1). Most tests need a drawn chart before F11 opens
    // anything.
    void Draw(const char* n, const char* p) {
        window_->findChild<TEdit*>("edN")->setText(QString::fromUtf8(n));
        window_->findChild<TEdit*>("edP")->setText(QString::fromUtf8(p));
        window_->findChild<TBitBtn*>("BitBtn1")->click();
    }
    // The main window is made active before F11 because the key press is sent to it; afterwards
    // the Tafelansicht is awaited and made active so later key clicks reach it. It returns null,
    // with a failed expectation, when F11 opened nothing. Later tests call it again on an open
    // window and expect it to take up the current test window and chart.
    TTafelansicht* Open() {
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(window_.get(), Qt::Key_F11);
        TTafelansicht* tafel = window_->Tafelansicht();
        EXPECT_NE(tafel, nullptr);
        if (tafel != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tafel));
            QApplication::setActiveWindow(tafel);
        }
        return tafel;
    }
    // Looks a child up by type and object name and records a failure naming it when none is found,
    // in which case it returns null.
    template <class T>
    static T* Get(QWidget* window, const char* name) {
        T* control = window->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Owns the main window for one test; the Tafelansicht is reached through
    // window_->Tafelansicht() and is not held here.
    std::unique_ptr<TStabplot> window_;
};

// Counts exact matches of one colour over every pixel of the image. It works on device pixels, so
// the count grows with the square of the pixel ratio.
int CountPixels(const QImage& image, QRgb color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    return count;
}

TEST_F(TafelTest, F11OpensItOnceAChartIsDrawnAndItFollowsEveryNewChart) {
    QTest::keyClick(window_.get(), Qt::Key_F11);
    EXPECT_EQ(window_->Tafelansicht(), nullptr) << "nothing to show before the first chart";

    // Written with the comma, matching the separator ShowMainWindow sets.
    Draw("10", "0,5");
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    EXPECT_EQ(tafel->windowTitle(), QStringLiteral("Tafelansicht: B(10; 0,5)"));
    auto* picture = Get<TBoardPicture>(tafel, "pbTafel");
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Stabdiagramm der Binomialverteilung B(10; 0,5)"));

    Draw("20", "0,123");
    ASSERT_TRUE(tafel->Shown());
    EXPECT_EQ(tafel->Shown()->n, 20);
    EXPECT_EQ(Get<QSlider>(tafel, "slN")->value(), 20);
    // The p slider works in hundredths: 0,123 lands on position 12.
    EXPECT_EQ(Get<QSlider>(tafel, "slP")->value(), 12);
    // p exactly as typed until a slider moves.
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Stabdiagramm der Binomialverteilung B(20; 0,123)"));
}

TEST_F(TafelTest, SlidersRedrawByKeyboardAndLeaveTheMainWindowUntilCarriedOver) {
    Draw("20", "0,3");
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    auto* slN = Get<QSlider>(tafel, "slN");
    auto* slP = Get<QSlider>(tafel, "slP");
    auto* picture = Get<TBoardPicture>(tafel, "pbTafel");

    slN->setFocus();
    // Each Right press moves n up by one step, so 20 becomes 22.
    QTest::keyClick(slN, Qt::Key_Right);
    QTest::keyClick(slN, Qt::Key_Right);
    EXPECT_EQ(tafel->Shown()->n, 22);
    EXPECT_EQ(Get<QLabel>(tafel, "lbNWert")->text(), QStringLiteral("n = 22"));

    Get<QComboBox>(tafel, "cbSchritt")->setCurrentIndex(1);  // 0,05
    slP->setFocus();
    // With the step 0,05 one Up press moves p from 0,3 to 0,35.
    QTest::keyClick(slP, Qt::Key_Up);
    EXPECT_EQ(tafel->PText(), QStringLiteral("0,35"));
    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Stabdiagramm der Binomialverteilung B(22; 0,35)"));

    // On the picture the arrows move the sliders too.
    picture->setFocus();
    // Left and Down on the picture each undo one step: n goes from 22 to 21 and p from 0,35 to
    // 0,3, written without a trailing zero.
    QTest::keyClick(picture, Qt::Key_Left);
    QTest::keyClick(picture, Qt::Key_Down);
    EXPECT_EQ(tafel->NText(), QStringLiteral("21"));
    EXPECT_EQ(tafel->PText(), QStringLiteral("0,3"));
    EXPECT_EQ(slN->minimum(), 3);
    EXPECT_EQ(slN->maximum(), 100);

    // The main window's fields and chart stay.
    EXPECT_EQ(window_->findChild<TEdit*>("edN")->text(), QStringLiteral("20"));
    // Slider changes stay in the Tafelansicht: the main window still has n = 20 until the values
    // are carried over.
    EXPECT_EQ(window_->N(), 20);

    // Carrying over writes n and p into the main window's fields and draws there, so N() becomes
    // 21.
    Get<TBitBtn>(tafel, "btUebernehmen")->click();
    EXPECT_EQ(window_->findChild<TEdit*>("edN")->text(), QStringLiteral("21"));
    EXPECT_EQ(window_->findChild<TEdit*>("edP")->text(), QStringLiteral("0,3"));
    EXPECT_EQ(window_->N(), 21) << "drawn in the main window";
}

TEST_F(TafelTest, ViewsOverlaysAndThePanelReachTheScreenReader) {
    Draw("100", "0,4");
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    auto* picture = Get<TBoardPicture>(tafel, "pbTafel");
    // Index 1 of cbAnsicht is the histogram, which the accessible name then names.
    Get<QComboBox>(tafel, "cbAnsicht")->setCurrentIndex(1);
    Get<QCheckBox>(tafel, "chNormal")->setChecked(true);
    auto* von = Get<QLineEdit>(tafel, "edVon");
    auto* bis = Get<QLineEdit>(tafel, "edBis");
    QTest::keyClicks(von, QStringLiteral("35"));
    QTest::keyClicks(bis, QStringLiteral("45"));
    QTest::keyClicks(Get<QLineEdit>(tafel, "edN2"), QStringLiteral("100"));
    QTest::keyClicks(Get<QLineEdit>(tafel, "edP2"), QStringLiteral("0,5"));

    EXPECT_EQ(picture->accessibleName(), QStringLiteral("Histogramm der Binomialverteilung B(100; 0,4)"));
    const QString description = picture->accessibleDescription();
    EXPECT_TRUE(description.contains(QStringLiteral("Dichte der Normalverteilung")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Zum Vergleich B(100; 0,5)")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("Markiert P(35 ≤ X ≤ 45) = 0,7386")))
        << description.toStdString();
    auto* panel = Get<QLabel>(tafel, "lbNaeherung");
    EXPECT_TRUE(panel->isVisible());
    // The exact probability of 35 to 45 under B(100; 0,4) and both normal approximations, each to
    // four places with the comma.
    EXPECT_EQ(panel->text(), QStringLiteral("P(35 ≤ X ≤ 45) = 0,7386 (exakt)\n"
                                            "Normalnäherung mit Stetigkeitskorrektur: 0,7384\n"
                                            "Normalnäherung ohne Stetigkeitskorrektur: 0,6926"));
    // Exactly one further chart is drawn: the comparison B(100; 0,5).
    ASSERT_EQ(picture->View().further.size(), 1u);

    // A refused comparison says why and draws without it.
    QTest::keyClick(Get<QLineEdit>(tafel, "edN2"), Qt::Key_0);  // 1000
    EXPECT_TRUE(Get<QLabel>(tafel, "lbFehler")->isVisible());
    EXPECT_TRUE(picture->View().further.empty());

    // The fixed value axis keeps its top while n changes.
    Get<QCheckBox>(tafel, "chWertachse")->setChecked(true);
    // Checking chWertachse fixes the value axis's top; moving slN to 50 must leave that top
    // unchanged.
    ASSERT_TRUE(picture->View().valueAxisTop);
    const double top = *picture->View().valueAxisTop;
    Get<QSlider>(tafel, "slN")->setValue(50);
    ASSERT_TRUE(picture->View().valueAxisTop);
    EXPECT_DOUBLE_EQ(*picture->View().valueAxisTop, top);
}

// The worksheet of the picture area's menu draws its chart in the view the open window
// shows, and the main window's Stabdiagramm once the window is closed. pdftotext may join
// the words of a short text; the test reads it without blanks.
TEST_F(TafelTest, TheWorksheetTakesTheViewWhileTheWindowIsOpen) {
    // Each call of worksheetText saves a fresh numbered PDF through the chart menu and returns its
    // text with the blanks removed, so the checked strings below are written without blanks too.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Draw("20", "0,3");
    TChartMenu* menu = nullptr;
    // The chart menu is looked up among imBild's direct children by type; if several matched, the
    // last one would be used.
    for (QObject* child : window_->findChild<QWidget*>("imBild")->children())
        if (auto* found = dynamic_cast<TChartMenu*>(child))
            menu = found;
    ASSERT_NE(menu, nullptr);
    int saved = 0;
    const auto worksheetText = [&] {
        const QString pdf = folder.filePath(QStringLiteral("blatt%1.pdf").arg(++saved));
        menu->SaveWorksheetAs(pdf, false);
        return PdfText(pdf).remove(u' ');
    };

    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    auto* view = Get<QComboBox>(tafel, "cbAnsicht");
    // The view combo's items carry the TBoardKind as int data, so the item is chosen by kind
    // rather than by position.
    view->setCurrentIndex(view->findData(static_cast<int>(TBoardKind::Verteilungsfunktion)));
    QString text = worksheetText();
    EXPECT_TRUE(text.contains(QStringLiteral("F(k)"))) << text.toStdString();
    // The worksheet's table is kept whichever view its chart takes, so 0,6080 appears in every
    // save, including after the window is closed.
    EXPECT_TRUE(text.contains(QStringLiteral("0,6080"))) << "the table stays";

    view->setCurrentIndex(view->findData(static_cast<int>(TBoardKind::Histogramm)));
    Get<QCheckBox>(tafel, "chNormal")->setChecked(true);
    QTest::keyClicks(Get<QLineEdit>(tafel, "edN2"), QStringLiteral("20"));
    QTest::keyClicks(Get<QLineEdit>(tafel, "edP2"), QStringLiteral("0,5"));
    text = worksheetText();
    for (const char* part : {"P(X=k)", "Näherung:σ≤3", "B(20;0,5)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains(QStringLiteral("F(k)")));

    // Once closed, the window no longer lends its view: no distribution function, no normal note
    // and no comparison appear.
    tafel->close();
    text = worksheetText();
    for (const char* part : {"F(k)", "Näherung:σ≤3", "B(20;0,5)"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(text.contains(QStringLiteral("0,6080")));
}

// Opened while the test window shows a test of the very chart, the window marks its
// rejection region: a one-sided one in the fields as an interval, both parts of a two-sided
// one as they are until the fields are edited. A test of another n, or a test window closed,
// leaves the mark to the evaluation's interval.
TEST_F(TafelTest, MarksTheRejectionRegionOfATestOfTheChart) {
    using Ranges = std::vector<std::pair<int, int>>;
    // Turns the picture's marked ranges into pairs so they can be compared with a literal list.
    const auto marked = [](TTafelansicht* tafel) {
        Ranges ranges;
        for (const TRange& r : tafel->View().marked)
            ranges.emplace_back(r.from, r.to);
        return ranges;
    };
    Draw("20", "0,5");
    QApplication::setActiveWindow(window_.get());
    // F7 opens the test window for the drawn chart, B(20; 0,5); its setting is left-sided at 0,05,
    // giving the region 0 to 5.
    QTest::keyClick(window_.get(), Qt::Key_F7);
    THypothesentest* test = window_->Hypothesentest();
    ASSERT_NE(test, nullptr);
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    auto* von = Get<QLineEdit>(tafel, "edVon");
    auto* bis = Get<QLineEdit>(tafel, "edBis");
    EXPECT_EQ(marked(tafel), (Ranges{{0, 5}})) << "left-sided at 0,05";
    EXPECT_EQ(von->text(), QStringLiteral("0"));
    EXPECT_EQ(bis->text(), QStringLiteral("5"));

    // Index 2 of cbSeite is two-sided; calling Open again makes the window take up the changed
    // test, and the fields empty because two parts do not fit one interval.
    Get<QComboBox>(test, "cbSeite")->setCurrentIndex(2);
    Open();
    EXPECT_EQ(marked(tafel), (Ranges{{0, 5}, {15, 20}})) << "two-sided, α/2 on each side";
    EXPECT_TRUE(von->text().isEmpty());
    EXPECT_TRUE(bis->text().isEmpty());
    // The panel names both parts and their total, 21700/2²⁰ on each side, and the note
    // about σ ≤ 3 once.
    auto* panel = Get<QLabel>(tafel, "lbNaeherung");
    EXPECT_TRUE(panel->isVisible());
    const QStringList lines = panel->text().split(u'\n');
    ASSERT_EQ(lines.size(), 6) << panel->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("P(X ≤ 5) = 0,0207 (exakt), genähert")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("P(X ≥ 15) = 0,0207 (exakt), genähert")))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("P(X ≤ 5) + P(X ≥ 15) = 0,0414 (exakt)"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Normalnäherung mit Stetigkeitskorrektur: ")));
    EXPECT_TRUE(lines[5].contains(QStringLiteral("σ > 3")));
    // The screen reader gets the same six lines joined by blanks.
    EXPECT_EQ(panel->accessibleDescription(), lines.join(u' '));
    bis->setFocus();
    // Typing 8 into the empty "bis" field and then 3 into "von" turns the mark into the single
    // interval 3 to 8.
    QTest::keyClicks(bis, "8");
    QTest::keyClicks(von, "3");
    EXPECT_EQ(marked(tafel), (Ranges{{3, 8}})) << "the fields take over";

    QApplication::setActiveWindow(window_.get());
    QTest::keyClick(window_.get(), Qt::Key_F9);
    TAuswertung* auswertung = window_->Auswertung();
    ASSERT_NE(auswertung, nullptr);
    // setText alone does not emit textEdited, so the signal is emitted by hand for the evaluation
    // window to take the interval 9 to 11.
    auswertung->findChild<QLineEdit*>("edVon")->setText(QStringLiteral("9"));
    auswertung->findChild<QLineEdit*>("edBis")->setText(QStringLiteral("11"));
    Q_EMIT auswertung->findChild<QLineEdit*>("edBis")->textEdited(QStringLiteral("11"));
    ASSERT_TRUE(auswertung->Interval().has_value());
    // After redrawing with n = 21 the test's region is marked again instead of the fields' 3 to 8:
    // the upper part becomes 16 to 21, that is 21 − 5 up to 21.
    Draw("21", "0,5");
    Open();
    EXPECT_EQ(marked(tafel), (Ranges{{0, 5}, {16, 21}})) << "the test follows the chart to n = 21";
    Draw("20", "0,5");
    // With the test window hidden and the chart back at n = 20, the evaluation's interval 9 to 11
    // is marked instead.
    test->hide();
    Open();
    EXPECT_EQ(marked(tafel), (Ranges{{9, 11}})) << "the test window is closed";
}

TEST_F(TafelTest, F11SwitchesFullScreenAndEscapeLeavesIt) {
    Draw("10", "0,5");
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    auto* picture = Get<TBoardPicture>(tafel, "pbTafel");
    // In the Tafelansicht F11 switches to full screen, where the picture alone fills the window
    // and keeps the keyboard focus, so Right still moves n from 10 to 11.
    QTest::keyClick(tafel, Qt::Key_F11);
    EXPECT_TRUE(tafel->isFullScreen());
    QApplication::processEvents();
    // The picture alone, edge to edge, and the keys still reach it.
    EXPECT_EQ(picture->size(), tafel->size());
    EXPECT_FALSE(Get<QSlider>(tafel, "slN")->isVisible());
    EXPECT_TRUE(picture->hasFocus());
    QTest::keyClick(picture, Qt::Key_Right);
    EXPECT_EQ(tafel->Shown()->n, 11);
    // The panel of a marked interval is as large as the figure's labels, and off the
    // screen's edge; out of full screen it is the window's text again.
    auto* panel = Get<QLabel>(tafel, "lbNaeherung");
    // The pixel size of the window's normal label font, used to check that the panel returns to it
    // after full screen.
    const int windowText = Get<QLabel>(tafel, "lbAnsicht")->fontInfo().pixelSize();
    for (const auto& [name, text] : {std::pair{"edVon", "3"}, std::pair{"edBis", "6"}}) {
        auto* field = Get<QLineEdit>(tafel, name);
        field->setText(QString::fromUtf8(text));
        // As above, setText does not emit textEdited, so the signal is emitted by hand to mark 3
        // to 6.
        emit field->textEdited(field->text());
    }
    QApplication::processEvents();
    ASSERT_TRUE(panel->isVisible());
    // The panel's font must be within 10% of the figure's label size, and its margin at least a
    // third of that font size.
    const double labels =
        BoardLayout(*tafel->Shown(), picture->View(), picture->width(), picture->height()).labelPixels;
    EXPECT_NEAR(panel->fontInfo().pixelSize(), labels, 0.1 * labels);
    EXPECT_GE(panel->margin(), panel->fontInfo().pixelSize() / 3);
    // The first Escape only leaves full screen and restores the panel's font and zero margin; the
    // second one closes the window.
    QTest::keyClick(tafel, Qt::Key_Escape);
    EXPECT_FALSE(tafel->isFullScreen());
    EXPECT_EQ(panel->fontInfo().pixelSize(), windowText);
    EXPECT_EQ(panel->margin(), 0);
    EXPECT_EQ(panel->fontInfo().pixelSize(), windowText);
    EXPECT_EQ(panel->margin(), 0);
    EXPECT_TRUE(Get<QSlider>(tafel, "slN")->isVisible());
    EXPECT_TRUE(tafel->isVisible());
    QTest::keyClick(tafel, Qt::Key_Escape);
    EXPECT_FALSE(tafel->isVisible());
}

TEST_F(TafelTest, ThePictureIsDrawnAtTheScreensPixelRatio) {
    Draw("10", "0,5");
    TTafelansicht* tafel = Open();
    ASSERT_NE(tafel, nullptr);
    // Sized large enough that the red bars clearly exceed the bound checked below.
    tafel->resize(1200, 800);
    auto* picture = Get<TBoardPicture>(tafel, "pbTafel");
    QApplication::processEvents();
    const qreal ratio = picture->devicePixelRatioF();
    if (const QByteArray factor = qgetenv("QT_SCALE_FACTOR"); !factor.isEmpty()) {
        EXPECT_DOUBLE_EQ(ratio, factor.toDouble());
    }
    const QImage image = picture->grab().toImage();
    EXPECT_EQ(image.width(), qRound(picture->width() * ratio));
    // The main window's red bars, in device pixels: more of them at a higher ratio.
    const int red = CountPixels(image, qRgb(255, 0, 0));
    // Dividing by the square of the ratio gives a count in logical pixels: at ratio 2 each logical
    // pixel covers 4 device pixels, so the bound of 2000 holds alike at 1, 1,5 and 2.
    const double logicalRed = red / (ratio * ratio);
    EXPECT_GT(logicalRed, 2000) << "ratio " << ratio;
    // Index 1 of cbFarben is the high-contrast colouring, which uses no pure red.
    Get<QComboBox>(tafel, "cbFarben")->setCurrentIndex(1);
    EXPECT_EQ(CountPixels(picture->grab().toImage(), qRgb(255, 0, 0)), 0) << "no pure red in high contrast";
}

}  // namespace
