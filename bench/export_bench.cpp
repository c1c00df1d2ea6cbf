// stabplot-export as a whole process: producing one PNG of B(100, 0.5) at the window's
// size, a large PNG, a print-quality PNG and a PDF document, each from the start of the
// process until it has ended, and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    double peakResidentKiB = 0;
};

TRun RunExport(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    TRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakResidentKiB = static_cast<double>(usage.ru_maxrss);
    return run;
}

// Runs the arguments as one process per iteration; its time from start to end is the
// iteration's time.
void MeasureProcesses(benchmark::State& state, const std::vector<std::string>& arguments) {
    double peak = 0, cpu = 0;
    for (auto _ : state) {
        const TRun run = RunExport(arguments);
        if (!run.ok) {
            state.SkipWithError("stabplot-export failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakResidentKiB);
        cpu += run.cpuSeconds;
    }
    state.counters["peak_resident_MB"] = peak / 1024;
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

// One PNG of B(100, 0.5) at the window's size. Argument 0 picks the folder: the system's
// temporary folder, or (1) /dev/shm, which is memory only, since the flush of the finished
// file to the disk before it replaces the target costs what the disk makes it cost.
void BM_ExportPng(benchmark::State& state) {
    const std::filesystem::path folder =
        state.range(0) ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    const std::string output = (folder / ("export_bench_" + std::to_string(getpid()) + ".png")).string();
    MeasureProcesses(
        state, {STABPLOT_EXPORT_BINARY, "-n", "100", "-p", "0,5", "--decimal-separator", ",", "-o", output});
    std::filesystem::remove(output);
}

// The large pictures, in /dev/shm: argument 0 is a PNG of 4000 × 4000 pixels, 1 the
// window's chart at scale 8 (4744 × 3016 pixels, 768 dpi), 2 at scale 3,125 (300 dpi),
// 3 the PDF document. Each should stay well under 100 MB of peak resident memory.
void BM_ExportLarge(benchmark::State& state) {
    static const std::vector<std::vector<std::string>> kVariants = {
        {"--size", "4000x4000"}, {"--scale", "8"}, {"--scale", "3,125"}, {}};
    const std::vector<std::string>& variant = kVariants.at(static_cast<std::size_t>(state.range(0)));
    const std::string output =
        "/dev/shm/export_bench_" + std::to_string(getpid()) + (state.range(0) == 3 ? ".pdf" : ".png");
    std::vector<std::string> arguments = {STABPLOT_EXPORT_BINARY, "-n", "100", "-p",  "0,5",
                                          "--decimal-separator",  ",",  "-o",  output};
    arguments.insert(arguments.end(), variant.begin(), variant.end());
    MeasureProcesses(state, arguments);
    std::filesystem::remove(output);
}

// The floor under it: the same program only loading its libraries and printing its help.
void BM_ExportHelp(benchmark::State& state) {
    std::vector<std::string> arguments = {STABPLOT_EXPORT_BINARY, "--help"};
    MeasureProcesses(state, arguments);
}

}  // namespace

BENCHMARK(BM_ExportPng)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("in_memory")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_ExportLarge)
    ->DenseRange(0, 3)
    ->ArgName("size4000_scale8_scale3125_pdf")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_ExportHelp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
