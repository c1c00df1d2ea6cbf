#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "chart/diagramm.h"
#include "platform/canvas/bitmapcanvas.h"

namespace {

// The canvas needs a QGuiApplication for its font; without a display, Qt's offscreen
// platform serves.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "chart_bench";
    static char* argv[] = {name, nullptr};
    if (!qGuiApp) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

// One drawing as the draw command makes it, into the picture area's 593 × 377 bitmap that
// keeps its canvas from one chart to the next.
void BM_WholeDrawing(benchmark::State& state, std::int32_t n, Extended p) {
    EnsureApplication();
    QImage image = CreateBitmapSurface(QSize(593, 377), 1);
    TBitmapCanvas canvas(image);
    const Real6 stored = ExtendedToReal6(p);
    for (auto _ : state) {
        ClearChart(canvas);
        const TVerteilung table = BerechneVerteilung(n, stored);
        DrawChart(canvas, n, table);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_WholeDrawing, n100_p0_5, 100, 0.5_ext);
BENCHMARK_CAPTURE(BM_WholeDrawing, n10_p0_5, 10, 0.5_ext);

// The white area alone, the floor of every drawing.
void BM_ClearChart(benchmark::State& state) {
    EnsureApplication();
    QImage image = CreateBitmapSurface(QSize(593, 377), 1);
    TBitmapCanvas canvas(image);
    for (auto _ : state) {
        ClearChart(canvas);
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearChart);

}  // namespace
