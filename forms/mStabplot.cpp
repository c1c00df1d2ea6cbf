#include "forms/mStabplot.h"

#include "chart/boardinput.h"
#include "chart/chartdescription.h"
#include "chart/chartinput.h"
#include "chart/diagramm.h"
#include "forms/mAbout.h"
#include "forms/mAuswertung.h"
#include "forms/mFehler.h"
#include "forms/mHypothesentest.h"
#include "forms/mTafel.h"
#include "forms/mUmkehraufgaben.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/eventbinding.h"
#include "widgets/accessibletexts.h"
#include "widgets/chartmenu.h"
#include "widgets/charttooltip.h"

#include <vector>

TStabplot::TStabplot(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    // The stored preset of p is written with the comma; it is given the separator in force
    // now, so that the first press of "Zeichne" reads it.
    ui.edP->setText(QStringLiteral("0") + QLatin1Char(DecimalSeparator()) + QStringLiteral("5"));
    BindClick(ui.btAbout, this, &TStabplot::btAboutClick);
    BindClick(ui.btEnde, this, &TStabplot::btEndeClick);
    BindClick(ui.BitBtn1, this, &TStabplot::BitBtn1Click);
    chartMenu_ = &AttachChartMenu(*ui.imBild, [this] { return shownChart_; });
    chartMenu_->SetEvaluationHandler([this] { ZeigeAuswertung(); });
    chartMenu_->SetTestHandler([this] { ZeigeHypothesentest(); });
    chartMenu_->SetInverseHandler([this] { ZeigeUmkehraufgaben(); });
    chartMenu_->SetBoardHandler([this] { ZeigeTafelansicht(); });
    // The worksheet takes the view the classroom window shows while that is open.
    chartMenu_->SetWorksheetView([this]() -> std::optional<TBoardView> {
        if (tafel_ && tafel_->isVisible())
            return tafel_->View();
        return std::nullopt;
    });
    AttachChartToolTip(*ui.imBild, [this] { return shownChart_; });
    // For a screen reader: what the window is for, what each field takes, what the
    // picture shows.
    setAccessibleDescription(QStringLiteral("Zeichnet das Stabdiagramm der Binomialverteilung B(n; p)."));
    DescribeField(*ui.lbN, *ui.edN, QStringLiteral("n"), [](char) { return NFieldDescription(); });
    DescribeField(*ui.lbP, *ui.edP, QStringLiteral("p"), PFieldDescription);
    DescribeChartPicture(*ui.imBild, shownChart_);
    // A reader walks the controls in the order of the window's children: each label just
    // before its field (the form stores the picture after the three buttons, so that these
    // follow each other as Tab takes them, the picture last). The moved label overlaps no
    // other control, so the window looks as before.
    ui.lbP->stackUnder(ui.edP);
}

void TStabplot::btAboutClick(QObject*) {
    TAboutBox aboutBox(this);
    aboutBox.ShowModal();
}

void TStabplot::btEndeClick(QObject*) {
    Close();
}

void TStabplot::BitBtn1Click(QObject*) {
    const TChartInput input = ReadChartInput(ui.edN->text().toStdString(), ui.edP->text().toStdString());

    // Each field is written before its test is reported, so it also holds a refused value;
    // a text that does not convert leaves it as it was and ends the command in the error
    // box, after the dialog of a value refused before it.
    if (input.n)
        n = *input.n;
    if (input.nRefused)
        ZeigeDatenFehler(kNRangeMessage);
    if (input.p)
        p = *input.p;
    if (input.pRefused)
        ZeigeDatenFehler(kPRangeMessage);
    if (input.error)
        std::rethrow_exception(input.error);

    if (input.Accepted())
        ZeichneDiagramm(n, p, *input.typedP);
}

void TStabplot::ZeichneDiagramm(std::int32_t chartN, Real6 chartP, const TDecimal& typedP) {
    shownChart_.reset();
    chartMenu_->UpdateActions();
    if (auswertung_)
        auswertung_->ForgetChart();
    TVerteilung table;
    try {
        table = DrawDistributionChart(ui.imBild->Canvas(), chartN, chartP);
    } catch (...) {
        DescribeChartPicture(*ui.imBild, shownChart_);  // no chart: the drawing is left half done
        throw;
    }
    shownChart_ = TChartData{chartN, chartP, typedP, table};
    DescribeChartPicture(*ui.imBild, shownChart_);
    chartMenu_->UpdateActions();
    if (auswertung_ && auswertung_->isVisible())
        auswertung_->ShowChart(*shownChart_);
    if (tafel_ && tafel_->isVisible())
        tafel_->ShowChart(*shownChart_);
    // The test follows the chart, so that its rejection region, which the Tafelansicht marks,
    // is that of the chart shown.
    if (hypothesentest_)
        hypothesentest_->Preset(chartN, chartP);
}

void TStabplot::ZeigeAuswertung() {
    if (!shownChart_)
        return;
    if (!auswertung_) {
        auswertung_ = new TAuswertung(this, *ui.imBild);
        auswertung_->SetTestHandler([this](std::int32_t testN, Real6 testP) {
            ZeigeHypothesentest();
            // Asked for from the evaluation, the test is that of its chart, whatever the
            // window held before.
            hypothesentest_->Preset(testN, testP);
        });
    }
    auswertung_->ShowChart(*shownChart_);
    auswertung_->show();
    auswertung_->raise();
    auswertung_->activateWindow();
}

void TStabplot::ZeigeDatenFehler(const TRangeMessage& message) {
    TDatenFehler datenFehler(this);
    datenFehler.SetzeFehler(QString::fromUtf8(message.heading), QString::fromUtf8(message.explanation));
    datenFehler.ShowModal();
}

TAuswertung* TStabplot::Auswertung() const {
    return auswertung_;
}

void TStabplot::ZeigeHypothesentest() {
    if (!hypothesentest_) {
        hypothesentest_ = new THypothesentest(this);
        if (shownChart_)
            hypothesentest_->Preset(shownChart_->n, shownChart_->p);
    }
    hypothesentest_->show();
    hypothesentest_->raise();
    hypothesentest_->activateWindow();
}

void TStabplot::ZeigeUmkehraufgaben() {
    if (!umkehraufgaben_)
        umkehraufgaben_ = new TUmkehraufgaben(this);
    umkehraufgaben_->show();
    umkehraufgaben_->raise();
    umkehraufgaben_->activateWindow();
}

THypothesentest* TStabplot::Hypothesentest() const {
    return hypothesentest_;
}

TUmkehraufgaben* TStabplot::Umkehraufgaben() const {
    return umkehraufgaben_;
}

void TStabplot::ZeigeTafelansicht() {
    if (!shownChart_)
        return;
    if (!tafel_) {
        // The button of the window carries its values over as if they were typed here.
        tafel_ = new TTafelansicht(this, [this](const QString& nText, const QString& pText) {
            ui.edN->setText(nText);
            ui.edP->setText(pText);
            BitBtn1Click(ui.BitBtn1);
        });
    }
    tafel_->ShowChart(*shownChart_);
    tafel_->SetMarkedRegion(BoardMarksOnOpening(
        *shownChart_, hypothesentest_ && hypothesentest_->isVisible() ? &hypothesentest_->Test() : nullptr,
        auswertung_ && auswertung_->isVisible() ? auswertung_->Interval() : std::nullopt));
    tafel_->show();
    tafel_->raise();
    tafel_->activateWindow();
}

TTafelansicht* TStabplot::Tafelansicht() const {
    return tafel_;
}
