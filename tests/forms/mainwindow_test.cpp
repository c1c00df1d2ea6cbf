// The main window as the user meets it: its layout at start, the keyboard, the dialogs it
// opens and how it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "forms/mAuswertung.h"
#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "tests/forms/modalrecorder.h"
#include "tests/forms/shownmainwindow.h"

namespace {

// Fixture for the main-window tests. Each test gets a freshly shown window from ShowMainWindow and
// stops at once unless that window is active, because the keyboard tests need their keys to land
// in it.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = ShowMainWindow();
        ASSERT_TRUE(window_->isActiveWindow());
    }

    // Finds a child control by object name. If the name is missing, this records a non-fatal
    // failure that carries the name and returns null.
    template <class T>
    T* Get(const char* name) {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QWidget* Focused() { return QApplication::focusWidget(); }
    // A key typed where the focus is (the window, while no control has it).
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // When no widget has the focus, the key goes to the window itself, so window-level keys
        // still receive it.
        QWidget* target = Focused() != nullptr ? Focused() : window_.get();
        QTest::keyClick(target, key, modifiers);
    }
    // The picture area has no bitmap until the first chart is drawn, so a null bitmap means
    // nothing has been drawn yet.
    bool ChartDrawn() { return Get<TImage>("imBild")->Bitmap() != nullptr; }

    std::unique_ptr<TStabplot> window_;
};

TEST_F(MainWindow, StartsWithThePresetsAndTheFocusInN) {
    EXPECT_EQ(window_->windowTitle(), "Stabdiagramme für Binomialverteilungen");
    EXPECT_EQ(Get<TEdit>("edN")->text(), "10");
    EXPECT_EQ(Get<TEdit>("edP")->text(), "0,5");
    EXPECT_EQ(Focused(), Get<TEdit>("edN"));
    EXPECT_EQ(Get<TEdit>("edN")->selectedText(), "10");
    EXPECT_FALSE(ChartDrawn());
    // N and P stay zero until a draw, because the preset texts in the fields are read only when
    // the draw command runs.
    EXPECT_EQ(window_->N(), 0);
    EXPECT_TRUE(window_->P().IsZero());
    // Typing at once replaces the selected "10".
    QTest::keyClicks(Get<TEdit>("edN"), "25");
    EXPECT_EQ(Get<TEdit>("edN")->text(), "25");
}

TEST_F(MainWindow, LaysOutTheControlsAsDesigned) {
    struct Place {
        const char* name;
        QRect geometry;
    };
    // Geometries are x, y, width and height in the window's client coordinates. The picture area's
    // 593 by 377 is also the bitmap size that the draw tests expect.
    for (const Place& c : {Place{"edN", {56, 32, 65, 26}},
                           {"edP", {56, 76, 65, 26}},
                           {"BitBtn1", {15, 136, 129, 35}},
                           {"btEnde", {15, 352, 129, 35}},
                           {"btAbout", {15, 304, 129, 35}},
                           {"imBild", {152, 8, 593, 377}}}) {
        EXPECT_EQ(Get<QWidget>(c.name)->geometry(), c.geometry) << c.name;
    }
    for (const char* name : {"lbN", "lbP"}) {
        // The third letter of the name picks the row: "lbN" sits at y = 33 beside edN, and "lbP"
        // at y = 80 beside edP.
        EXPECT_EQ(Get<TLabel>(name)->pos(), QPoint(15, name[2] == 'N' ? 33 : 80)) << name;
        EXPECT_EQ(Get<TLabel>(name)->font().family(), "Arial");
        EXPECT_TRUE(Get<TLabel>(name)->font().bold());
    }
    EXPECT_EQ(Get<TBitBtn>("BitBtn1")->text(), "Zeichne");
    EXPECT_TRUE(Get<TBitBtn>("BitBtn1")->isDefault());
    EXPECT_EQ(Get<TBitBtn>("btEnde")->text(), "&Schließen");
    EXPECT_EQ(Get<TBitBtn>("btAbout")->text(), "Info");
    EXPECT_EQ(Get<TBitBtn>("BitBtn1")->font().pixelSize(), 16);
    EXPECT_FALSE(window_->windowIcon().isNull());
}

// The picture area comes last, after the designed order of the fields and buttons.
TEST_F(MainWindow, TabCyclesThroughTheControlsAndSelectsTheFieldsText) {
    // Starting in edN, six Tab presses visit each control once and come back to edN. The seventh
    // Tab reaches edP and selects its whole text.
    const char* order[] = {"edP", "BitBtn1", "btEnde", "btAbout", "imBild", "edN"};
    for (const char* name : order) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focused(), Get<QWidget>(name)) << name;
    }
    Key(Qt::Key_Tab);
    EXPECT_EQ(Get<TEdit>("edP")->selectedText(), "0,5");
    // From edP, Backtab walks the same order in reverse: edN, then the picture area, then btAbout.
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Get<QWidget>("edN"));
    EXPECT_EQ(Get<TEdit>("edN")->selectedText(), "10");
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Get<QWidget>("imBild"));
    Key(Qt::Key_Backtab);
    EXPECT_EQ(Focused(), Get<QWidget>("btAbout"));
}

TEST_F(MainWindow, AClickIntoAFieldOnlyPlacesTheCaret) {
    // A mouse click puts the caret at the clicked spot, so unlike focus by Tab it selects no text.
    QTest::mouseClick(Get<TEdit>("edP"), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(Focused(), Get<QWidget>("edP"));
    EXPECT_TRUE(Get<TEdit>("edP")->selectedText().isEmpty());
}

TEST_F(MainWindow, EnterInEitherFieldDraws) {
    // Each field gets a fresh window so that the first pass's chart cannot satisfy the second
    // pass. Return draws with the presets n = 10 and p = 0,5 and shows no dialog.
    for (const char* field : {"edN", "edP"}) {
        window_ = ShowMainWindow();
        ASSERT_TRUE(window_->isActiveWindow());
        Get<TEdit>(field)->setFocus(Qt::TabFocusReason);
        ModalRecorder recorder;
        QTest::keyClick(Get<TEdit>(field), Qt::Key_Return);
        EXPECT_TRUE(recorder.Seen().empty()) << field;
        EXPECT_TRUE(ChartDrawn()) << field;
        EXPECT_EQ(window_->N(), 10);
    }
}

TEST_F(MainWindow, EnterPressesTheFocusedButton) {
    // With a button focused, Return presses that button rather than the default draw button.
    // btAbout shows the Info dialog, which the recorder closes, and draws nothing.
    Get<TBitBtn>("btAbout")->setFocus(Qt::TabFocusReason);
    {
        ModalRecorder recorder;
        Key(Qt::Key_Return);
        EXPECT_EQ(recorder.Seen(), std::vector<std::string>{"Info"});
    }
    EXPECT_FALSE(ChartDrawn());
    EXPECT_TRUE(window_->isVisible());

    Get<TBitBtn>("btEnde")->setFocus(Qt::TabFocusReason);
    // Return on btEnde hides the window.
    QTest::keyClick(Get<TBitBtn>("btEnde"), Qt::Key_Return);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindow, EscapeDoesNothing) {
    ModalRecorder recorder;
    // Escape is sent twice, once with edN focused and once with the draw button focused. Neither
    // press closes the window, opens a dialog or draws.
    Key(Qt::Key_Escape);
    Get<TBitBtn>("BitBtn1")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(recorder.Seen().empty());
    EXPECT_FALSE(ChartDrawn());
}

TEST_F(MainWindow, AltSAndSOnAButtonClose) {
    // A plain S replaces the selected "10" in edN with "s". Alt+S then triggers the "&Schließen"
    // mnemonic.
    Key(Qt::Key_S);  // typed into the field
    EXPECT_EQ(Get<TEdit>("edN")->text(), "s");
    EXPECT_TRUE(window_->isVisible());
    Key(Qt::Key_S, Qt::AltModifier);
    EXPECT_FALSE(window_->isVisible());

    window_->show();
    Get<TBitBtn>("BitBtn1")->setFocus(Qt::TabFocusReason);
    // A button takes no text, so a plain S typed on it reaches the mnemonic and closes the window.
    Key(Qt::Key_S);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(MainWindow, InfoOpensAFreshDialogEachTime) {
    std::vector<QPointer<QWidget>> dialogs;
    for (int i = 0; i < 2; ++i) {
        // The timer is queued before click(), because click() blocks in the dialog's modal loop.
        // The zero-delay shot runs inside that loop, records the open Info dialog and closes it,
        // which lets click() return.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            dialogs.emplace_back(modal);
            EXPECT_EQ(modal->windowTitle(), "Info");
            static_cast<TForm*>(modal)->Close();
        });
        Get<TBitBtn>("btAbout")->click();
    }
    ASSERT_EQ(dialogs.size(), 2u);
    // A QPointer turns null when its widget is destroyed. Both entries being null shows that each
    // click built its own dialog and that neither dialog outlived its closing.
    EXPECT_TRUE(dialogs[0].isNull());  // destroyed when it closed
    EXPECT_TRUE(dialogs[1].isNull());
    EXPECT_EQ(Get<TEdit>("edN")->text(), "10");
}

TEST_F(MainWindow, TheChartStaysWhereItIsWhenTheWindowChangesSize) {
    Get<TBitBtn>("BitBtn1")->click();
    ASSERT_TRUE(ChartDrawn());
    // The bitmap and the picture's position relative to the window are copied before resizing, to
    // compare against afterwards.
    const QImage before = *Get<TImage>("imBild")->Bitmap();
    const QPoint place = Get<TImage>("imBild")->mapTo(window_.get(), QPoint(0, 0));

    // Growing the window moves the picture area neither in place nor in size, and its chart stays
    // pixel for pixel the same.
    window_->resize(1200, 900);
    QApplication::processEvents();
    EXPECT_EQ(Get<TImage>("imBild")->mapTo(window_.get(), QPoint(0, 0)), place);
    EXPECT_EQ(Get<TImage>("imBild")->size(), QSize(593, 377));
    EXPECT_EQ(*Get<TImage>("imBild")->Bitmap(), before);

    // Smaller than the layout: scroll bars, through which the close button is reached.
    window_->resize(300, 200);
    QApplication::processEvents();
    // At 300 by 200 the layout no longer fits, so both the horizontal and the vertical scroll bar
    // must be visible.
    int visibleBars = 0;
    for (QScrollBar* bar : window_->findChildren<QScrollBar*>())
        visibleBars += bar->isVisible() ? 1 : 0;
    EXPECT_EQ(visibleBars, 2);
    // The bars reach the whole layout: the picture area's right edge and the copyright's
    // bottom edge.
    auto* client = window_->findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    const QSize viewport = client->viewport()->size();
    EXPECT_GE(client->horizontalScrollBar()->maximum() + viewport.width(), 152 + 593);
    EXPECT_GE(client->verticalScrollBar()->maximum() + viewport.height(), 392 + 13);
    EXPECT_EQ(*Get<TImage>("imBild")->Bitmap(), before);
}

TEST_F(MainWindow, AnErrorLeavesTheWindowUsable) {
    // "abc" fails integer conversion, which gives exactly one message box. Afterwards the window
    // must still accept a valid n and draw.
    Get<TEdit>("edN")->setText("abc");
    {
        ModalRecorder recorder;
        Get<TBitBtn>("BitBtn1")->click();
        ASSERT_EQ(recorder.Seen().size(), 1u);
        EXPECT_EQ(recorder.Seen()[0],
                  "Stabdiagramm für Binomialverteilungen | 'abc' ist kein gültiger Integerwert.");
    }
    EXPECT_TRUE(window_->isEnabled());
    Get<TEdit>("edN")->setText("10");
    Get<TBitBtn>("BitBtn1")->click();
    EXPECT_TRUE(ChartDrawn());
}

}  // namespace

namespace {

TEST_F(MainWindow, ThePictureAreasMenuOffersTheChartOnceOneIsDrawn) {
    auto* image = Get<TImage>("imBild");
    // Strong focus lets Tab reach the picture area, which the keyboard test below relies on.
    EXPECT_EQ(image->focusPolicy(), Qt::StrongFocus);
    auto* menu = image->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Sends a mouse context-menu event at (20, 20), then processes events so the entries' enabled
    // states are current before they are checked.
    auto requestMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), image->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(image, &event);
        QApplication::processEvents();
    };
    requestMenu();
    // copy, save, copy the values, print, evaluation, board, copy, save and print with the
    // marks, worksheet; then the tables, the test and the inverse questions, which need no
    // chart and so are there before the first one
    ASSERT_EQ(menu->actions().size(), 13);
    // The first ten entries need a chart, so they start disabled. The last three do not need one
    // and start enabled.
    for (QAction* action : menu->actions().mid(0, 10))
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    for (QAction* action : menu->actions().mid(10))
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
    menu->close();

    Get<TBitBtn>("BitBtn1")->click();
    requestMenu();
    // The entries with the marks wait for bars marked by the evaluation window.
    for (qsizetype i = 0; i < menu->actions().size(); ++i)
        EXPECT_EQ(menu->actions().at(i)->isEnabled(), (i < 6 || i > 8))
            << menu->actions().at(i)->text().toStdString();
    menu->actions().at(2)->trigger();  // "Werte kopieren"
    menu->close();
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    // For n = 10, k = 0 to 10 takes 11 lines after one line at index 0, so k = 5 is at index 6.
    // The value is P(X = 5) = 252/1024 = 0,24609375, written with the comma separator.
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[6], "5\t0,24609375");
}

// The keyboard alone reaches the picture's menu and its entries: Tab into the picture,
// then Shift+F10 opens the menu, and the keys of the entries act. F9 stays the window's.
TEST_F(MainWindow, TheKeyboardReachesThePictureAndItsMenu) {
    auto* image = Get<TImage>("imBild");
    auto* menu = image->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    Get<TBitBtn>("BitBtn1")->click();
    // Focus starts on btAbout, so a single Tab lands on the picture area, which comes after it.
    Get<TBitBtn>("btAbout")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focused(), image);
    Key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(QApplication::activePopupWidget(), menu);
    // Down to "Werte kopieren", the third entry, and Enter.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\n5\t0,24609375\n"));

    // With the picture focused, Ctrl+C puts the chart's bitmap on the clipboard. Both sides are
    // converted to RGB32 so that only the pixels are compared, not the image formats.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              image->Bitmap()->convertToFormat(QImage::Format_RGB32));
    // F9 still reaches the window's own shortcut while the picture area holds the focus.
    Key(Qt::Key_F9);
    ASSERT_NE(window_->Auswertung(), nullptr);
    EXPECT_TRUE(window_->Auswertung()->isVisible());
}

}  // namespace
