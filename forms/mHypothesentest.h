#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window/form.h"
#ifndef Q_MOC_RUN  // moc cannot parse the C++20 library headers these include
#include "chart/binomial.h"
#include "chart/hypothesis.h"
#include "chart/questionfields.h"
#endif

#include <cstddef>

#include "ui_mHypothesentest.h"

// The window "Hypothesentest": the binomial test of H0: p = p₀ on n trials (1 to 1000) at
// level α, left-, right- or two-sided. It shows the hypotheses, the rejection region with
// the decision rule in words, the acceptance region, the actual α, β and the power for a
// true p₁, and the decision for an observed k; a chart of B(n; p₀) with the rejection
// region in dark blue with white stripes (optionally B(n; p₁) beside each bar, its β area
// marked), and the operating characteristic β(p) or the power function 1 − β(p) with the
// point of p₁.
//
// A field refuses a value it cannot use with a message beside it, and the window goes on
// with the value last left in the field (or its preset), the results saying so. Numbers follow the decimal
// separator in force. A screen reader hears each field with its message, or else with the decision rule and
// the decision, so that a change is heard while typing. Escape closes the window.
class THypothesentest : public TForm {
    Q_OBJECT

public:
    explicit THypothesentest(QWidget* owner);
    ~THypothesentest() override;

    // Takes n and p₀ as the chart has them, as if the user had typed and left them.
    void Preset(std::int32_t n, Real6 p);

    // The values in effect: those typed, or for a refused field the value left in it.
    std::int32_t N() const { return fields_.InEffect().n; }
    Real6 P0() const { return fields_.InEffect().p0; }
    Extended Alpha() const { return fields_.InEffect().alpha; }
    Real6 P1() const { return fields_.InEffect().p1; }
    std::optional<std::int32_t> K() const { return fields_.InEffect().k; }
    const THypothesisTest& Test() const { return test_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadFields();
    void Update();
    void FollowDecimalSeparator();

    Ui::Hypothesentest ui;
    std::size_t separatorObserver_ = 0;
    TKeptFields<TTestFieldValues> fields_;
    TTestSide side_ = TTestSide::kLeft;
    TBinomial null_;
    TBinomial alternative_;
    THypothesisTest test_;
    std::vector<TSecondKind> curve_;
};
