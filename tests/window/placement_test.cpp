// Where a form's frame goes when its stored place would leave it partly off the screen.
#include "platform/window/placement.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <optional>

#include "platform/window/form.h"

TEST(FittedFramePlace, KeepsWhatFitsAndBringsTheRestOnTheScreen) {
    struct Case {
        const char* name;
        QRect stored;
        QPoint expected;
    };
    // A screen of 1280 × 1024 with a panel of 24 pixels at the top.
    const QRect available(0, 24, 1280, 1000);
    const Case cases[] = {
        {"fits", QRect(200, 108, 605, 500), QPoint(200, 108)},
        {"fits at the very edges", QRect(0, 24, 1280, 1000), QPoint(0, 24)},
        {"beyond the right edge", QRect(1000, 108, 605, 500), QPoint(675, 108)},
        {"beyond the bottom edge", QRect(200, 800, 605, 500), QPoint(200, 524)},
        {"under the panel", QRect(200, 0, 605, 500), QPoint(200, 24)},
        {"left of the screen", QRect(-50, 108, 605, 500), QPoint(0, 108)},
        // The main window at scale factor 2 is wider than the screen: its left edge on the
        // screen's, so that the title bar's start and the system menu can be reached.
        {"wider than the screen", QRect(38, 216, 1556, 874), QPoint(0, 150)},
        {"larger than the screen", QRect(300, 300, 1556, 1200), QPoint(0, 24)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittedFramePlace(c.stored, available), c.expected) << c.name;
    // A second screen to the right: the available area's own origin counts.
    EXPECT_EQ(FittedFramePlace(QRect(1200, 0, 605, 500), QRect(1280, 0, 1024, 768)), QPoint(1280, 0));
}

// A second window goes beside the first, where it lies wholly on the screen: right, below,
// left or above, in that order.
TEST(PlaceBeside, TakesTheFirstSideWithRoom) {
    struct Case {
        const char* name;
        QRect owner;
        QSize frame;
        QPoint expected;
    };
    const QRect available(0, 24, 1280, 1000);
    const Case cases[] = {
        {"right", QRect(20, 100, 400, 300), QSize(500, 400), QPoint(428, 100)},
        {"right, pushed up", QRect(20, 700, 400, 300), QSize(500, 400), QPoint(428, 624)},
        {"below", QRect(20, 90, 760, 460), QSize(860, 450), QPoint(20, 558)},
        {"left", QRect(700, 90, 560, 900), QSize(600, 400), QPoint(92, 90)},
        {"above", QRect(100, 600, 1000, 400), QSize(900, 500), QPoint(100, 92)},
        {"nowhere: right, pushed back", QRect(100, 100, 1000, 800), QSize(900, 900), QPoint(380, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.owner, c.frame, available, 8), c.expected) << c.name;
}

// A window that may be made smaller goes on the first side whose room holds its least
// size, as large as the room allows up to its full size, and never over the owner.
TEST(PlaceBesideWithin, TakesTheFirstSideWhoseRoomHoldsTheLeastSize) {
    struct Case {
        const char* name;
        QRect owner;
        QSize frame;
        QSize least;
        std::optional<QRect> expected;
    };
    // The main window at its stored place on a screen of 1280 × 800.
    const QRect available(0, 0, 1280, 800);
    const QRect main(19, 108, 778, 437);
    const Case cases[] = {
        {"fits on the right at full size", main, QSize(400, 600), QSize(300, 300), QRect(805, 108, 400, 600)},
        {"made lower on the right", main, QSize(460, 900), QSize(460, 500), QRect(805, 0, 460, 800)},
        {"made narrower on the right", main, QSize(700, 500), QSize(470, 500), QRect(805, 108, 475, 500)},
        {"too wide for the right, below", main, QSize(900, 300), QSize(480, 200), QRect(19, 553, 900, 247)},
        {"on the left", QRect(700, 100, 560, 500), QSize(800, 500), QSize(600, 400), QRect(0, 100, 692, 500)},
        {"above", QRect(100, 500, 1000, 300), QSize(900, 600), QSize(800, 400), QRect(100, 0, 900, 492)},
        {"no room anywhere", main, QSize(900, 600), QSize(700, 500), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<QRect> place = PlaceBesideWithin(c.owner, c.frame, c.least, available, 8);
        EXPECT_EQ(place, c.expected) << c.name;
        if (place) {
            EXPECT_FALSE(place->intersects(c.owner)) << c.name;
            EXPECT_TRUE(available.contains(*place)) << c.name;
        }
    }
}

// The form itself goes where the function says, on the offscreen platform's screen.
TEST(FittedFramePlace, AFormStoredPartlyOffTheScreenIsShownOnIt) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    TForm form;
    form.setPosition(TForm::poDesigned);
    form.setLeft(available.right() - 100);
    form.setTop(available.bottom() - 50);
    form.setOuterWidth(435);
    form.setOuterHeight(300);
    form.show();
    EXPECT_EQ(form.frameGeometry(),
              QRect(available.right() + 1 - 435, available.bottom() + 1 - 300, 435, 300));
    EXPECT_TRUE(available.contains(form.frameGeometry()));
}

// A sizeable form larger than the screen is shown as large as the screen, its close box
// on it; a dialog keeps its fixed size and only moves.
TEST(FittedFramePlace, AFormLargerThanTheScreenIsShownWithin) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    TForm sizeable;
    sizeable.setLeft(38);
    sizeable.setTop(216);
    sizeable.setOuterWidth(available.width() + 300);
    sizeable.setOuterHeight(available.height() / 2);
    sizeable.show();
    EXPECT_EQ(sizeable.frameGeometry(),
              QRect(available.left(), available.top() + 216, available.width(), available.height() / 2));

    TForm dialog;
    dialog.setBorderStyle(TForm::bsDialog);
    dialog.setLeft(38);
    dialog.setTop(216);
    dialog.setOuterWidth(available.width() + 300);
    dialog.setOuterHeight(100);
    dialog.show();
    EXPECT_EQ(dialog.frameGeometry(),
              QRect(available.left(), available.top() + 216, available.width() + 300, 100));
}
