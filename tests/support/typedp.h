#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/chartdata.h"
#include "chart/evaluation.h"
#include "chart/exactdecimal.h"
#include "chart/real6.h"
#include "chart/verteilung.h"

// p as a test writes it, a literal such as 0.3_ext: typed as the shortest decimal of the
// literal ("0.3"), stored as the literal's six-byte value.
inline TDecimal TypedDecimal(Extended literal) {
    // The shortest "%g" text that reads back as the same double (not every target's C++
    // library has std::to_chars for double).
    const double value = static_cast<double>(literal);
    char text[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return *ReadDecimal(text, '.');
}

inline TEvaluation EvaluateTyped(std::int32_t n, Extended literal) {
    return Evaluate(n, ExtendedToReal6(literal), TypedDecimal(literal));
}

inline TChartData ChartDataOf(std::int32_t n, Extended literal, const TVerteilung& table) {
    return TChartData{n, ExtendedToReal6(literal), TypedDecimal(literal), table};
}
