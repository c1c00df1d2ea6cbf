// The draw command as the user meets it: the typed texts of n and p, the values it takes,
// the dialogs and error boxes it shows in their order, and whether a chart is drawn.
#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/graphics.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/modalrecorder.h"

namespace {

const std::string kNDialog =
    "Fehler in den Daten | FEHLER: Falscher n-Bereich | Der Datenbereich von n muss zwischen "
    "3 und 100 liegen!";
const std::string kPDialog =
    "Fehler in den Daten | FEHLER: Falscher p-Bereich | Der Datenbereich von p muss zwischen "
    "0,01 und 1 liegen!";
const std::string kBox = "Stabdiagramm für Binomialverteilungen | ";

std::string IntegerMessage(const std::string& text) {
    return kBox + "'" + text + "' ist kein gültiger Integerwert.";
}
std::string FloatMessage(const std::string& text) {
    return kBox + "'" + text + "' ist kein gültiger Gleitkommawert.";
}
const std::string kOverflow = kBox + "Überlauf bei Gleitkomma-Operation.";

struct Row {
    char separator;
    std::string n, p;
    std::vector<std::string> shown;  // modal windows in order
    bool drawn;
    std::int32_t nAfter;  // the field n afterwards
    Extended pAfter;      // the field p afterwards, widened
};

// The fields before each row: n = 7, p = 0.25, from an earlier command that drew.
constexpr std::int32_t kN0 = 7;
constexpr Extended kP0 = 0.25_ext;

class DrawCommand : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        SetDecimalSeparator(GetParam().separator);
        Application->SetTitle("Stabdiagramm für Binomialverteilungen");
        window_ = std::make_unique<TStabplot>(nullptr);
        window_->show();
        Edit("edN")->setText("7");
        Edit("edP")->setText(GetParam().separator == ',' ? "0,25" : "0.25");
        Run();
        ASSERT_EQ(window_->N(), kN0);
        // Mark the picture so that a new chart shows: a chart paints the whole area white.
        TCanvas& canvas = window_->findChild<TImage*>("imBild")->Canvas();
        canvas.SetPenColor(clBlack);
        canvas.MoveTo(0, 5);
        canvas.LineTo(10, 5);
    }

    TEdit* Edit(const char* name) { return window_->findChild<TEdit*>(name); }

    std::vector<std::string> Run() {
        ModalRecorder recorder;
        window_->findChild<TBitBtn*>("BitBtn1")->click();
        return recorder.Seen();
    }

    bool Drawn() {
        const QImage* bitmap = window_->findChild<TImage*>("imBild")->Bitmap();
        return bitmap->pixel(5, 5) == qRgb(255, 255, 255);
    }

    std::unique_ptr<TStabplot> window_;
};

TEST_P(DrawCommand, ReadsChecksReportsAndDraws) {
    const Row& row = GetParam();
    Edit("edN")->setText(QString::fromStdString(row.n));
    Edit("edP")->setText(QString::fromStdString(row.p));
    EXPECT_EQ(Run(), row.shown);
    EXPECT_EQ(Drawn(), row.drawn);
    EXPECT_EQ(window_->N(), row.nAfter);
    EXPECT_EQ(Real6ToExtended(window_->P()), Real6ToExtended(ExtendedToReal6(row.pAfter)));
    // The fields keep what was typed.
    EXPECT_EQ(Edit("edN")->text().toStdString(), row.n);
    EXPECT_EQ(Edit("edP")->text().toStdString(), row.p);
}

const Row kRows[] = {
    // The preset texts.
    {',', "10", "0,5", {}, true, 10, 0.5_ext},
    {'.', "10", "0,5", {FloatMessage("0,5")}, false, 10, kP0},
    {'.', "10", "0.5", {}, true, 10, 0.5_ext},
    // n: accepted and refused values, and texts that are no integer.
    {',', "3", "0,5", {}, true, 3, 0.5_ext},
    {',', "100", "0,5", {}, true, 100, 0.5_ext},
    {',', "$64", "0,5", {}, true, 100, 0.5_ext},
    {',', "+10", "0,5", {}, true, 10, 0.5_ext},
    {',', "   10", "0,5", {}, true, 10, 0.5_ext},
    {',', "0010", "0,5", {}, true, 10, 0.5_ext},
    {',', "2", "0,5", {kNDialog}, false, 2, 0.5_ext},
    {',', "101", "0,5", {kNDialog}, false, 101, 0.5_ext},
    {',', "0", "0,5", {kNDialog}, false, 0, 0.5_ext},
    {',', "-5", "0,5", {kNDialog}, false, -5, 0.5_ext},
    {',', "$FFFFFFFF", "0,5", {kNDialog}, false, -1, 0.5_ext},
    {',', "-2147483647", "0,5", {kNDialog}, false, -2147483647, 0.5_ext},
    {',', "10 ", "0,5", {IntegerMessage("10 ")}, false, kN0, kP0},
    {',', "1e1", "0,5", {IntegerMessage("1e1")}, false, kN0, kP0},
    {',', "10,0", "0,5", {IntegerMessage("10,0")}, false, kN0, kP0},
    {',', "- 5", "0,5", {IntegerMessage("- 5")}, false, kN0, kP0},
    {',', "", "0,5", {IntegerMessage("")}, false, kN0, kP0},
    {',', "-", "0,5", {IntegerMessage("-")}, false, kN0, kP0},
    {',', "2147483648", "0,5", {IntegerMessage("2147483648")}, false, kN0, kP0},
    {',', "-2147483648", "0,5", {IntegerMessage("-2147483648")}, false, kN0, kP0},
    // p: tested as stored in six bytes.
    {',', "10", "0,01", {}, true, 10, 0.01_ext},
    {',', "10", "0,0099", {kPDialog}, false, 10, 0.0099_ext},
    {',', "10", "0,99", {}, true, 10, 0.99_ext},
    {',', "10", "1", {kPDialog}, false, 10, 1.0_ext},
    {',', "10", "1,0", {kPDialog}, false, 10, 1.0_ext},
    {',', "10", "0,9999999999999", {kPDialog}, false, 10, 1.0_ext},
    {',', "10", ",5", {}, true, 10, 0.5_ext},
    {',', "10", ",", {kPDialog}, false, 10, 0.0_ext},
    {',', "10", " 0,5 ", {}, true, 10, 0.5_ext},
    {',', "10", "+0,5", {}, true, 10, 0.5_ext},
    {',', "10", "- 0,5", {FloatMessage("- 0,5")}, false, 10, kP0},
    {',', "10", "5E-1", {}, true, 10, 0.5_ext},
    {',', "10", "5e-1", {}, true, 10, 0.5_ext},
    {',', "10", "1E", {kPDialog}, false, 10, 1.0_ext},
    {',', "10", "1E-40", {kPDialog}, false, 10, 0.0_ext},
    {',', "10", "1E39", {kOverflow}, false, 10, kP0},
    {',', "10", "1E500", {kOverflow}, false, 10, kP0},
    {',', "10", "1E4999", {FloatMessage("1E4999")}, false, 10, kP0},
    {',', "10", "1E5000", {FloatMessage("1E5000")}, false, 10, kP0},
    {',', "10", "0.5", {FloatMessage("0.5")}, false, 10, kP0},
    // Both values: n first, then p; p is not read when n does not convert.
    {',', "2", "1", {kNDialog, kPDialog}, false, 2, 1.0_ext},
    {',', "2", "x", {kNDialog, FloatMessage("x")}, false, 2, kP0},
    {',', "x", "1", {IntegerMessage("x")}, false, kN0, kP0},
    // Texts that look like markup are shown as they are.
    {',', "<b>3</b>", "0,5", {IntegerMessage("<b>3</b>")}, false, kN0, kP0},
};

INSTANTIATE_TEST_SUITE_P(Rows, DrawCommand, ::testing::ValuesIn(kRows));

TEST(DrawCommandAfterRefusal, AValidRunDrawsNormally) {
    SetDecimalSeparator(',');
    Application->SetTitle("Stabdiagramm für Binomialverteilungen");
    TStabplot window(nullptr);
    window.show();
    auto* edN = window.findChild<TEdit*>("edN");
    auto* edP = window.findChild<TEdit*>("edP");
    auto* draw = window.findChild<TBitBtn*>("BitBtn1");
    edN->setText("2");
    edP->setText("1");
    {
        ModalRecorder recorder;
        draw->click();
        EXPECT_EQ(recorder.Seen(), (std::vector<std::string>{kNDialog, kPDialog}));
    }
    EXPECT_EQ(window.findChild<TImage*>("imBild")->Bitmap(), nullptr);  // nothing drawn yet
    edN->setText("10");
    edP->setText("0,5");
    {
        ModalRecorder recorder;
        draw->click();
        EXPECT_TRUE(recorder.Seen().empty());
    }
    const QImage* bitmap = window.findChild<TImage*>("imBild")->Bitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->size(), QSize(593, 377));
    // The bar of k = 5 reaches from the base line up to y = 50.
    EXPECT_EQ(bitmap->pixel(295, 51), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap->pixel(295, 45), qRgb(255, 255, 255));
}

}  // namespace
