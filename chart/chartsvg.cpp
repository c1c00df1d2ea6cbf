/*
 * Builds the chart as SVG text. The title is made from n and p with a given separator. The
 * document uses the current separator, draws the distribution onto an SVG canvas with simulated
 * bars added where given, and returns the finished text.
 */
#include "chart/chartsvg.h"

#include "chart/diagramm.h"
#include "chart/valuetable.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/numtext.h"

std::string ChartSvgTitle(std::int32_t n, Real6 p, char decimalSeparator) {
    return "Stabdiagramm der Binomialverteilung mit n = " + IntToStr(n) +
           " und p = " + FormatProbability(p, decimalSeparator);
}

std::string ChartSvgDocument(std::int32_t n, Real6 p, std::int32_t width, std::int32_t height,
                             const TSvgStyle& style, const TSimulatedBars* bars) {
    TSvgDocumentCanvas canvas(width, height, ChartSvgTitle(n, p, DecimalSeparator()), style);
    DrawChartWithSimulation(canvas, n, p, bars);
    return canvas.Finish();
}
