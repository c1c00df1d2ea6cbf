// Random typed pairs through the real main window, as the keyboard gives them: Shift+Tab
// into the n field (which selects its text), the n text, Tab into the p field, the p text,
// Enter. Valid pairs, values out of range, texts that do not convert and values too large
// for six bytes, mixed. After each command the window still handles events, no dialog is
// left, the fields hold what the command read and the picture is the one drawn directly
// for those values, or the previous one where nothing was to be drawn. Then the resident
// size across a thousand drawings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chart/diagramm.h"
#include "chart/inputrange.h"
#include "forms/mStabplot.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/modalrecorder.h"
#include "tests/forms/shownmainwindow.h"

namespace {

const std::string kBox = "Stabdiagramm für Binomialverteilungen | ";
const std::string kNDialog =
    "Fehler in den Daten | FEHLER: Falscher n-Bereich | Der Datenbereich von n muss zwischen "
    "3 und 100 liegen!";
const std::string kPDialog =
    "Fehler in den Daten | FEHLER: Falscher p-Bereich | Der Datenbereich von p muss zwischen "
    "0,01 und 1 liegen!";

// A typed pair and what kind of value each text is.
struct TypedPair {
    enum class N { kInRange, kOutOfRange, kNoInteger };
    enum class P { kInRange, kOutOfRange, kNoFloat, kTooLarge };

    std::string n, p;
    N nKind;
    P pKind;
    std::int32_t nValue = 0;  // for a text that converts
};

// Seeded random pairs of every kind, in the forms a user might type them.
class PairGenerator {
public:
    explicit PairGenerator(std::uint32_t seed) : random_(seed) {}

    TypedPair Next() {
        TypedPair pair;
        const int nRoll = Uniform(0, 99);
        pair.nKind = nRoll < 70   ? TypedPair::N::kInRange
                     : nRoll < 85 ? TypedPair::N::kOutOfRange
                                  : TypedPair::N::kNoInteger;
        const int pRoll = Uniform(0, 99);
        pair.pKind = pRoll < 70   ? TypedPair::P::kInRange
                     : pRoll < 80 ? TypedPair::P::kOutOfRange
                     : pRoll < 90 ? TypedPair::P::kNoFloat
                                  : TypedPair::P::kTooLarge;
        switch (pair.nKind) {
            case TypedPair::N::kInRange:
                pair.nValue = Uniform(3, 100);
                pair.n = IntegerText(pair.nValue);
                break;
            case TypedPair::N::kOutOfRange:
                pair.nValue = Pick<std::int32_t>(
                    {Uniform(-1000, 2), Uniform(101, 100000), Uniform(101, 2147483647), -2147483647});
                pair.n = IntegerText(pair.nValue);
                break;
            case TypedPair::N::kNoInteger:
                pair.n = NoInteger();
                break;
        }
        switch (pair.pKind) {
            case TypedPair::P::kInRange:
                pair.p = PInRange();
                break;
            case TypedPair::P::kOutOfRange:
                pair.p = POutOfRange();
                break;
            case TypedPair::P::kNoFloat:
                pair.p = NoFloat();
                break;
            case TypedPair::P::kTooLarge:
                pair.p = Digits(1, 1, '1') + "," + Digits(0, 3) + "E" + std::to_string(Uniform(39, 4900));
                break;
        }
        return pair;
    }

private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool Chance(int percent) { return Uniform(0, 99) < percent; }
    template <class T>
    T Pick(std::initializer_list<T> choices) {
        return choices.begin()[Uniform(0, static_cast<int>(choices.size()) - 1)];
    }
    // Between min and max random digits, the first of them at least `lowest`.
    std::string Digits(int min, int max, char lowest = '0') {
        std::string digits;
        const int count = Uniform(min, max);
        for (int i = 0; i < count; ++i)
            digits += static_cast<char>(Uniform(i == 0 ? lowest : '0', '9'));
        return digits;
    }

    // Decimal with blanks before it, a plus sign or leading zeros, or "$" and hexadecimal
    // digits of the two's-complement pattern.
    std::string IntegerText(std::int32_t value) {
        char hex[16];
        std::snprintf(hex, sizeof hex, Chance(50) ? "$%X" : "$%x", static_cast<std::uint32_t>(value));
        const std::string decimal = std::to_string(value);
        switch (Uniform(0, 5)) {
            case 0:
                return std::string(Uniform(1, 3), ' ') + decimal;
            case 1:
                return value >= 0 ? "+" + decimal : decimal;
            case 2:
                return value >= 0 ? "00" + decimal : decimal;
            case 3:
                return hex;
            default:
                return decimal;
        }
    }

    std::string NoInteger() {
        const std::string number = std::to_string(Uniform(3, 100));
        return Pick<std::string>({number + " ", number + ",0", "1e1", "", "-", "- 5", "$", "$123456789",
                                  "2147483648", "-2147483648", "x" + number,
                                  number.substr(0, 1) + "o" + number.substr(1), "zehn", "ä", "<b>fett</b>",
                                  "<img src=x>", "&amp;", "%s%n", "'"});
    }

    // 0.02 to 0.98 and a little more: "0," and digits, with blanks around it, a plus
    // sign, without the leading zero, or as digits with a negative exponent.
    std::string PInRange() {
        char hundredths[4];
        std::snprintf(hundredths, sizeof hundredths, "%02d", Uniform(2, 98));
        const std::string digits = hundredths + Digits(0, 12);
        const std::string plain = "0," + digits;
        switch (Uniform(0, 6)) {
            case 0:
                return std::string(Uniform(1, 3), ' ') + plain + std::string(Uniform(0, 2), ' ');
            case 1:
                return "+" + plain;
            case 2:
                return plain.substr(1);
            case 3:
                return digits + (Chance(50) ? "E-" : "e-") + std::to_string(digits.size());
            default:
                return plain;
        }
    }

    std::string POutOfRange() {
        return Pick<std::string>({"0,00" + Digits(0, 4), "0", "1", "1," + Digits(1, 6), "1E",
                                  "0,99999999999999", "-0,5", "-" + Digits(1, 3, '1'),
                                  Digits(1, 4, '2') + "," + Digits(0, 3), ",", "1E-40", "0,0099"});
    }

    std::string NoFloat() {
        return Pick<std::string>({"0.5", "x", "0,5x", "- 0,5", "0,5,5", "1E5000", "1E4999", "", "ä", "0,5 1",
                                  "<img src=x>", "<b>fett</b>", "e5", "%s"});
    }

    std::mt19937 random_;
};

// Types the text into the widget key by key. keyClicks knows only ASCII keys; any other
// character is sent as the key of its capital letter with the character as its text, as
// a German keyboard's "ä" key sends it.
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, static_cast<char>(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
}

// The resident size of this process, from /proc/self/status, in kibibytes.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// What one command did.
struct Outcome {
    std::vector<std::string> shown;  // the modal windows in order
    bool handledEventsAfterwards = false;
    QWidget* activeAfterwards = nullptr;  // the active window
};

class WindowSweep : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = ShowMainWindow();
        ASSERT_TRUE(window_->isActiveWindow());
        edN_ = window_->findChild<TEdit*>("edN");
        edP_ = window_->findChild<TEdit*>("edP");
        imBild_ = window_->findChild<TImage*>("imBild");
        ASSERT_TRUE(edN_ && edP_ && imBild_);
        // A first chart, the preset one, so that every later command finds a picture.
        window_->findChild<TBitBtn*>("BitBtn1")->click();
        ASSERT_NE(imBild_->Bitmap(), nullptr);
        edP_->setFocus(Qt::TabFocusReason);
    }

    // Selects the field's whole text as Tab does and replaces it with `text` by typing; an
    // empty text by deleting the selection.
    void TypeInto(TEdit* field, Qt::Key tab, const std::string& text) {
        const Qt::KeyboardModifiers shift = tab == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::keyClick(QApplication::focusWidget(), tab, shift);
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_EQ(field->selectedText().toStdString(), field->text().toStdString());
        if (text.empty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            TypeText(field, QString::fromStdString(text));
        ASSERT_EQ(field->text().toStdString(), text);
    }

    // How the texts get into the fields: typed key by key, or set as a whole. A field
    // keeps every typed key for its undo, so only set texts leave the fields' memory
    // as it was.
    enum class Entry { kTyped, kSet };

    // Puts the pair into the fields and presses Enter in the p field, closing every
    // dialog as its OK button would.
    Outcome Command(const TypedPair& pair, Entry entry = Entry::kTyped) {
        Outcome outcome;
        if (entry == Entry::kSet) {
            edN_->setText(QString::fromStdString(pair.n));
            edP_->setText(QString::fromStdString(pair.p));
        } else {
            TypeInto(edN_, Qt::Key_Backtab, pair.n);
            TypeInto(edP_, Qt::Key_Tab, pair.p);
            if (::testing::Test::HasFatalFailure())
                return outcome;
        }

        // Posted before the command: it fires once the event loop runs again.
        bool fired = false;
        QTimer probe;
        probe.setSingleShot(true);
        QObject::connect(&probe, &QTimer::timeout, [&fired] { fired = true; });
        probe.start(0);
        {
            ModalRecorder recorder;
            QTest::keyClick(edP_, Qt::Key_Return);
            outcome.shown = recorder.Seen();
        }
        // At least one turn: the window that was active before a dialog gets its
        // activation back through the event queue.
        int turn = 0;
        do
            QApplication::processEvents();
        while (!fired && ++turn < 100);
        outcome.handledEventsAfterwards = fired;
        outcome.activeAfterwards = QApplication::activeWindow();
        return outcome;
    }

    // The picture drawn directly for n and p on a fresh surface of the area's size, and
    // the message of the error that ended the drawing, if one did.
    std::pair<QImage, std::optional<std::string>> DrawnDirectly(std::int32_t n, Real6 p) {
        QImage bitmap = CreateBitmapSurface(imBild_->size(), imBild_->devicePixelRatioF());
        TBitmapCanvas canvas(bitmap);
        try {
            DrawDistributionChart(canvas, n, p);
        } catch (const Exception& error) {
            return {bitmap, error.Message()};
        }
        return {bitmap, std::nullopt};
    }

    // Runs the pair and checks everything the command must have done with it.
    void CommandAndCheck(const TypedPair& pair) {
        const std::int32_t nBefore = window_->N();
        const Real6 pBefore = window_->P();
        const QImage pictureBefore = imBild_->Bitmap()->copy();
        const auto windowsBefore = QApplication::topLevelWidgets().size();

        std::vector<std::string> expected;
        std::int32_t nAfter = nBefore;
        Real6 pAfter = pBefore;
        std::optional<QImage> picture;  // the picture afterwards where it changes
        if (pair.nKind == TypedPair::N::kNoInteger) {
            expected.push_back(kBox + "'" + pair.n + "' ist kein gültiger Integerwert.");
        } else {
            nAfter = pair.nValue;
            if (pair.nKind == TypedPair::N::kOutOfRange)
                expected.push_back(kNDialog);
            if (pair.pKind == TypedPair::P::kNoFloat) {
                expected.push_back(kBox + "'" + pair.p + "' ist kein gültiger Gleitkommawert.");
            } else if (pair.pKind == TypedPair::P::kTooLarge) {
                expected.push_back(kBox + "Überlauf bei Gleitkomma-Operation.");
            } else {
                pAfter = ExtendedToReal6(StrToFloat(pair.p));
                ASSERT_EQ(IsPInRange(pAfter), pair.pKind == TypedPair::P::kInRange) << pair.p;
                if (pair.pKind == TypedPair::P::kOutOfRange)
                    expected.push_back(kPDialog);
                else if (pair.nKind == TypedPair::N::kInRange) {
                    auto [bitmap, error] = DrawnDirectly(nAfter, pAfter);
                    picture = bitmap;
                    if (error)
                        expected.push_back(kBox + *error + ".");
                }
            }
        }

        const Outcome outcome = Command(pair);
        const std::string where = "n '" + pair.n + "', p '" + pair.p + "'";
        EXPECT_EQ(outcome.shown, expected) << where;
        EXPECT_TRUE(outcome.handledEventsAfterwards) << where;
        ASSERT_EQ(outcome.activeAfterwards, window_.get()) << where << ": no longer active";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << where;
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_TRUE(widget == window_.get() || !widget->isVisible())
                << where << ": " << widget->metaObject()->className() << " still shown";
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore) << where;
        EXPECT_EQ(window_->N(), nAfter) << where;
        EXPECT_EQ(window_->P().bytes(), pAfter.bytes()) << where;
        EXPECT_TRUE(*imBild_->Bitmap() == (picture ? *picture : pictureBefore))
            << where << (picture ? ": not the chart drawn directly" : ": the picture changed");
        ++commands_;
        drawn_ += picture ? 1 : 0;
    }

    std::unique_ptr<TStabplot> window_;
    TEdit* edN_ = nullptr;
    TEdit* edP_ = nullptr;
    TImage* imBild_ = nullptr;
    int commands_ = 0;
    int drawn_ = 0;
};

// Each dialog, and each box, gives the activation back to the window that was active
// before it, also when a second one follows the first within the same command.
TEST_F(WindowSweep, EveryCommandLeavesTheMainWindowActive) {
    using N = TypedPair::N;
    using P = TypedPair::P;
    const TypedPair pairs[] = {
        {"10", "0,5", N::kInRange, P::kInRange, 10},  {"2", "0,5", N::kOutOfRange, P::kInRange, 2},
        {"10", "1", N::kInRange, P::kOutOfRange, 10}, {"x", "0,5", N::kNoInteger, P::kInRange},
        {"10", "x", N::kInRange, P::kNoFloat, 10},    {"2", "1", N::kOutOfRange, P::kOutOfRange, 2},
        {"2", "x", N::kOutOfRange, P::kNoFloat, 2},   {"2", "1E39", N::kOutOfRange, P::kTooLarge, 2},
    };
    for (const TypedPair& pair : pairs) {
        const Outcome outcome = Command(pair);
        EXPECT_EQ(outcome.activeAfterwards, window_.get()) << "n '" << pair.n << "', p '" << pair.p << "'";
    }
}

TEST_F(WindowSweep, RandomTypedPairsLeaveTheWindowAsTheCommandPromises) {
    PairGenerator generator(20240611);
    for (int i = 0; i < 400 && !HasFailure(); ++i)
        CommandAndCheck(generator.Next());
    RecordProperty("commands", commands_);
    RecordProperty("drawn", drawn_);
}

// The resident size after a warm-up and after a thousand more drawings, with the other
// kinds of pair between them, grows by no more than a small allowance: nothing a command
// creates is kept. The texts are set, not typed: a field's undo keeps every typed key,
// some twenty bytes each, which is the field's own memory, not the command's.
TEST_F(WindowSweep, AThousandDrawingsKeepNothing) {
    PairGenerator generator(7);
    const auto drawings = [&](int count) {
        for (int drawn = 0; drawn < count && !HasFailure();) {
            const TypedPair pair = generator.Next();
            ASSERT_TRUE(Command(pair, Entry::kSet).handledEventsAfterwards);
            if (pair.nKind != TypedPair::N::kNoInteger) {
                ASSERT_EQ(window_->N(), pair.nValue) << pair.n;
            }
            drawn += pair.nKind == TypedPair::N::kInRange && pair.pKind == TypedPair::P::kInRange;
            ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    drawings(200);
    const long warm = ResidentKiB();
    drawings(1000);
    const long after = ResidentKiB();
    ASSERT_GT(warm, 0);
    RecordProperty("vmrss_after_warm_up_kib", static_cast<int>(warm));
    RecordProperty("vmrss_after_1000_more_drawings_kib", static_cast<int>(after));
    std::printf("VmRSS: %ld KiB after the warm-up, %ld KiB after 1000 more drawings\n", warm, after);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in its quarantine, so the resident size
    // grows without any leak; LeakSanitizer checks for leaks at the end of the run instead.
    GTEST_SKIP() << "the resident size is not comparable under AddressSanitizer";
#else
    EXPECT_LE(after - warm, 1024) << "grew by " << after - warm << " KiB";
#endif
}

}  // namespace
