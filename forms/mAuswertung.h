#pragma once

#include <cstdint>
#include <optional>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/chartdata.h"
#include "chart/evaluation.h"
#endif

#include <QColor>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTableWidget;
class TBitBtn;
class TImage;
class TEvaluationTableModel;

// The evaluation window "Auswertung" of the chart the main window shows: B(n; p) with μ, σ
// and the Laplace condition; the table of P(X = k), P(X ≤ k) and P(X ≥ k) to 4, 6 or 10
// decimals, copyable as tab-separated text; P(a ≤ X ≤ b) for an interval typed in; the σ
// intervals; the rejection regions of the three tests at a level α typed in.
//
// A field refuses a value it cannot use with a message beside it, and the window goes on
// with the field's last good value. While the window is shown, the bars of the interval
// are marked in the chart's picture area in kHighlightColor, over its bitmap and never in
// it. Escape closes the window; the window stays as it was for the next opening.
class TAuswertung : public TForm {
    Q_OBJECT

public:
    // Dark blue, 8:1 against the white of the chart and clearly apart from its red bars.
    static inline const QColor kHighlightColor = QColor(0x1f, 0x4e, 0x9c);

    // The window of the chart shown in chartImage; owner owns it.
    TAuswertung(QWidget* owner, TImage& chartImage);

    void btKopierenClick(QObject* Sender);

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void ReadDecimals();
    void ReadInterval();
    void ReadAlpha();
    void UpdateTexts();
    void UpdateHighlight();

    TImage& chartImage_;
    std::optional<TChartData> chart_;
    bool chartInPicture_ = false;  // the picture area shows chart_, not a drawing begun since
    TEvaluation evaluation_;
    int decimals_ = 4;
    std::optional<TRange> interval_;
    Extended alpha_ = kDefaultAlpha;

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
    TBitBtn* btSchliessen_;
};
