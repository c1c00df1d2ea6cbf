#pragma once

#include <charconv>
#include <string>

#include "chart/chartdata.h"
#include "chart/evaluation.h"
#include "chart/exactdecimal.h"
#include "chart/real6.h"
#include "chart/verteilung.h"

// p as a test writes it, a literal such as 0.3_ext: typed as the shortest decimal of the
// literal ("0.3"), stored as the literal's six-byte value.
inline TDecimal TypedDecimal(Extended literal) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(literal)).ptr;
    return *ReadDecimal(std::string(text, end), '.');
}

inline TEvaluation EvaluateTyped(std::int32_t n, Extended literal) {
    return Evaluate(n, ExtendedToReal6(literal), TypedDecimal(literal));
}

inline TChartData ChartDataOf(std::int32_t n, Extended literal, const TVerteilung& table) {
    return TChartData{n, ExtendedToReal6(literal), TypedDecimal(literal), table};
}
