// The tables of F(k) for the standard 6 n × 10 p as a PDF document, from the reading of the
// n to the finished document, on Qt's offscreen platform; and the worksheet of B(100; 0,5).
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <vector>

#include "chart/cumulativetables.h"
#include "chart/verteilung.h"
#include "output/sheetpdf.h"
#include "platform/runtime/convert.h"

namespace {

void TablesPdf(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TTableNReading ns = ReadTableNs(kStandardTableNs);
        const TTableBook book = MakeTableBook(ns.ns, StandardTableColumns(','), ',');
        const QByteArray pdf = RenderTablesPdf(book);
        bytes = static_cast<std::size_t>(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(TablesPdf)->Unit(benchmark::kMillisecond);

// The largest book of the usual p: every n from 3 to 100, 70 pages.
void TablesPdfEveryN(benchmark::State& state) {
    std::vector<std::int32_t> ns;
    for (std::int32_t n = 3; n <= 100; ++n)
        ns.push_back(n);
    std::size_t pages = 0;
    for (auto _ : state) {
        const TTableBook book = MakeTableBook(ns, StandardTableColumns(','), ',');
        const QByteArray pdf = RenderTablesPdf(book);
        pages = book.pages.size();
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(TablesPdfEveryN)->Unit(benchmark::kMillisecond);

// The values alone: 60 tables of the chain, their cells and the pages.
void TablesBook(benchmark::State& state) {
    for (auto _ : state) {
        const TTableBook book = MakeTableBook({5, 10, 15, 20, 50, 100}, StandardTableColumns(','), ',');
        benchmark::DoNotOptimize(book.pages.size());
    }
}
BENCHMARK(TablesBook)->Unit(benchmark::kMillisecond);

void WorksheetPdf(benchmark::State& state) {
    const Real6 p = ExtendedToReal6(StrToFloat("0.5"));
    const TChartData chart{100, p, TDecimal{"5", 1}, BerechneVerteilung(100, p)};
    for (auto _ : state) {
        const QByteArray pdf = RenderWorksheetPdf(chart, false, ',');
        benchmark::DoNotOptimize(pdf.constData());
    }
}
BENCHMARK(WorksheetPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char name[] = "sheets_bench";
    char* qtArgv[] = {name, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
