// The error dialog TDatenFehler and the information dialog TAboutBox: layout, texts,
// fonts and colours as stored, placement, and every way of closing them.
#include "forms/mAbout.h"
#include "forms/mFehler.h"
#include "platform/window/bitbtn.h"
#include "platform/window/image.h"
#include "platform/window/label.h"
#include "platform/window/panel.h"
#include "tests/support/modal.h"

#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Searches every descendant of the form, not only direct children. If no child of type T has that
// name, it records a non-fatal failure naming the missing child and still returns nullptr, so each
// caller asserts on the result before using it.
template <class T>
T* Control(QWidget& form, const char* name) {
    T* control = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The family that is drawn: "Arial" itself or its metric-compatible stand-in.
bool IsArialOrStandIn(const QFont& font) {
    // QFontInfo gives the family that was actually matched on this system, while font.family() is
    // the family that was requested. The requested family must be exactly Arial, but either
    // matched family passes, so the pixel sizes checked below hold on systems that lack Arial.
    const QString family = QFontInfo(font).family();
    return font.family() == QLatin1String("Arial") &&
           (family == QLatin1String("Arial") || family == QLatin1String("Liberation Sans"));
}

// One line of the label's text: its advance by the font's height, rounded up.
QSize OneLine(const TLabel& label) {
    // The width is the integer advance of the whole caption. The height comes from the fractional
    // metrics rounded up, so a height of 21.3 pixels would give 22, the heading's expected height.
    return {QFontMetrics(label.font()).horizontalAdvance(label.Caption()),
            qCeil(QFontMetricsF(label.font()).height())};
}

// Each offset is half the space left over, using integer division, and is clamped at 0 so a frame
// larger than the screen starts at the screen's edge. For example, a 515-wide frame on a 1920-wide
// screen starts at 702.
QPoint ScreenCentreFor(QSize outer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                     std::max(0, (screen.height() - outer.height()) / 2));
}

// How a test closes a modal dialog, from inside its loop.
enum class CloseBy { OkClick, Enter, Space, CloseEvent };

// ASSERT_NE returns only from this void helper, so a missing OK button fails the test without
// closing anything.
void CloseDialog(QWidget* dialog, CloseBy way) {
    auto* ok = dialog->findChild<TBitBtn*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(ok, nullptr);
    switch (way) {
        case CloseBy::OkClick:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case CloseBy::Enter:
            // The key goes to the widget holding focus. The placement tests expect that widget to
            // be BitBtn1, so Enter and Space reach the button rather than the form.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            break;
        case CloseBy::Space:
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
            break;
        case CloseBy::CloseEvent:
            dialog->close();  // the close box, the system menu's Close and Alt+F4
            break;
    }
}

// The closing tests walk through this list and build a fresh dialog for each way, so one way's
// result never carries over into the next.
const CloseBy kEveryWayOfClosing[] = {CloseBy::OkClick, CloseBy::Enter, CloseBy::Space, CloseBy::CloseEvent};

}  // namespace

// These checks run before the dialog is shown. What poDesigned means for placement is checked in
// OpensAtItsStoredPlaceWithTheFocusOnOk.
TEST(DatenFehler, WindowAsStored) {
    TDatenFehler dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Fehler in den Daten"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("DatenFehler"));
    EXPECT_EQ(dialog.BorderStyle(), TForm::bsSizeable);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(dialog.Position(), TForm::poDesigned);
    EXPECT_EQ(dialog.backgroundRole(), QPalette::Button);
    // QFontInfo reports the resolved pixel size even when the font was given in points.
    EXPECT_EQ(QFontInfo(dialog.font()).pixelSize(), 11);
    EXPECT_FALSE(dialog.font().bold());
}

TEST(DatenFehler, ControlsAsStored) {
    TDatenFehler dialog(nullptr);
    auto* heading = Control<TLabel>(dialog, "lbFehler");
    auto* explanation = Control<TLabel>(dialog, "lbFehlerText");
    auto* ok = Control<TBitBtn>(dialog, "BitBtn1");
    ASSERT_TRUE(heading && explanation && ok);

    EXPECT_EQ(heading->Caption(), QStringLiteral("FEHLER"));
    EXPECT_EQ(heading->pos(), QPoint(40, 32));
    // Equal to OneLine means AutoSize fitted the label to its caption. The fixed 76 by 22 then
    // pins that result to Arial's metrics.
    EXPECT_EQ(heading->size(), OneLine(*heading));
    EXPECT_EQ(heading->size(), QSize(76, 22));  // Liberation Sans has Arial's metrics
    EXPECT_TRUE(IsArialOrStandIn(heading->font()));
    EXPECT_EQ(heading->font().pixelSize(), 19);
    EXPECT_TRUE(heading->font().bold());
    EXPECT_EQ(heading->FontColor(), QColor(255, 0, 0));

    EXPECT_EQ(explanation->Caption(), QStringLiteral("Kein Fehler"));
    EXPECT_EQ(explanation->pos(), QPoint(40, 96));
    EXPECT_EQ(explanation->size(), OneLine(*explanation));
    // Only the width is pinned here; the height follows from the OneLine check above.
    EXPECT_EQ(explanation->width(), 66);
    EXPECT_TRUE(IsArialOrStandIn(explanation->font()));
    EXPECT_EQ(explanation->font().pixelSize(), 13);
    EXPECT_FALSE(explanation->font().bold());
    EXPECT_EQ(explanation->FontColor(), QColor(0, 0, 0));

    for (TLabel* label : {heading, explanation}) {
        EXPECT_TRUE(label->AutoSize());
        EXPECT_FALSE(label->wordWrap());
        EXPECT_TRUE(label->ShowAccelChar());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }

    // The geometry is relative to the dialog's client area.
    EXPECT_EQ(ok->geometry(), QRect(153, 232, 121, 33));
    EXPECT_EQ(ok->Kind(), TBitBtn::bkOK);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->ModalResult(), mrOk);
    EXPECT_EQ(QFontInfo(ok->font()).pixelSize(), 11);  // the dialog font
}

// SetzeFehler replaces both captions. The labels keep their stored positions and are refitted to
// one line each, with no wrapping, however long the text is.
TEST(DatenFehler, SetzeFehlerSizesBothLabelsToOneLine) {
    TDatenFehler dialog(nullptr);
    dialog.SetzeFehler(QStringLiteral("FEHLER: Falscher n-Bereich"),
                       QStringLiteral("Der Datenbereich von n muss zwischen 3 und 100 liegen!"));
    auto* heading = Control<TLabel>(dialog, "lbFehler");
    auto* explanation = Control<TLabel>(dialog, "lbFehlerText");
    ASSERT_TRUE(heading && explanation);
    EXPECT_EQ(heading->Caption(), QStringLiteral("FEHLER: Falscher n-Bereich"));
    EXPECT_EQ(explanation->Caption(),
              QStringLiteral("Der Datenbereich von n muss zwischen 3 und 100 liegen!"));
    EXPECT_EQ(heading->geometry(), QRect(QPoint(40, 32), OneLine(*heading)));
    EXPECT_EQ(explanation->geometry(), QRect(QPoint(40, 96), OneLine(*explanation)));
    EXPECT_EQ(heading->height(), 22);
    // The new heading is longer than "FEHLER", so its width must grow past the stored 76 while its
    // height stays at one line.
    EXPECT_GT(heading->width(), 76);
    EXPECT_GT(explanation->width(), 300);

    // A second, shorter text shrinks them again.
    dialog.SetzeFehler(QStringLiteral("FEHLER: Falscher p-Bereich"), QStringLiteral("kurz"));
    // Refitting also shrinks a label: the explanation drops back to the width of "kurz".
    EXPECT_EQ(explanation->geometry(), QRect(QPoint(40, 96), OneLine(*explanation)));
}

// The owner is placed at 400,300, yet the frame, which includes the window decorations, must land
// at 200,108 with a size of 435 by 300. The stored place is used whatever the owner's position.
TEST(DatenFehler, OpensAtItsStoredPlaceWithTheFocusOnOk) {
    // Wherever its owner stands.
    TForm owner;
    owner.setLeft(400);
    owner.setTop(300);
    owner.show();
    auto dialog = std::make_unique<TDatenFehler>(&owner);
    // The checks run with the dialog as the modal widget and end by closing it, which lets
    // ShowModal below return.
    InModalLoop([](QWidget* modal) {
        EXPECT_EQ(modal->frameGeometry(), QRect(200, 108, 435, 300));
        EXPECT_EQ(modal->focusWidget(), modal->findChild<TBitBtn*>(QStringLiteral("BitBtn1")));
        // The modality must be application-wide, not limited to the owner window.
        EXPECT_EQ(modal->windowModality(), Qt::ApplicationModal);
        static_cast<TForm*>(modal)->Close();
    });
    dialog->ShowModal();
}

TEST(DatenFehler, ClosesWithResultCancelAndIsHidden) {
    // OK sets the result OK, then its handler closes the dialog, which sets Cancel.
    for (const CloseBy way : kEveryWayOfClosing) {
        auto dialog = std::make_unique<TDatenFehler>(nullptr);
        InModalLoop([way](QWidget* modal) { CloseDialog(modal, way); });
        // The way is streamed as a number so a failure shows which way of closing it came from.
        EXPECT_EQ(dialog->ShowModal(), mrCancel) << static_cast<int>(way);
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Escape is not bound to any cancel action in this dialog.
TEST(DatenFehler, EscapeDoesNotClose) {
    TDatenFehler dialog(nullptr);
    InModalLoop([](QWidget* modal) {
        QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
        // Processing events lets any close that the key posted take effect before the result is
        // checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(static_cast<TForm*>(modal)->ModalResult(), mrNone);
        EXPECT_TRUE(modal->isVisible());
        static_cast<TForm*>(modal)->Close();
    });
    dialog.ShowModal();
}

// The size is checked before showing. The placement test checks it again once the box is shown.
TEST(AboutBox, WindowAsStored) {
    TAboutBox box(nullptr);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Info"));
    EXPECT_EQ(box.objectName(), QStringLiteral("AboutBox"));
    EXPECT_EQ(box.size(), QSize(505, 234));
    EXPECT_EQ(box.BorderStyle(), TForm::bsDialog);
    // bsDialog gives a close box but no minimize or maximize buttons, unlike the sizeable error
    // dialog.
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(box.Position(), TForm::poScreenCenter);
    EXPECT_EQ(QFontInfo(box.font()).pixelSize(), 11);
}

TEST(AboutBox, ControlsAsStored) {
    struct Row {
        const char* name;
        const char* parent;
        QRect geometry;
    };
    // The coordinates are relative to the parent named in each row. ProgramIcon therefore sits at
    // 8,8 inside Panel1, not inside the box itself.
    const Row rows[] = {
        {"imLogo", "AboutBox", QRect(368, 16, 125, 150)},
        {"Panel1", "AboutBox", QRect(8, 16, 361, 153)},
        {"ProgramIcon", "Panel1", QRect(8, 8, 65, 57)},
        {"BitBtn1", "AboutBox", QRect(192, 192, 121, 41)},
    };
    TAboutBox box(nullptr);
    for (const Row& row : rows) {
        auto* control = Control<QWidget>(box, row.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(), row.geometry) << row.name;
        const QWidget* parent = control->parentWidget();
        EXPECT_EQ(parent->objectName(), QString::fromLatin1(row.parent)) << row.name;
    }

    auto* panel = Control<TPanel>(box, "Panel1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->BevelInner(), TPanel::bvRaised);
    EXPECT_EQ(panel->BevelOuter(), TPanel::bvLowered);
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);

    auto* icon = Control<TImage>(box, "ProgramIcon");
    auto* logo = Control<TImage>(box, "imLogo");
    ASSERT_TRUE(icon && logo);
    EXPECT_TRUE(icon->Stretch());
    // The 32 by 32 icon is stretched into its 65 by 57 frame. The logo is auto-sized, and its 125
    // by 150 picture matches its geometry exactly.
    EXPECT_EQ(icon->Picture().size(), QSize(32, 32));
    EXPECT_TRUE(logo->AutoSize());
    EXPECT_EQ(logo->Picture().size(), QSize(125, 150));

    auto* ok = Control<TBitBtn>(box, "BitBtn1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Kind(), TBitBtn::bkOK);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    // This holds only if the left and right margins are equal: 2 times 192 plus 121 equals 505,
    // the box's width.
    EXPECT_EQ(2 * ok->x() + ok->width(), box.width());  // centred
}

TEST(AboutBox, TextsAsStored) {
    struct Row {
        const char* name;
        QPoint place;
        QString caption;
        int wrapWidth;  // 0: one line
    };
    // Every label lies on Panel1, so each place is given in panel coordinates.
    const Row rows[] = {
        {"ProductName", {88, 16}, QStringLiteral("Stabplot"), 0},
        {"Version", {88, 40}, QStringLiteral("Version 1.0a"), 0},
        {"Copyright", {8, 80}, QStringLiteral("Copyright © 2026 die Stabplot-Entwickler"), 0},
        {"Comments", {8, 104}, QStringLiteral("stabplot.example.org"), 142},
        {"Label1", {8, 120}, QStringLiteral("EMail: kontakt@example.org"), 180},
    };
    TAboutBox box(nullptr);
    for (const Row& row : rows) {
        auto* label = Control<TLabel>(box, row.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Caption(), row.caption) << row.name;
        EXPECT_EQ(label->pos(), row.place) << row.name;
        EXPECT_EQ(label->parentWidget()->objectName(), QStringLiteral("Panel1")) << row.name;
        EXPECT_TRUE(IsArialOrStandIn(label->font())) << row.name;
        EXPECT_EQ(label->font().pixelSize(), 13) << row.name;
        EXPECT_FALSE(label->font().bold()) << row.name;
        EXPECT_EQ(label->FontColor(), QColor(0, 0, 0)) << row.name;
        // A label wraps exactly when its row gives a width other than 0.
        EXPECT_EQ(label->wordWrap(), row.wrapWidth != 0) << row.name;
        // Every text fits on one line; a wrapping label keeps its width.
        const QSize line = OneLine(*label);
        EXPECT_EQ(label->height(), line.height()) << row.name;
        // A wrapping label keeps its stored width, even when its text is shorter than that width,
        // while its height is still one line. A label that does not wrap is as wide as its text.
        EXPECT_EQ(label->width(), row.wrapWidth != 0 ? row.wrapWidth : line.width()) << row.name;
    }
}

TEST(AboutBox, OpensCentredOnTheScreenWithTheFocusOnOkAndCannotBeResized) {
    TForm owner;
    owner.setLeft(20);
    owner.setTop(20);
    owner.show();
    // The box is shown twice, and the owner is moved between the showings. Both showings must land
    // in the same centred place, so the placement depends only on the screen.
    for (int showing = 0; showing < 2; ++showing) {
        TAboutBox box(&owner);
        InModalLoop([](QWidget* modal) {
            EXPECT_EQ(modal->size(), QSize(505, 234));
            // Both sides use the frame geometry, so the window decorations are part of the size
            // that gets centred.
            EXPECT_EQ(modal->frameGeometry().topLeft(), ScreenCentreFor(modal->frameGeometry().size()));
            EXPECT_EQ(modal->minimumSize(), QSize(505, 234));
            // A minimum size equal to the maximum size is what keeps the box from being resized.
            EXPECT_EQ(modal->maximumSize(), QSize(505, 234));
            EXPECT_EQ(modal->focusWidget(), modal->findChild<TBitBtn*>(QStringLiteral("BitBtn1")));
            static_cast<TForm*>(modal)->Close();
        });
        box.ShowModal();
        // The owner moves only after ShowModal has returned, so the next box is built with the
        // owner in its new place.
        owner.move(300, 200);
    }
}

// This runs the same closing sequence as the error dialog, each time on a freshly built box.
TEST(AboutBox, ClosesWithResultCancelAndIsHidden) {
    for (const CloseBy way : kEveryWayOfClosing) {
        auto box = std::make_unique<TAboutBox>(nullptr);
        InModalLoop([way](QWidget* modal) { CloseDialog(modal, way); });
        EXPECT_EQ(box->ShowModal(), mrCancel) << static_cast<int>(way);
        EXPECT_FALSE(box->isVisible());
    }
}

TEST(AboutBox, EscapeDoesNotClose) {
    TAboutBox box(nullptr);
    InModalLoop([](QWidget* modal) {
        QTest::keyClick(modal->focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // Only the modal result is checked before the box is closed explicitly, which lets
        // ShowModal return.
        EXPECT_EQ(static_cast<TForm*>(modal)->ModalResult(), mrNone);
        static_cast<TForm*>(modal)->Close();
    });
    box.ShowModal();
}
