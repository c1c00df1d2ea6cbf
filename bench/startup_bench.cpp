// The time from starting the program until its main window is mapped, and its resident
// memory at that moment. Needs an X display: run it as `xvfb-run -a startup_bench`.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/xsession/xsession.h"

static void BM_StartUntilShown(benchmark::State& state) {
    XSession session;
    double residentBytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = session.Start(STABPLOT_BINARY);
        const auto window = session.WaitForMappedWindow(std::chrono::seconds(10));
        const auto shown = std::chrono::steady_clock::now();
        if (!window) {
            session.Kill(pid);
            state.SkipWithError("the main window did not appear");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
        residentBytes += static_cast<double>(ResidentBytes(pid));
        session.Kill(pid);
    }
    state.counters["resident_MB"] =
        benchmark::Counter(residentBytes / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
