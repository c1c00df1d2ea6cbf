// The default error box and the guard around every event handler.
#include "platform/window/errorbox.h"
#include "platform/runtime/exception.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/eventbinding.h"
#include "platform/window/form.h"
#include "tests/support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// Set as the application's title in each test, and expected as the caption of every error box.
const QString kTitle = QStringLiteral("Stabdiagramm für Binomialverteilungen");

// What the user sees of a box, read from the widgets that show it.
struct Shown {
    QString caption;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The number of buttons the box has, whatever their roles.
    int buttons = 0;
    // Whether one of those buttons has the Ok role.
    bool okIsThere = false;
};

Shown Read(QMessageBox& box) {
    Shown shown;
    shown.caption = box.windowTitle();
    shown.icon = box.icon();
    shown.buttons = static_cast<int>(box.buttons().size());
    shown.okIsThere = box.button(QMessageBox::Ok) != nullptr;
    // Qt's own label of the message box; if it were not found, text stays empty and format stays
    // AutoText, and the checks on them fail.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        shown.text = label->text();
        shown.format = label->textFormat();
    }
    return shown;
}

class ErrorBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Application, nullptr);
        // Saved and restored in TearDown, so the title set here does not reach tests outside this
        // fixture.
        savedTitle_ = Application->Title();
        Application->SetTitle(kTitle);
    }
    void TearDown() override { Application->SetTitle(savedTitle_); }

private:
    QString savedTitle_;
};

}  // namespace

TEST_F(ErrorBox, ShowsTheMessageWithAFullStopAsPlainText) {
    struct Case {
        QString message;
        QString text;
    };
    // The full stop is appended without looking at the text: after one already there ("Ende..")
    // and to an empty message, which gives ".".
    const Case cases[] = {
        {QStringLiteral("'abc' ist kein gültiger Integerwert"),
         QStringLiteral("'abc' ist kein gültiger Integerwert.")},
        {QStringLiteral("<b>x</b>"), QStringLiteral("<b>x</b>.")},  // literally, not bold
        {QStringLiteral("Ende."), QStringLiteral("Ende..")},        // always appended
        {QString(), QStringLiteral(".")},
    };
    for (const Case& c : cases) {
        const auto box = CreateErrorBox(kTitle, c.message);
        const Shown shown = Read(*box);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.caption, kTitle);
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        EXPECT_EQ(shown.buttons, 1);
        EXPECT_TRUE(shown.okIsThere);
        // Application modal, so no other window of the program takes input while the box is open.
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    }
}

TEST_F(ErrorBox, MessageOfEachKindOfError) {
    // EOverflow has a fixed message, EConvertError carries the one it was given, and a standard
    // exception gives its what() text.
    EXPECT_EQ(ErrorMessage(EOverflow()), QStringLiteral("Überlauf bei Gleitkomma-Operation"));
    EXPECT_EQ(ErrorMessage(EConvertError("'1,5' ist kein gültiger Integerwert")),
              QStringLiteral("'1,5' ist kein gültiger Integerwert"));
    EXPECT_EQ(ErrorMessage(std::runtime_error("Ärger")), QStringLiteral("Ärger"));
}

TEST_F(ErrorBox, AHandlerThatThrowsEndsAndTheBoxReportsItWithTheTitle) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        QString text;
    };
    // The third case throws an int, neither kind of exception, and gets the fixed "Unbekannter
    // Fehler".
    const Case cases[] = {
        {"Exception", [] { throw EConvertError("'<i>abc</i>' ist kein gültiger Integerwert"); },
         QStringLiteral("'<i>abc</i>' ist kein gültiger Integerwert.")},
        {"std::exception", [] { throw std::runtime_error("kaputt"); }, QStringLiteral("kaputt.")},
        {"anything else", [] { throw 42; }, QStringLiteral("Unbekannter Fehler.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form;
        auto* button = new TBitBtn(&form);
        button->setText(QStringLiteral("Zeichne"));
        button->setGeometry(10, 10, 100, 30);
        int reached = 0;
        int after = 0;
        button->SetOnClick([&] {
            // RunHandler catches what the handler throws; after stays 0, so the handler ends at
            // the throw and runs no further.
            RunHandler([&] {
                ++reached;
                c.raise();
                ++after;
            });
        });
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

        Shown shown;
        // Set up before the click, because the box runs its own modal loop inside the click; the
        // callback reads the box and closes it so the click returns.
        InModalLoop([&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            shown = Read(*box);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(button, Qt::LeftButton);

        EXPECT_EQ(reached, 1);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(shown.text, c.text);
        EXPECT_EQ(shown.format, Qt::PlainText);
        EXPECT_EQ(shown.caption, kTitle);
        EXPECT_EQ(shown.icon, QMessageBox::Critical);
        // The program goes on: the form is active again and takes the next click.
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // The second click throws again and shows another box, so a callback to close it is set
        // first.
        InModalLoop(
            [](QWidget* modal) { qobject_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click(); });
        QTest::mouseClick(button, Qt::LeftButton);
        // The handler ran a second time, so the first error left the button working.
        EXPECT_EQ(reached, 2);
    }
}

TEST_F(ErrorBox, BindClickGuardsTheHandlerAndPassesTheButtonAsSender) {
    // The handler takes the sender, which BindClick fills with the button that was clicked.
    struct Form : TForm {
        void Click(QObject* sender) {
            Sender = sender;
            throw EInvalidOp();
        }
        QObject* Sender = nullptr;
    } form;
    auto* button = new TBitBtn(&form);
    BindClick(button, static_cast<Form*>(&form), &Form::Click);
    QString text;
    InModalLoop([&text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = Read(*box).text;
        box->button(QMessageBox::Ok)->click();
    });
    button->click();
    EXPECT_EQ(form.Sender, button);
    // EInvalidOp's message, with the full stop the box appends.
    EXPECT_EQ(text, QStringLiteral("Fehler bei Gleitkomma-Operation."));
}

TEST(Application, TheMainFormIsShownByTheLoopAndClosingItEndsTheLoop) {
    ASSERT_NE(Application, nullptr);
    TForm* main = nullptr;
    // CreateForm fills the pointer; the first form created becomes the main form.
    Application->CreateForm(main);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(Application->MainForm(), main);
    TForm* second = nullptr;
    Application->CreateForm(second);
    EXPECT_EQ(Application->MainForm(), main);  // the first form stays the main form

    bool shownInLoop = false;
    // A zero timer fires only once Run has started the event loop, so the visibility is read from
    // inside that loop.
    QTimer::singleShot(0, qApp, [&] {
        shownInLoop = main->isVisible();
        // A dialog closing does not end the loop.
        TForm dialog(main);
        // The dialog closes itself from inside its own modal loop; the loop of Run goes on until
        // the main form closes.
        InModalLoop([&dialog](QWidget*) { dialog.Close(); });
        dialog.ShowModal();
        main->close();
    });
    // Run returns 0 once the main form has closed.
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_TRUE(shownInLoop);
    EXPECT_FALSE(main->isVisible());
}

// A text with a word longer than any line (a p of 300 characters) is shown whole, wrapped
// inside the word, in a box no wider than the screen and wide enough for its caption.
TEST_F(ErrorBox, ShowsALongTextAndTheCaptionWhole) {
    const QString word(300, QLatin1Char('x'));
    for (const QString& message :
         {QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(word), QStringLiteral("kurz")}) {
        const auto box = CreateErrorBox(kTitle, message);
        box->show();
        QApplication::processEvents();
        // What shows the text: the box's own label, unless something took its place.
        QWidget* shown = box->findChild<QWidget*>(QStringLiteral("stabplot_errorbox_text"));
        if (shown == nullptr || !shown->isVisible())
            shown = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->isVisible());
        // Width at least the minimum hint means nothing is cut off sideways; height at least
        // heightForWidth means all wrapped lines fit.
        EXPECT_LE(shown->minimumSizeHint().width(), shown->width()) << message.size();
        EXPECT_LE(shown->heightForWidth(shown->width()), shown->height()) << message.size();
        EXPECT_LE(box->frameGeometry().width(), box->screen()->availableGeometry().width());
        // The bold title-bar font gives a measure of the caption's width, which the box must
        // exceed.
        QFont bold = QApplication::font("QMdiSubWindowTitleBar");
        bold.setBold(true);
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(kTitle)) << message.size();
        // text() gives the message with the appended full stop, for the long message and the short
        // one alike.
        EXPECT_EQ(box->text(), message + QLatin1Char('.'));
        box->hide();
    }
}
