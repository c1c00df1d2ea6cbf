#include "forms/mStabplot.h"

#include "chart/diagramm.h"
#include "forms/mAbout.h"
#include "forms/mFehler.h"
#include "platform/runtime/convert.h"
#include "platform/window/eventbinding.h"
#include "widgets/chartmenu.h"

TStabplot::TStabplot(QWidget* owner) : TForm(owner) {
    ui.setupUi(this);
    BindClick(ui.btAbout, this, &TStabplot::btAboutClick);
    BindClick(ui.btEnde, this, &TStabplot::btEndeClick);
    BindClick(ui.BitBtn1, this, &TStabplot::BitBtn1Click);
    AttachChartMenu(*ui.imBild, [this] { return shownChart_; });
}

void TStabplot::btAboutClick(QObject*) {
    TAboutBox aboutBox(this);
    aboutBox.ShowModal();
}

void TStabplot::btEndeClick(QObject*) {
    Close();
}

void TStabplot::BitBtn1Click(QObject*) {
    bool ok = true;

    // Each field is written before its test, so it also holds a refused value; a text that
    // does not convert leaves it as it was and ends the command.
    n = StrToInt(ui.edN->text().toStdString());
    if (!IsNInRange(n)) {
        ok = false;
        ZeigeDatenFehler(kNRangeMessage);
    }

    // p is read whatever n was, and tested as stored in six bytes.
    p = ExtendedToReal6(StrToFloat(ui.edP->text().toStdString()));
    if (!IsPInRange(p)) {
        ok = false;
        ZeigeDatenFehler(kPRangeMessage);
    }

    if (ok)
        ZeichneDiagramm(n, p);
}

void TStabplot::ZeichneDiagramm(std::int32_t n, Real6 p) {
    shownChart_.reset();
    const TVerteilung table = DrawDistributionChart(ui.imBild->Canvas(), n, p);
    shownChart_ = TChartData{n, p, table};
}

void TStabplot::ZeigeDatenFehler(const TRangeMessage& message) {
    TDatenFehler datenFehler(this);
    datenFehler.SetzeFehler(QString::fromUtf8(message.heading), QString::fromUtf8(message.explanation));
    datenFehler.ShowModal();
}
