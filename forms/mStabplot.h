#pragma once

#include <cstdint>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/chartdata.h"
#include "chart/inputrange.h"
#include "chart/real6.h"
#endif

#include <QPointer>

#include <optional>
#include "ui_mStabplot.h"

class TAuswertung;
class THypothesentest;
class TUmkehraufgaben;
class TChartMenu;
class TTafelansicht;

// The main window: the fields for n and p, the draw button "Zeichne", "Info", the close
// button and the picture area with the chart.
class TStabplot : public TForm {
    Q_OBJECT

public:
    explicit TStabplot(QWidget* owner);

    void btAboutClick(QObject* Sender);
    void btEndeClick(QObject* Sender);
    // The draw command: reads and checks n and p, reports each value out of range in its
    // own error dialog, and draws the chart when both are in range.
    void BitBtn1Click(QObject* Sender);

    // Draws the chart of B(n, p) over the whole picture area; an open evaluation window and
    // Tafelansicht follow it, and the window "Hypothesentest" takes its n and p.
    void ZeichneDiagramm(std::int32_t chartN, Real6 chartP, const TDecimal& typedP);

    // Opens the evaluation window of the chart shown, or raises it where it is open
    // (the picture area's menu, F9). Does nothing before the first chart.
    void ZeigeAuswertung();
    TAuswertung* Auswertung() const;
    // Opens the window "Hypothesentest" (F7) or raises it; on its first opening it takes n
    // and p of the chart shown, where there is one, and then those of each chart drawn.
    void ZeigeHypothesentest();
    THypothesentest* Hypothesentest() const;
    // Opens the window "Umkehraufgaben" (F8) or raises it.
    void ZeigeUmkehraufgaben();
    TUmkehraufgaben* Umkehraufgaben() const;

    // Opens the classroom window "Tafelansicht" of the chart shown, or raises it (the
    // picture area's menu, F11). Does nothing before the first chart.
    void ZeigeTafelansicht();
    TTafelansicht* Tafelansicht() const;

    // The values last read by the draw command, refused ones included.
    std::int32_t N() const { return n; }
    Real6 P() const { return p; }

private:
    // Creates an error dialog, shows the message in it modally and destroys it.
    void ZeigeDatenFehler(const TRangeMessage& message);

    Ui::Stabplot ui;
    std::int32_t n = 0;
    Real6 p;
    // What the picture area shows, for its context menu: nothing before the first chart,
    // and nothing while a drawing that an error ended is left half done.
    std::optional<TChartData> shownChart_;
    TChartMenu* chartMenu_ = nullptr;
    QPointer<TAuswertung> auswertung_;  // created on first opening, then kept
    QPointer<THypothesentest> hypothesentest_;
    QPointer<TUmkehraufgaben> umkehraufgaben_;
    QPointer<TTafelansicht> tafel_;  // likewise
};
