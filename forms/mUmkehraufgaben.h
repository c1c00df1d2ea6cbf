#pragma once

#include <cstdint>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/inverse.h"
#include "chart/questionfields.h"
#endif

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "ui_mUmkehraufgaben.h"

// The window "Umkehraufgaben": the three inverse questions on B(n; p), each with its fields
// and its answer, which gives the neighbouring value as the proof that the answer is the
// first: the smallest n (1 to 1000) with P(X ≥ k) ≥ q or P(X ≤ k) ≤ q; the p to 1 to 6
// decimals, rounded up so that the condition is met, and said so; the smallest k with
// P(X ≤ k) ≥ q or the largest with P(X ≥ k) ≥ q. The chart shows the probability of the
// question last changed over n, p or k with the threshold q and the answer marked.
//
// A field refuses a value it cannot use with a message beside it, and the window goes on
// with the value last left in the field (or its preset), the answer saying so; a screen reader hears each
// field with its message, or else with its question's answer. Numbers follow the decimal separator in force.
// Escape closes the window.
class TUmkehraufgaben : public TForm {
    Q_OBJECT

public:
    explicit TUmkehraufgaben(QWidget* owner);
    ~TUmkehraufgaben() override;

    // Which question the chart shows.
    using TQuestion = TInverseQuestion;
    TQuestion ChartQuestion() const { return chartQuestion_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadN();
    void ReadP();
    void ReadK();
    // Reads the question's three fields into `values` and shows their messages.
    void ReadQuestion(TInverseQuestion question, const std::array<std::pair<QLineEdit*, QLabel*>, 3>& fields,
                      TKeptFields<TInverseFieldValues>& values);
    void ShowAnswer(TInverseQuestion question, QLabel& answer, const std::string& text);
    void UpdateChart();
    void FollowDecimalSeparator();

    Ui::Umkehraufgaben ui;
    std::size_t separatorObserver_ = 0;
    TQuestion chartQuestion_ = TQuestion::kN;

    // The values of the fields, each question its own.
    TKeptFields<TInverseFieldValues> ofN_{InverseFieldPreset(TInverseQuestion::kN)};
    TKeptFields<TInverseFieldValues> ofP_{InverseFieldPreset(TInverseQuestion::kP)};
    TKeptFields<TInverseFieldValues> ofK_{InverseFieldPreset(TInverseQuestion::kK)};
    // The line that says which kept values an answer belongs to, each question its own.
    std::array<QString, 3> kept_;
};
