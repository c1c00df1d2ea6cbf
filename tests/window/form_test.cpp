// The form base: keyboard rules, modal results, placement, frames and the scrolling
// client area; and the edit field's selection on focus.
#include "platform/window/form.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/eventbinding.h"
#include "tests/support/modal.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// A form like the main window: an edit field, a default button "&Zeichne", a button
// "Info" and a close button of kind bkClose, each counting its click events.
class KeyboardForm : public TForm {
public:
    // Positions are set by hand rather than through a layout, so each control keeps exactly these
    // places, and the form's 200 × 160 size holds all four (the last ends at y 150).
    KeyboardForm() {
        edit = new TEdit(this);
        edit->setGeometry(10, 10, 80, 24);
        draw = new TBitBtn(this);
        draw->setText(QStringLiteral("&Zeichne"));
        draw->setDefault(true);
        draw->setGeometry(10, 40, 100, 30);
        closeButton = new TBitBtn(this);
        // No text is set here: the close button's caption and accelerator come from its kind, and
        // the table's S cases rely on that.
        closeButton->setKind(TBitBtn::bkClose);
        closeButton->setGeometry(10, 80, 100, 30);
        info = new TBitBtn(this);
        info->setText(QStringLiteral("Info"));
        info->setGeometry(10, 120, 100, 30);
        resize(200, 160);
        // Each click only bumps a counter, so a test reads the counts afterwards instead of
        // watching for side effects; closeButton's counter is expected to stay 0 because a bkClose
        // button closes the form instead.
        BindClick(draw, this, &KeyboardForm::DrawClick);
        BindClick(closeButton, this, &KeyboardForm::CloseClick);
        BindClick(info, this, &KeyboardForm::InfoClick);
    }

    void DrawClick(QObject*) { ++draws; }
    void CloseClick(QObject*) { ++closeClicks; }
    void InfoClick(QObject*) { ++infos; }

    TEdit* edit;
    TBitBtn* draw;
    TBitBtn* closeButton;
    TBitBtn* info;
    // The counters start at zero for every new form, and each table row builds its own form, so
    // counts never carry over between rows.
    int draws = 0;
    int closeClicks = 0;
    int infos = 0;
};

enum class FocusOn { Edit, Button };

// One keyboard case: where the focus sits, the key with its modifiers, the expected click counts
// for Zeichne and Info, whether the form ended hidden, and the edit text left.
struct KeyCase {
    const char* name;
    FocusOn focus;  // the edit field with its caret after "x", or the button "Info"
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int draws;
    int infos;
    bool closed;
    const char* editText;  // afterwards
};

// Plain letters act as accelerators only while a button has focus; in the edit field they are
// typed, so S turns "x" into "xs", while Alt+S reaches the close button from either place.
const KeyCase kKeyCases[] = {
    {"Enter in the edit field presses the default button", FocusOn::Edit, Qt::Key_Return, Qt::NoModifier, 1,
     0, false, "x"},
    {"keypad Enter likewise", FocusOn::Edit, Qt::Key_Enter, Qt::KeypadModifier, 1, 0, false, "x"},
    {"Enter presses the focused button", FocusOn::Button, Qt::Key_Return, Qt::NoModifier, 0, 1, false, "x"},
    {"Space presses the focused button", FocusOn::Button, Qt::Key_Space, Qt::NoModifier, 0, 1, false, "x"},
    {"Alt+S in the edit field presses the close button", FocusOn::Edit, Qt::Key_S, Qt::AltModifier, 0, 0,
     true, "x"},
    {"Alt+Z in the edit field presses Zeichne", FocusOn::Edit, Qt::Key_Z, Qt::AltModifier, 1, 0, false, "x"},
    {"Alt+S on a button presses the close button", FocusOn::Button, Qt::Key_S, Qt::AltModifier, 0, 0, true,
     "x"},
    {"S in the edit field is typed", FocusOn::Edit, Qt::Key_S, Qt::NoModifier, 0, 0, false, "xs"},
    {"S on a button presses the close button", FocusOn::Button, Qt::Key_S, Qt::NoModifier, 0, 0, true, "x"},
    {"Z on a button presses Zeichne", FocusOn::Button, Qt::Key_Z, Qt::NoModifier, 1, 0, false, "x"},
    {"a letter that is no accelerator does nothing", FocusOn::Button, Qt::Key_Q, Qt::NoModifier, 0, 0, false,
     "x"},
    {"Escape in the edit field does nothing", FocusOn::Edit, Qt::Key_Escape, Qt::NoModifier, 0, 0, false,
     "x"},
    {"Escape on a button does nothing", FocusOn::Button, Qt::Key_Escape, Qt::NoModifier, 0, 0, false, "x"},
};

}  // namespace

// A fresh, active window per row keeps counts and visibility independent and lets key clicks reach
// the focused widget as they would for a user.
TEST(FormKeyboard, KeysPressTheRightButton) {
    for (const KeyCase& row : kKeyCases) {
        SCOPED_TRACE(row.name);
        KeyboardForm form;
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.edit->setText(QStringLiteral("x"));
        QWidget* focus = row.focus == FocusOn::Edit ? static_cast<QWidget*>(form.edit) : form.info;
        focus->setFocus(Qt::OtherFocusReason);
        // Putting the caret after "x" with nothing selected matters because the edit field selects
        // its text on focus; otherwise a typed S would replace "x" and give "s" instead of "xs".
        form.edit->end(false);
        // Checked first so that a focus failure is not misreported as wrong key handling.
        ASSERT_EQ(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, row.key, row.modifiers);
        EXPECT_EQ(form.draws, row.draws);
        EXPECT_EQ(form.infos, row.infos);
        EXPECT_EQ(form.closeClicks, 0);  // a bkClose button raises no click event
        EXPECT_EQ(!form.isVisible(), row.closed);
        EXPECT_EQ(form.edit->text(), QString::fromLatin1(row.editText));
    }
}

// The default frame sits on the default button while a non-button has focus, and moves to
// whichever button takes the focus.
TEST(FormKeyboard, TheDefaultFrameFollowsTheFocusedButton) {
    KeyboardForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.edit->setFocus();
    EXPECT_TRUE(form.draw->ShowsDefaultFrame());
    EXPECT_FALSE(form.info->ShowsDefaultFrame());
    form.info->setFocus();
    EXPECT_FALSE(form.draw->ShowsDefaultFrame());
    EXPECT_TRUE(form.info->ShowsDefaultFrame());
}

// The order is set while the controls are still children of the form; the test checks that it
// survives their move onto the scrolling client area.
TEST(FormKeyboard, MovingControlsOntoTheClientAreaKeepsTheTabOrder) {
    KeyboardForm form;
    QWidget::setTabOrder(form.edit, form.draw);
    QWidget::setTabOrder(form.draw, form.closeButton);
    QWidget::setTabOrder(form.closeButton, form.info);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.edit);  // the first in tab order
    // Four Tabs visit the rest in order, and the fourth wraps round to the edit field.
    const QWidget* expected[] = {form.draw, form.closeButton, form.info, form.edit};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}

// Every way of ending the modal loop is covered: an explicit result, Close, a window close event
// and the close button all yield mrCancel unless a result was set, while a button carrying a modal
// result returns that result.
TEST(FormModal, ShowModalReturnsTheResultThatEndedIt) {
    struct Case {
        const char* name;
        std::function<void(KeyboardForm&)> prepare;
        std::function<void(KeyboardForm&)> end;
        TModalResult result;
    };
    const Case cases[] = {
        {"a result set", nullptr, [](KeyboardForm& f) { f.SetModalResult(mrOk); }, mrOk},
        {"Close", nullptr, [](KeyboardForm& f) { f.Close(); }, mrCancel},
        {"a close event", nullptr, [](KeyboardForm& f) { f.close(); }, mrCancel},
        {"a button's modal result", [](KeyboardForm& f) { f.info->setModalResult(mrOk); },
         [](KeyboardForm& f) { f.info->click(); }, mrOk},
        {"the close button", nullptr, [](KeyboardForm& f) { f.closeButton->click(); }, mrCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardForm form;
        // prepare is null when a case needs no setup.
        if (c.prepare)
            c.prepare(form);
        // The callback is registered before ShowModal because ShowModal does not return until the
        // form ends; inside it, the modal widget must be this form, still with mrNone.
        InModalLoop([&form, &c](QWidget* modal) {
            EXPECT_EQ(modal, &form);
            EXPECT_EQ(form.ModalResult(), mrNone);
            c.end(form);
        });
        EXPECT_EQ(form.ShowModal(), c.result);
        // After the loop the form must be hidden and non-modal again, so a later plain show does
        // not block other windows.
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.windowModality(), Qt::NonModal);
    }
}

// The order is checked: info's mrOk is already set when its handler runs, and the handler's Close
// then overrides it, so ShowModal returns mrCancel while the handler saw mrOk.
TEST(FormModal, AButtonsModalResultIsSetBeforeItsClickEvent) {
    // As for bkOK: the result OK first, then the handler, whose Close makes it Cancel.
    KeyboardForm form;
    form.info->setModalResult(mrOk);
    TModalResult seenByHandler = mrNone;
    form.info->SetOnClick([&] {
        seenByHandler = form.ModalResult();
        form.Close();
    });
    InModalLoop([&form](QWidget*) { form.info->click(); });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(seenByHandler, mrOk);
}

// The owner stays active before the dialog opens, so the test can later check that activation goes
// back to it.
TEST(FormModal, BlocksTheOtherWindowsAndGivesTheActivationBack) {
    KeyboardForm owner;
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    TForm dialog(&owner);
    InModalLoop([&owner, &dialog](QWidget* modal) {
        EXPECT_EQ(modal, &dialog);
        EXPECT_EQ(modal->windowModality(), Qt::ApplicationModal);
        // Input to the owner is blocked: a key sent to its window does nothing.
        QTest::keyClick(owner.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(owner.draws, 0);
        dialog.Close();
    });
    dialog.ShowModal();
    // Activation is announced through the event queue.
    EXPECT_TRUE(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
}

// Designed forms put their frame at Left/Top relative to the screen's top-left; centred ones use
// integer halves of the leftover, e.g. on a screen 1280 wide both (1280 − 505) / 2 and (1280 −
// 506) / 2 give 387. A form larger than the screen would get a negative origin and is expected at
// (0, 0) instead.
TEST(FormPlacement, DesignedOrCentredOnTheScreen) {
    struct Case {
        const char* name;
        TForm::TPosition position;
        QSize outer;
        QPoint expected;  // (-1, -1): the screen's centre
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Case cases[] = {
        {"designed", TForm::poDesigned, QSize(435, 300), QPoint(200, 108)},
        {"centred", TForm::poScreenCenter, QSize(505, 234),
         QPoint((screen.width() - 505) / 2, (screen.height() - 234) / 2)},
        {"centred, odd leftover rounded down", TForm::poScreenCenter, QSize(506, 235),
         QPoint((screen.width() - 506) / 2, (screen.height() - 235) / 2)},
        {"centred, larger than the screen", TForm::poScreenCenter, screen.size() + QSize(100, 100),
         QPoint(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form;
        form.setPosition(c.position);
        // Left and Top are set in every case, so the centred cases also show that they are ignored
        // there.
        form.setLeft(200);
        form.setTop(108);
        // These outer sizes describe the whole frame, which is why the test compares against
        // frameGeometry rather than the client size.
        form.setOuterWidth(c.outer.width());
        form.setOuterHeight(c.outer.height());
        form.show();
        EXPECT_EQ(form.frameGeometry(), QRect(screen.topLeft() + c.expected, c.outer));
        // Moved away and shown again: centred again, or left where it was moved.
        form.hide();
        form.move(1, 1);
        form.show();
        const QPoint again =
            c.position == TForm::poScreenCenter ? screen.topLeft() + c.expected : QPoint(1, 1);
        EXPECT_EQ(form.frameGeometry().topLeft(), again);
    }
}

// A bsDialog frame pins the size by making minimum and maximum equal to it, uses the Dialog flag
// without minimize or maximize buttons, and never shows a vertical scroll bar; a default form
// offers minimize, maximize and the system menu.
TEST(FormFrame, DialogFrameIsFixedAndSizeableFrameScrolls) {
    TForm dialog;
    dialog.setBorderStyle(TForm::bsDialog);
    dialog.resize(300, 200);
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
    EXPECT_EQ(dialog.maximumSize(), QSize(300, 200));
    EXPECT_TRUE(dialog.windowFlags() & Qt::Dialog);
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* dialogClient = dialog.findChild<QScrollArea*>();
    ASSERT_NE(dialogClient, nullptr);
    EXPECT_EQ(dialogClient->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    TForm sizeable;
    EXPECT_TRUE(sizeable.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(sizeable.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(sizeable.windowFlags() & Qt::WindowSystemMenuHint);
}

// The far button spans 300..399 × 200..229, inside 500 × 300, so no bars appear at first; at 150 ×
// 100 both bars must appear, and scrolled to their maxima they must bring its bottom-right corner
// into the viewport.
TEST(FormFrame, ShrinkingBringsScrollBarsThroughWhichEveryControlIsReached) {
    TForm form;
    auto* farButton = new TBitBtn(&form);
    farButton->setGeometry(300, 200, 100, 30);
    auto* nearButton = new TBitBtn(&form);
    nearButton->setGeometry(10, 10, 100, 30);
    form.resize(500, 300);
    form.show();
    auto* client = form.findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(client->verticalScrollBar()->isVisible());

    form.resize(150, 100);
    // Processing events lets the scroll area lay itself out anew before its bars are inspected.
    QCoreApplication::processEvents();
    ASSERT_TRUE(client->horizontalScrollBar()->isVisible());
    ASSERT_TRUE(client->verticalScrollBar()->isVisible());
    client->horizontalScrollBar()->setValue(client->horizontalScrollBar()->maximum());
    client->verticalScrollBar()->setValue(client->verticalScrollBar()->maximum());
    const QRect visible = client->viewport()->rect();
    const QRect farInViewport(farButton->mapTo(client->viewport(), QPoint(0, 0)), farButton->size());
    EXPECT_TRUE(visible.contains(farInViewport.bottomRight()))
        << farInViewport.x() << "," << farInViewport.y();

    // Enlarged: no scroll bars, the controls where they were, empty background beyond.
    client->horizontalScrollBar()->setValue(0);
    client->verticalScrollBar()->setValue(0);
    form.resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_FALSE(client->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(client->verticalScrollBar()->isVisible());
    // Enlarging must not stretch or move the content: both buttons stay at their set positions.
    EXPECT_EQ(farButton->mapTo(&form, QPoint(0, 0)), QPoint(300, 200));
    EXPECT_EQ(nearButton->mapTo(&form, QPoint(0, 0)), QPoint(10, 10));
    const QImage shot = form.grab().toImage();
    // The point (650, 450) lies beyond every control, so it shows the client area's empty
    // background, expected in the Button palette colour.
    EXPECT_EQ(shot.pixelColor(650, 450), form.palette().color(QPalette::Button));
}

// A form laid out by Qt layouts opens at least as large as its layout needs, and its
// controls grow with the window; made smaller than the layout needs, it scrolls.
TEST(FormFrame, ALaidOutFormGrowsWithTheWindowAndScrollsBelowItsLayoutsSize) {
    // The layout is set on the form itself, yet the controls end up on the client widget; the 50 ×
    // 50 size acts only as a lower bound, so the form opens at least at the layout's minimum.
    TForm form;
    auto* layout = new QVBoxLayout(&form);
    auto* list = new QTableWidget(40, 2, &form);
    auto* button = new TBitBtn(&form);
    button->setText(QStringLiteral("Ein recht langer Knopftext"));
    layout->addWidget(list, 1);
    layout->addWidget(button, 0, Qt::AlignRight);
    form.resize(50, 50);  // smaller than the layout needs: the stored size is only a least
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* client = form.findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    ASSERT_NE(client->widget(), nullptr);
    EXPECT_EQ(list->parentWidget(), client->widget());
    EXPECT_GE(form.width(), layout->minimumSize().width());
    EXPECT_GE(form.height(), layout->minimumSize().height());
    EXPECT_GE(button->width(), button->sizeHint().width()) << "the button is not cut";
    EXPECT_FALSE(client->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(client->verticalScrollBar()->isVisible());

    const QSize before = list->size();
    form.resize(form.width() + 200, form.height() + 300);
    QCoreApplication::processEvents();
    // The list has stretch 1 and the button 0, so the list takes all 200 × 300 pixels of growth.
    EXPECT_EQ(list->width(), before.width() + 200);
    EXPECT_EQ(list->height(), before.height() + 300);
    // The button is right-aligned, so its last pixel column plus the right margin lands on the
    // client widget's last column, width − 1, since QRect::right is left + width − 1.
    EXPECT_EQ(button->geometry().right() + layout->contentsMargins().right(), client->widget()->width() - 1);

    // Below the layout's minimum the client scrolls vertically, and the button keeps at least its
    // size hint.
    form.resize(60, 60);
    QCoreApplication::processEvents();
    EXPECT_TRUE(client->verticalScrollBar()->isVisible());
    EXPECT_GE(button->width(), button->sizeHint().width()) << "scrolled, not squeezed";
}

TEST(Edit, TakesAnyTextOfAnyLength) {
    TEdit edit;
    // 40000 characters exceed QLineEdit's default limit of 32767, so the whole text comes back
    // only because the limit is lifted to the int maximum; the tail adds punctuation and a
    // non-Latin-1 character.
    EXPECT_EQ(edit.maxLength(), std::numeric_limits<int>::max());
    const QString text = QString(40000, QLatin1Char('7')) + QStringLiteral(" ,.$-+e€");
    edit.setText(text);
    EXPECT_EQ(edit.text(), text);
}

// Focus that arrives by the form's first show, Tab or Backtab selects the whole text, so typing
// "25" replaces "10"; a mouse click instead puts the caret at the clicked point with nothing
// selected.
TEST(Edit, SelectsItsTextWhenTabbedIntoButNotWhenClicked) {
    TForm form;
    auto* first = new TEdit(&form);
    first->setGeometry(10, 10, 80, 24);
    first->setText(QStringLiteral("10"));
    auto* second = new TEdit(&form);
    second->setGeometry(10, 40, 80, 24);
    second->setText(QStringLiteral("0,5"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The form's first focus selects the whole text, so typing replaces it.
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(first->selectedText(), QStringLiteral("10"));
    QTest::keyClicks(first, QStringLiteral("25"));
    EXPECT_EQ(first->text(), QStringLiteral("25"));

    QTest::keyClick(first, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->selectedText(), QStringLiteral("0,5"));
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(first->selectedText(), QStringLiteral("25"));

    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(70, 12));
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_FALSE(second->hasSelectedText());
}

// The caret is put at the end with no selection, the window is deactivated by another form and
// then reactivated; focus must return to the edit field without its text being selected.
TEST(Edit, KeepsItsCaretWhenItsWindowIsActivatedAgain) {
    TForm form;
    auto* edit = new TEdit(&form);
    edit->setGeometry(10, 10, 80, 24);
    edit->setText(QStringLiteral("10"));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->end(false);
    TForm other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(edit->hasSelectedText());
}
