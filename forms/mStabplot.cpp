#include "forms/mStabplot.h"

#include "chart/chartinput.h"
#include "chart/diagramm.h"
#include "forms/mAbout.h"
#include "forms/mAuswertung.h"
#include "forms/mFehler.h"
#include "platform/window/eventbinding.h"
#include "widgets/chartmenu.h"
#include "widgets/charttooltip.h"

TStabplot::TStabplot(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    BindClick(ui.btAbout, this, &TStabplot::btAboutClick);
    BindClick(ui.btEnde, this, &TStabplot::btEndeClick);
    BindClick(ui.BitBtn1, this, &TStabplot::BitBtn1Click);
    chartMenu_ = &AttachChartMenu(*ui.imBild, [this] { return shownChart_; });
    chartMenu_->SetEvaluationHandler([this] { ZeigeAuswertung(); });
    AttachChartToolTip(*ui.imBild, [this] { return shownChart_; });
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
        ZeichneDiagramm(n, p);
}

void TStabplot::ZeichneDiagramm(std::int32_t chartN, Real6 chartP) {
    shownChart_.reset();
    chartMenu_->UpdateActions();
    if (auswertung_)
        auswertung_->ForgetChart();
    const TVerteilung table = DrawDistributionChart(ui.imBild->Canvas(), chartN, chartP);
    shownChart_ = TChartData{chartN, chartP, table};
    chartMenu_->UpdateActions();
    if (auswertung_ && auswertung_->isVisible())
        auswertung_->ShowChart(*shownChart_);
}

void TStabplot::ZeigeAuswertung() {
    if (!shownChart_)
        return;
    if (!auswertung_)
        auswertung_ = new TAuswertung(this, *ui.imBild);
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
