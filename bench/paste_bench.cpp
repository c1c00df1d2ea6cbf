// A text of one mebibyte in either field of the main window, which has the focus: the whole
// draw command up to its error box "Format-Ergebnis länger als 4096 Zeichen.", the box
// closed as soon as it is shown; and the conversion of such a text alone. Runs on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "forms/mStabplot.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/window/application.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "tests/forms/modalrecorder.h"

namespace {

const std::string kLongText(std::size_t{1} << 20, '7');
const std::string kOverlong =
    "Stabdiagramm für Binomialverteilungen | Format-Ergebnis länger als 4096 Zeichen.";

void BM_DrawCommandWithLongText(benchmark::State& state, const char* field) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    QApplication::setActiveWindow(&window);
    const QString longText = QString::fromStdString(kLongText);
    window.findChild<TEdit*>("edN")->setText("10");
    window.findChild<TEdit*>("edP")->setText("0,5");
    // The text where a paste leaves it: in the field with the focus.
    window.findChild<TEdit*>(field)->setText(longText);
    window.findChild<TEdit*>(field)->setFocus();
    auto* draw = window.findChild<TBitBtn*>("BitBtn1");
    for (auto _ : state) {
        ModalRecorder recorder;
        draw->click();
        if (recorder.Seen() != std::vector<std::string>{kOverlong}) {
            state.SkipWithError("the command did not show the overlong message alone");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_DrawCommandWithLongText, edN, "edN")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawCommandWithLongText, edP, "edP")->Unit(benchmark::kMillisecond);

template <class Convert>
void ConvertLongText(benchmark::State& state, Convert convert) {
    SetDecimalSeparator(',');
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(convert(kLongText));
            state.SkipWithError("a text of one mebibyte of digits converted");
            break;
        } catch (const EConvertError& error) {
            benchmark::DoNotOptimize(error.Message().data());
        }
    }
}

void BM_StrToIntOfLongText(benchmark::State& state) {
    ConvertLongText(state, StrToInt);
}
void BM_StrToFloatOfLongText(benchmark::State& state) {
    ConvertLongText(state, StrToFloat);
}
BENCHMARK(BM_StrToIntOfLongText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StrToFloatOfLongText)->Unit(benchmark::kMillisecond);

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
