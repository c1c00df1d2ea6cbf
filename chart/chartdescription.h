#pragma once

#include <cstdint>
#include <string>

#include "chartdata.h"

// What a screen reader says about the picture area and the input fields: short German
// texts (UTF-8), numbers with the given decimal separator.

// The picture area's name and description.
struct TChartDescription {
    std::string name;
    std::string description;
};

// The picture area while it shows no chart: before the first one, and while a drawing
// that an error ended is left half done.
TChartDescription DescribeNoChart();

// The picture area showing the chart: the distribution as its name ("Stabdiagramm der
// Binomialverteilung B(10; 0,5)", p written as the chart's texts write it, to ten
// significant digits); as its description the k of the bars, the largest probability with
// every k that has it, μ and σ, each to four decimals (trailing zeros of μ and σ dropped).
// The table must be BerechneVerteilung(n, p) for 3 ≤ n ≤ 100 and 0.01 < p < 1.
TChartDescription DescribeChart(const TChartData& chart, char decimalSeparator);

// The descriptions of the fields for n and p: the values that are accepted.
std::string NFieldDescription();
std::string PFieldDescription(char decimalSeparator);
