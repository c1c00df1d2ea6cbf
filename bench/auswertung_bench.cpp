// The evaluation window with the chart of n = 100: opened for the first time (created,
// filled and shown), and brought up to date after a new chart (the draw command with the
// window open, and the window's own update alone). Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "forms/mAuswertung.h"
#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"

namespace {

void ShowChart(TStabplot& window, const char* n, const char* p) {
    window.findChild<TEdit*>("edN")->setText(QString::fromUtf8(n));
    window.findChild<TEdit*>("edP")->setText(QString::fromUtf8(p));
    window.findChild<TBitBtn*>("BitBtn1")->click();
}

// Each iteration creates the window anew: what the first F9 costs.
void BM_OpenWithHundred(benchmark::State& state) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    ShowChart(window, "100", "0,4");
    for (auto _ : state) {
        window.ZeigeAuswertung();
        QApplication::processEvents();  // the window's first paint
        state.PauseTiming();
        delete window.Auswertung();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWithHundred)->Unit(benchmark::kMillisecond);

// The window open with an interval set: a new chart of n = 100 drawn by the draw command,
// the window following it, and both painted.
void BM_NewChartWithWindowOpen(benchmark::State& state) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    ShowChart(window, "100", "0,4");
    window.ZeigeAuswertung();
    window.Auswertung()->findChild<QLineEdit*>("edVon")->insert("30");
    window.Auswertung()->findChild<QLineEdit*>("edBis")->insert("50");
    QApplication::processEvents();
    bool odd = false;
    for (auto _ : state) {
        ShowChart(window, "100", odd ? "0,4" : "0,45");
        QApplication::processEvents();
        odd = !odd;
    }
}
BENCHMARK(BM_NewChartWithWindowOpen)->Unit(benchmark::kMillisecond);

// The window's update alone, for the chart the main window has drawn.
void BM_ShowChartAlone(benchmark::State& state) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    ShowChart(window, "100", "0,4");
    window.ZeigeAuswertung();
    const TChartData first{100, ExtendedToReal6(0.4_ext), BerechneVerteilung(100, ExtendedToReal6(0.4_ext))};
    const TChartData second{100, ExtendedToReal6(0.45_ext),
                            BerechneVerteilung(100, ExtendedToReal6(0.45_ext))};
    bool odd = false;
    for (auto _ : state) {
        window.Auswertung()->ShowChart(odd ? first : second);
        QApplication::processEvents();
        odd = !odd;
    }
}
BENCHMARK(BM_ShowChartAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    TApplication application(argc, argv);
    Application->SetTitle("Stabdiagramm für Binomialverteilungen");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
