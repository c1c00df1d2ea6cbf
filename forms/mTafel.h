#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/boardview.h"
#include "chart/chartdata.h"
#endif

#include <QMargins>
#include <QString>

#include "ui_mTafel.h"

// The window "Tafelansicht": the chart of the main window for the classroom, at the
// window's size, in the view chosen (Stabdiagramm, Histogramm, Verteilungsfunktion) with
// the normal curve, a marked range with the exact probability beside its normal
// approximations, up to two further distributions and a theme. It follows every chart the
// main window draws. The sliders for n (3 to 100) and p (in hundredths, the arrow keys
// stepping by 0,01 or 0,05) redraw it at once without touching the main window's fields;
// "Werte ins Hauptfenster übernehmen" carries n and p over and draws them there. F11 and
// "Vollbild" switch full screen on and off; Escape leaves full screen, or else closes the
// window. The picture is described to a screen reader with the view, its overlays and the
// values, anew at every change.
class TTafelansicht : public TForm {
    Q_OBJECT

public:
    // Sets the main window's fields to the texts and draws them.
    using CarryOver = std::function<void(const QString& nText, const QString& pText)>;

    TTafelansicht(QWidget* owner, CarryOver carryOver);

    void btVollbildClick(QObject* Sender);
    void btUebernehmenClick(QObject* Sender);
    void btSchliessenClick(QObject* Sender);

    // Shows the main window's new chart: the sliders move to its n and p, and the chart is
    // drawn with the p exactly as it was typed until a slider moves.
    void ShowChart(const TChartData& chart);
    // Marks the range (an interval of the evaluation window), or nothing.
    void SetMarked(std::optional<TRange> range);
    // Marks the parts of a rejection region (of the test window). One part goes into the
    // fields as an interval does; two are marked as they are, the fields left empty, until
    // the fields are edited or another range is marked.
    void SetMarkedRegion(const std::vector<TRange>& parts);

    // What is drawn now: the chart of the sliders' values and the view.
    const std::optional<TChartData>& Shown() const { return shown_; }
    TBoardView View() const;
    // The texts of n and p that the sliders stand for.
    QString NText() const;
    QString PText() const;

    void ToggleFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // In full screen the panel's text as large as the figure's labels, else the window's.
    void FitPanel();
    void ReadSliders();
    void ReadFields();
    void Redraw();
    void SnapToStep();
    void FixValueAxis();

    Ui::Tafelansicht ui;
    CarryOver carryOver_;
    std::optional<TChartData> shown_;
    std::vector<TChartData> further_;
    std::vector<TRange> marked_;
    std::vector<TRange> region_;      // the parts of a rejection region marked while the fields are empty
    QMargins margins_;                // of the window's layout, none at full screen
    std::optional<double> fixedTop_;  // the value axis as it stood when it was fixed
    bool following_ = false;          // the sliders are being moved to a chart: no reading of them
};
