// A full-screen redraw of the classroom view at 1920 × 1080, as a slider drag asks for it at
// every step: the table of the new p, the view's layout and the whole drawing through the
// figure canvas onto a 32-bit image (what a widget's backing store is), once per view and
// with every overlay. A frame at 60 per second leaves 16,7 ms; the goal is under 8 ms.
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "chart/boardview.h"
#include "chart/chartinput.h"
#include "chart/verteilung.h"
#include "platform/canvas/figurepainter.h"

namespace {

TChartData Read(const char* n, const char* p) {
    const TChartInput input = ReadChartInput(n, p);
    return {*input.n, *input.p, *input.typedP, BerechneVerteilung(*input.n, *input.p)};
}

void Redraw(benchmark::State& state, TBoardKind kind, bool overlays) {
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    TBoardView view;
    view.kind = kind;
    if (overlays) {
        view.normalCurve = true;
        view.marked = {{35, 45}};
        view.further = {Read("100", "0.5"), Read("80", "0.45")};
    }
    const char* const ps[] = {"0.38", "0.39", "0.4", "0.41"};
    std::size_t step = 0;
    for (auto _ : state) {
        const TChartData chart = Read("100", ps[step++ % 4]);  // the slider's new p
        QPainter painter(&frame);
        TPainterFigureCanvas canvas(painter, QSizeF(1920, 1080));
        DrawBoardView(canvas, chart, view, ',');
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void BM_Stabdiagramm(benchmark::State& state) {
    Redraw(state, TBoardKind::Stabdiagramm, state.range(0) != 0);
}
void BM_Histogramm(benchmark::State& state) {
    Redraw(state, TBoardKind::Histogramm, state.range(0) != 0);
}
void BM_Verteilungsfunktion(benchmark::State& state) {
    Redraw(state, TBoardKind::Verteilungsfunktion, state.range(0) != 0);
}
BENCHMARK(BM_Stabdiagramm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Histogramm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Verteilungsfunktion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
