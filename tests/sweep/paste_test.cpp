// Long and markup-like texts in the real main window: a text of one mebibyte pasted into
// either field gives one error box with the message for an overlong message, and nothing
// else; a text that looks like markup is shown in the box as it is, never interpreted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QMessageBox>
#include <QObject>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/modalrecorder.h"
#include "tests/forms/shownmainwindow.h"

namespace {

const std::string kBox = "Stabdiagramm für Binomialverteilungen | ";
constexpr int kMebibyte = 1 << 20;

// Every message box shown while it lives, as it was when it was shown: its text and
// whether that text is plain.
class ShownBoxes : public QObject {
public:
    struct Box {
        QString text;
        Qt::TextFormat format;
    };

    ShownBoxes() { qApp->installEventFilter(this); }
    ~ShownBoxes() override { qApp->removeEventFilter(this); }

    const std::vector<Box>& Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched))
                seen_.push_back({box->text(), box->textFormat()});
        return false;
    }

private:
    std::vector<Box> seen_;
};

class PasteAndMarkup : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = ShowMainWindow();
        ASSERT_TRUE(window_->isActiveWindow());
        window_->findChild<TBitBtn*>("BitBtn1")->click();  // the preset chart
        picture_ = window_->findChild<TImage*>("imBild")->Bitmap()->copy();
    }

    TEdit* Field(const char* name) { return window_->findChild<TEdit*>(name); }

    // Moves the focus into the field from the other one by Tab or Shift+Tab, which selects
    // the field's whole text.
    void TabInto(TEdit* field) {
        const bool intoN = field == Field("edN");
        Field(intoN ? "edP" : "edN")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(QApplication::focusWidget(), intoN ? Qt::Key_Backtab : Qt::Key_Tab,
                        intoN ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(field->selectedText().toStdString(), field->text().toStdString());
    }

    // Presses Enter in the field; returns the modal windows shown, each closed as its OK
    // button would, and checks that the picture stayed, no window is left open and the
    // main window is active again once its activation has come through the event queue.
    std::vector<std::string> Enter(TEdit* field) {
        ModalRecorder recorder;
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeWindow(), window_.get());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_TRUE(widget == window_.get() || !widget->isVisible());
        EXPECT_TRUE(*window_->findChild<TImage*>("imBild")->Bitmap() == picture_);
        return recorder.Seen();
    }

    std::unique_ptr<TStabplot> window_;
    QImage picture_;
};

// The text goes through the clipboard and Ctrl+V into the field, its whole text selected
// first as Tab selects it, so the paste replaces it.
TEST_F(PasteAndMarkup, AMebibytePastedIntoEitherFieldGivesOnlyTheOverlongMessage) {
    const QString digits(kMebibyte, QLatin1Char('7'));
    const QString letters(kMebibyte, QLatin1Char('x'));
    for (const char* name : {"edN", "edP"}) {
        for (const QString& text : {digits, letters}) {
            Field("edN")->setText("10");
            Field("edP")->setText("0,5");
            QApplication::clipboard()->setText(text);
            TEdit* field = Field(name);
            ASSERT_NO_FATAL_FAILURE(TabInto(field));
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(field->text().size(), kMebibyte) << name;
            ASSERT_TRUE(field->text() == text) << name;

            ShownBoxes boxes;
            EXPECT_EQ(Enter(field),
                      std::vector<std::string>{kBox + "Format-Ergebnis länger als 4096 Zeichen."})
                << name << " " << text.at(0).toLatin1();
            ASSERT_EQ(boxes.Seen().size(), 1u);
            EXPECT_EQ(boxes.Seen()[0].format, Qt::PlainText);
            EXPECT_EQ(field->text().size(), kMebibyte);  // the field keeps what was pasted
        }
    }
}

struct MarkupCase {
    const char* field;
    const char* text;
    const char* message;  // the box's whole text
};

TEST_F(PasteAndMarkup, TextThatLooksLikeMarkupIsShownAsItIs) {
    const MarkupCase cases[] = {
        {"edN", "<b>fett</b>", "'<b>fett</b>' ist kein gültiger Integerwert."},
        {"edN", "<img src=x>", "'<img src=x>' ist kein gültiger Integerwert."},
        {"edN", "&lt;&amp;", "'&lt;&amp;' ist kein gültiger Integerwert."},
        {"edP", "<b>fett</b>", "'<b>fett</b>' ist kein gültiger Gleitkommawert."},
        {"edP", "<img src=x>", "'<img src=x>' ist kein gültiger Gleitkommawert."},
        {"edP", "<p style=\"color:red\">0,5</p>",
         "'<p style=\"color:red\">0,5</p>' ist kein gültiger Gleitkommawert."},
    };
    for (const MarkupCase& c : cases) {
        Field("edN")->setText("10");
        Field("edP")->setText("0,5");
        TEdit* field = Field(c.field);
        ASSERT_NO_FATAL_FAILURE(TabInto(field));
        QTest::keyClicks(field, QString::fromUtf8(c.text));
        ASSERT_EQ(field->text().toStdString(), c.text);

        ShownBoxes boxes;
        EXPECT_EQ(Enter(field), std::vector<std::string>{kBox + c.message}) << c.text;
        ASSERT_EQ(boxes.Seen().size(), 1u) << c.text;
        EXPECT_EQ(boxes.Seen()[0].text.toStdString(), c.message) << c.text;
        EXPECT_EQ(boxes.Seen()[0].format, Qt::PlainText) << c.text;
    }
}

}  // namespace
