// The time from starting the program until its main window is mapped, and its resident
// memory at that moment; and the same time against a bare Qt window with the same five
// controls (bare_window). Needs an X display: run it as `xvfb-run -a startup_bench`.
//
// The machine may be busy with other work: the comparison starts the two programs in
// interleaved pairs (which one goes first alternates) and compares the medians, so that a
// load that comes and goes falls on both alike. It also gives the processor time each
// program has used when its window is mapped (user and system, all threads), which a busy
// machine stretches far less than the time on the clock.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "tests/xsession/xsession.h"

namespace {

// Ends the program at once and gives the processor time it has used, in milliseconds.
double EndAndTakeProcessorMs(pid_t pid) {
    kill(pid, SIGKILL);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds from the start of program until its first window is mapped; nothing when no
// window appears. processorMs gets the processor time it has used by then.
std::optional<double> TimeUntilShown(XSession& session, const char* program, long* residentBytes = nullptr,
                                     double* processorMs = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = session.Start(program);
    const auto window = session.WaitForMappedWindow(std::chrono::seconds(10));
    const auto shown = std::chrono::steady_clock::now();
    if (window && residentBytes != nullptr)
        *residentBytes = ResidentBytes(pid);
    const double processor = EndAndTakeProcessorMs(pid);
    if (!window)
        return std::nullopt;
    if (processorMs != nullptr)
        *processorMs = processor;
    return std::chrono::duration<double, std::milli>(shown - start).count();
}

// The program measured: STARTUP_BENCH_PROGRAM names another build of it (an older one, to
// compare), else the one built here.
const char* Program() {
    const char* other = std::getenv("STARTUP_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : STABPLOT_BINARY;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

}  // namespace

static void BM_StartUntilShown(benchmark::State& state) {
    XSession session;
    double residentBytes = 0;
    for (auto _ : state) {
        long resident = 0;
        const std::optional<double> ms = TimeUntilShown(session, Program(), &resident);
        if (!ms) {
            state.SkipWithError("the main window did not appear");
            break;
        }
        state.SetIterationTime(*ms / 1000);
        residentBytes += static_cast<double>(resident);
    }
    state.counters["resident_MB"] =
        benchmark::Counter(residentBytes / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartUntilShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// The program against the bare window: `ratio` is the median of the program's times over
// the median of the bare window's, from `pairs` interleaved pairs.
static void BM_StartAgainstBareWindow(benchmark::State& state) {
    XSession session;
    const auto pairs = static_cast<int>(state.range(0));
    std::vector<double> program, bare, programProcessor, bareProcessor;
    for (auto _ : state) {
        // One run of each first, unmeasured: the files are in the page cache from then on.
        TimeUntilShown(session, Program());
        TimeUntilShown(session, BARE_WINDOW_BINARY);
        for (int i = 0; i < pairs; ++i) {
            const bool programFirst = i % 2 == 0;
            double aProcessor = 0, bProcessor = 0;
            const std::optional<double> a =
                TimeUntilShown(session, programFirst ? Program() : BARE_WINDOW_BINARY, nullptr, &aProcessor);
            const std::optional<double> b =
                TimeUntilShown(session, programFirst ? BARE_WINDOW_BINARY : Program(), nullptr, &bProcessor);
            if (!a || !b) {
                state.SkipWithError("a window did not appear");
                return;
            }
            program.push_back(programFirst ? *a : *b);
            bare.push_back(programFirst ? *b : *a);
            programProcessor.push_back(programFirst ? aProcessor : bProcessor);
            bareProcessor.push_back(programFirst ? bProcessor : aProcessor);
        }
        state.SetIterationTime(Median(program) / 1000);
    }
    state.counters["program_ms"] = Median(program);
    state.counters["bare_ms"] = Median(bare);
    state.counters["ratio"] = Median(program) / Median(bare);
    state.counters["program_cpu_ms"] = Median(programProcessor);
    state.counters["bare_cpu_ms"] = Median(bareProcessor);
    state.counters["cpu_ratio"] = Median(programProcessor) / Median(bareProcessor);
}
BENCHMARK(BM_StartAgainstBareWindow)->Arg(30)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
