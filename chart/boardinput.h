#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chartdata.h"
#include "evaluation.h"
#include "hypothesis.h"

// The controls of the Tafelansicht read as its window reads them, the same on every
// surface: the sliders of n and of p in hundredths, the marked range typed in, and the
// further distributions typed in.

// The sliders' ranges and steps. p moves by the fine or the coarse step of hundredths; the
// coarse step keeps p on its multiples.
inline constexpr std::int32_t kBoardMinN = 3;
inline constexpr std::int32_t kBoardMaxN = 100;
inline constexpr std::int32_t kBoardMinHundredths = 2;
inline constexpr std::int32_t kBoardMaxHundredths = 99;
inline constexpr std::int32_t kBoardFineStep = 1;
inline constexpr std::int32_t kBoardCoarseStep = 5;
inline constexpr std::int32_t kBoardPageStep = 10;

// The slider's position for a chart's p: the nearest hundredth within the slider's range.
std::int32_t BoardHundredths(Real6 p);
// The position on the coarse step nearest to `hundredths`, from 5 to 95.
std::int32_t SnapToCoarseStep(std::int32_t hundredths);
// p of the slider's hundredths as it is typed: "0,5", "0,05", "0,12".
std::string BoardPText(std::int32_t hundredths, char decimalSeparator);
// The step's entry in its list: "0,01" or "0,05".
std::string BoardStepText(std::int32_t step, char decimalSeparator);

// A typed pair read as the draw command reads it (with the current decimal separator): the
// chart, or nothing and the command's messages on one line.
std::optional<TChartData> ReadBoardPair(std::string_view nText, std::string_view pText, std::string& message);

// The texts of the fields of the mark and of the two further distributions.
struct TBoardFieldsText {
    std::string from, to;        // the marked range, both empty for none
    std::string n2, p2, n3, p3;  // the further distributions, both empty for none
};
// What they stand for.
struct TBoardFields {
    std::vector<TRange> marked;
    std::vector<TChartData> further;
    // Why a field is not used, one line each.
    std::vector<std::string> messages;
};
// Reads the fields against the n of the chart shown (100 without one). Empty fields of the
// mark give `region`, the parts of a rejection region passed in.
TBoardFields ReadBoardFields(const TBoardFieldsText& fields, std::optional<std::int32_t> n,
                             const std::vector<TRange>& region);

// The window's title for the chart shown: "Tafelansicht: B(10; 0,5)".
std::string BoardWindowTitle(std::int32_t n, Real6 p, char decimalSeparator);

// What the Tafelansicht marks when it is opened for `chart`: the rejection region of the
// test shown beside it where that test is of this very chart (n and p₀ equal), else the
// interval of the evaluation shown beside it, else nothing.
std::vector<TRange> BoardMarksOnOpening(const TChartData& chart, const THypothesisTest* shownTest,
                                        std::optional<TRange> shownInterval);
