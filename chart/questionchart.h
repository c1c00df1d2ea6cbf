#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "binomial.h"
#include "hypothesis.h"
#include "inverse.h"
#include "platform/runtime/graphics.h"

// The small charts of the test and of the inverse questions, drawn on a TCanvas of any
// size (at least kMinQuestionChartWidth × kMinQuestionChartHeight; smaller draws nothing):
// axes with a few labelled ticks, numbers written with decimalSeparator.

inline constexpr std::int32_t kMinQuestionChartWidth = 160;
inline constexpr std::int32_t kMinQuestionChartHeight = 100;

// The colours, each at least 4.5:1 against the white of the canvas: the bars of the
// acceptance region in dark grey, those of the rejection region in dark blue, crossed by
// white stripes so that they differ by pattern as well as by colour (also in a grey print);
// the bars of B(n, p₁) in dark orange where they lie in the acceptance region (the area of
// β), in a paler brown elsewhere; the curve in black and the mark of p₁ in dark orange.
inline constexpr TColor kAcceptanceColor = 0x505050;
inline constexpr TColor kRejectionColor = 0x9C4E1F;  // 0x00BBGGRR: #1F4E9C
inline constexpr TColor kBetaColor = 0x0050B0;       // #B05000
inline constexpr TColor kAlternativeColor = 0x406080;
inline constexpr TColor kThresholdColor = 0x0000A4;  // #A40000, the line of q

// B(n, p₀) with its rejection region, and where alternative is given B(n, p₁) beside each
// bar, those in the acceptance region marked as β. The region's bars are widened to at
// least 3 pixels where the chart has room, so that their stripes show.
void DrawTestChart(TCanvas& canvas, const TBinomial& null, const THypothesisTest& test,
                   const TBinomial* alternative, char decimalSeparator);

// β(p) (or 1 − β(p) for power) over p from 0 to 1 as a line through the samples, and the
// point of p₁ marked with a square where given.
void DrawOperatingCharacteristic(TCanvas& canvas, const std::vector<TSecondKind>& curve, bool power,
                                 std::optional<Real6> p1, char decimalSeparator);

// A probability over whole numbers x (n or k, ascending; or p in steps of 1/xDenominator,
// labelled as p) as points joined by a line, the threshold q as a dashed horizontal line,
// and the point of the answer marked.
struct TThresholdPoint {
    std::int32_t x = 0;
    Extended probability = 0;
};
void DrawThresholdChart(TCanvas& canvas, const std::vector<TThresholdPoint>& points, Extended q,
                        std::optional<std::int32_t> answer, char decimalSeparator,
                        std::int32_t xDenominator = 1);

// The chart of one inverse question: its points around the answer, the threshold, the
// answer's point, and what it shows in words: the description ("P(X ≥ 1) ≥ 0,9 über n") and
// the caption above it, which also says how q and the answer are drawn.
struct TThresholdChart {
    std::vector<TThresholdPoint> points;
    Extended q = 0;
    std::optional<std::int32_t> answer;
    std::int32_t xDenominator = 1;
    std::string description;
    std::string caption;
};
// The smallest n: the tail over 31 values of n around the answer (the last 31 up to 1000
// where there is none).
TThresholdChart SmallestNChart(TCondition condition, std::int32_t k, Real6 p, Extended q,
                               char decimalSeparator);
// The p: the tail over p from 0 to 1 in steps of 0,01, the answer to two decimals.
TThresholdChart PChart(TCondition condition, std::int32_t n, std::int32_t k, Extended q,
                       char decimalSeparator);
// The k: P(X ≤ k) (smallest) or P(X ≥ k) over every k from 0 to n.
TThresholdChart KChart(bool smallest, std::int32_t n, Real6 p, Extended q);
void DrawThresholdChart(TCanvas& canvas, const TThresholdChart& chart, char decimalSeparator);
