#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/chartdata.h"
#include "chart/evaluation.h"
#include "chart/evaluationview.h"
#endif

#include <QColor>

#include <cstddef>
#include <utility>

#include "ui_mAuswertung.h"

class TImage;
class TEvaluationTableModel;

// The evaluation window "Auswertung" of the chart the main window shows: B(n; p) with μ, σ
// and the Laplace condition; the table of P(X = k), P(X ≤ k) and P(X ≥ k) to 4, 6 or 10
// decimals, copyable as tab-separated text; P(a ≤ X ≤ b) for an interval typed in; the σ
// intervals; the rejection regions of the three tests at a level α typed in.
//
// A field refuses a value it cannot use with a message beside it, and the window goes on
// with the field's last good value. Its numbers follow a change of the decimal separator
// at once, the α field's good value too. While the window is shown, the bars of the interval
// are marked in the chart's picture area in kHighlightColor, over its bitmap and never in
// it. Escape closes the window; the window stays as it was for the next opening.
//
// It opens beside the main window where the screen has room, made smaller if need be, so
// that the chart and its fields stay in sight. For a screen reader, each test's result is
// labelled by its name, the table's rows are headed "k = 0" to "k = n", and the interval's
// fields are described by P(a ≤ X ≤ b) or the message about them, so that a change is
// heard while typing.
class TAuswertung : public TForm {
    Q_OBJECT

public:
    // The colour of the marked bars, kIntervalMarkColor.
    static inline const QColor kHighlightColor = QColor(
        kIntervalMarkColor & 0xFF, (kIntervalMarkColor >> 8) & 0xFF, (kIntervalMarkColor >> 16) & 0xFF);

    // The window of the chart shown in chartImage; owner owns it.
    TAuswertung(QWidget* owner, TImage& chartImage);
    ~TAuswertung() override;

    // Opens the window "Hypothesentest" for n and p₀ = p; the main window, which owns it,
    // gives the handler.
    using TestHandler = std::function<void(std::int32_t n, Real6 p)>;
    void SetTestHandler(TestHandler handler) { testHandler_ = std::move(handler); }

    void btKopierenClick(QObject* Sender);
    // "Hypothesentest …": the test of the chart shown, through the handler.
    void btHypothesentestClick(QObject* Sender);

    // Shows the values of a newly drawn chart, keeping the fields.
    void ShowChart(const TChartData& chart);
    // The picture area no longer shows the chart (a drawing has begun): its bars lose the
    // highlight until ShowChart.
    void ForgetChart();

    // The values in effect: the last good ones of the fields.
    int Decimals() const { return decimals_; }
    std::optional<TRange> Interval() const { return interval_; }
    Extended Alpha() const { return alpha_; }

    // The table as tab-separated text: header line, then k and the three probabilities to
    // the chosen decimals with the system's decimal separator.
    QString TableText() const;
    // Puts TableText on the clipboard ("Tabelle kopieren", Ctrl+C in the table).
    void CopyTable();

    // The first showing places the window, at the size its content then asks for.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ReadDecimals();
    void ReadInterval();
    void ReadAlpha();
    void UpdateTexts();
    void UpdateHighlight();
    void DescribeIntervalFields();
    void FollowDecimalSeparator();
    void PlaceBesideOwner();

    Ui::Auswertung ui;
    TImage& chartImage_;
    std::size_t separatorObserver_ = 0;
    bool placed_ = false;
    std::optional<TChartData> chart_;
    bool chartInPicture_ = false;  // the picture area shows chart_, not a drawing begun since
    TEvaluation evaluation_;
    int decimals_ = 4;
    std::optional<TRange> interval_;
    Extended alpha_ = kDefaultAlpha;
    QString intervalMessage_;  // why the interval's fields are refused; empty while they are not

    // The form's controls that the handlers fill, by their names in the form.
    QLabel* lbVerteilung_;
    QLabel* lbKennwerte_;
    QLabel* lbLaplace_;
    QComboBox* cbStellen_;
    QTableView* tbWerte_;
    TEvaluationTableModel* model_;
    TBitBtn* btKopieren_;
    QLineEdit* edVon_;
    QLineEdit* edBis_;
    QLabel* lbIntervall_;
    QLabel* lbIntervallFehler_;
    QTableWidget* tbSigma_;
    QLineEdit* edAlpha_;
    QLabel* lbAlphaFehler_;
    QLabel* lbLinks_;
    QLabel* lbRechts_;
    QLabel* lbZweiseitig_;
    TBitBtn* btHypothesentest_;
    TBitBtn* btSchliessen_;
    TestHandler testHandler_;
};
