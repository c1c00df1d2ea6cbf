#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/boardview.h"
#include "export/evaluationoptions.h"

// The options of stabplot-export that draw a classroom view (chart/boardview.h) instead of
// the main window's chart, as the picture or as the worksheet's chart: --view, --theme,
// --normal-curve, --mark, --compare and --value-axis. Any of them asks for a view; --view
// alone chooses which (Stabdiagramm where it is not given). The readers give the value or
// a German message without the program's name.

struct TBoardOptions {
    bool wanted = false;  // any option of a view was given
    // An option that only a drawing shows: any but --mark, whose ranges --summary and
    // --json also give with their probabilities.
    bool drawing = false;
    TBoardKind kind = TBoardKind::Stabdiagramm;
    TBoardTheme theme = TBoardTheme::Programm;
    bool normalCurve = false;
    std::vector<TRange> marked;  // --mark A-B, at most twice
    // --compare N:P, at most twice: the texts of n and p, read later like typed texts.
    std::vector<std::pair<std::string, std::string>> compare;
    std::optional<double> valueAxisTop;
};

inline constexpr std::size_t kMaxMarkOptions = 2;

// The least size of a view's picture: room for its heading, the axes and their labels.
inline constexpr std::int32_t kMinBoardWidth = 320;
inline constexpr std::int32_t kMinBoardHeight = 240;

// --view stabdiagramm|histogramm|verteilungsfunktion.
TOptionValue ReadViewOption(std::string_view text, TBoardOptions& options);
// --theme programm|kontrast|grau.
TOptionValue ReadThemeOption(std::string_view text, TBoardOptions& options);
// --mark A-B: whole numbers 0 ≤ A ≤ B ≤ 100; another at most once more.
TOptionValue ReadMarkOption(std::string_view text, TBoardOptions& options);
// --compare N:P: the texts of n and p of another distribution, at most twice.
TOptionValue ReadCompareOption(std::string_view text, TBoardOptions& options);
// --value-axis W: a number above 0 and at most 1, with "." or "," as its separator.
TOptionValue ReadValueAxisOption(std::string_view text, TBoardOptions& options);

// The check that needs n: every marked range within 0 to n. Empty where all is well.
std::string CheckMarksAgainstN(const TBoardOptions& options, std::int32_t n);
