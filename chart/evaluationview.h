#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bargeometry.h"
#include "evaluation.h"
#include "platform/runtime/graphics.h"

// What the evaluation window "Auswertung" shows and how it reads its fields, for every
// program that shows it (the desktop window and the page): the interval's fields a and b,
// the field of the level α, each with the message beside it that refuses a value it cannot
// use while the last good value stays in effect; the window's lines; and the tooltip of a
// bar. Numbers are written with decimalSeparator.

// The interval in effect after the fields a and b were read against n, and the message
// beside them; the message is empty where the fields are accepted or both are empty (no
// interval).
struct TIntervalReading {
    std::optional<TRange> interval;
    std::string message;
};

// a and b as typed, against the chart's n (100 where there is none yet): whole numbers,
// with blanks around them allowed, 0 ≤ a ≤ b ≤ n. A refused text keeps inEffect and says
// so; an interval in effect that no longer fits n is dropped.
TIntervalReading ReadIntervalFields(std::string_view aText, std::string_view bText, std::int32_t n,
                                    const std::optional<TRange>& inEffect);

// The level in effect after the α field was read, and its message (empty where accepted).
struct TAlphaReading {
    Extended alpha = kDefaultAlpha;
    bool accepted = false;
    std::string message;
};

// α as typed, with decimalSeparator: a number greater than 0 and less than 1. A refused
// text keeps inEffect; a text written with the other separator gets a message that names
// the right one.
TAlphaReading ReadAlphaField(std::string_view text, Extended inEffect, char decimalSeparator);

// α as the field shows it: plainly, never with an exponent ("0,05").
std::string AlphaFieldText(Extended alpha, char decimalSeparator);

// One row of the table of σ intervals: c, the range and its probability.
struct TSigmaRowTexts {
    std::string c;
    std::string range;
    std::string probability;
};

// The window's lines, with probabilities to `decimals` decimals.
struct TEvaluationTexts {
    std::string distribution;  // "Binomialverteilung B(10; 0,5)"
    std::string mu;            // "μ = 5"
    std::string sigma;         // "σ = 1,58113883"
    std::string modes;         // "Modalwert: 5", "Modalwerte: 4 und 5"
    std::string laplace;       // "Laplace-Bedingung σ > 3 nicht erfüllt"
    // "P(1 ≤ X ≤ 3) = 0,1719", or "P(a ≤ X ≤ b): a und b eingeben" without an interval.
    std::string interval;
    std::array<TSigmaRowTexts, kSigmaFactors.size()> sigmaRows;
    // The rejection regions of the three tests at α, each without the word
    // "Ablehnungsbereich", which the box's title names: "{0; …; 1}, P = 0,0107".
    std::string leftSided;
    std::string rightSided;
    std::string twoSided;
};

// Requires IsAlphaInRange(alpha) and an interval within IsBetweenInRange(e.n, …).
TEvaluationTexts EvaluationTexts(const TEvaluation& e, const std::optional<TRange>& interval, Extended alpha,
                                 int decimals, char decimalSeparator);

// μ, σ and the modes in one line, as the window writes them: "μ = 5    σ = 1,58113883    Modalwert: 5".
std::string MeasuresLine(const TEvaluationTexts& texts);

// The colour in which the interval's bars are marked over the chart while the window is
// shown: dark blue, 8:1 against the chart's white and clearly apart from its red bars.
inline constexpr TColor kIntervalMarkColor = 0x9C4E1F;  // 0x00BBGGRR

// The pixels to mark for the interval: those of the bars of a to b (BarRect), on a canvas of
// width × height; none without an interval.
std::vector<TBarRect> IntervalBarRects(const TChartData& chart, std::int32_t width, std::int32_t height,
                                       const std::optional<TRange>& interval);

// The tooltip at the point (x, y) of the chart drawn on a canvas of width × height: the text
// of BarToolTipText for the bar whose column holds the point, and empty elsewhere.
std::string ChartToolTipText(const TChartData& chart, std::int32_t width, std::int32_t height, std::int32_t x,
                             std::int32_t y, char decimalSeparator);
