// The windows "Hypothesentest" and "Umkehraufgaben" after a keystroke: a field edited, the
// answers, the charts' tables and the curve formed anew and the window painted. The test
// at n = 1000 forms the most tables (201 for the curve); the inverse questions at n = 1000
// search the most. Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "forms/mHypothesentest.h"
#include "forms/mStabplot.h"
#include "forms/mUmkehraufgaben.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"

namespace {

// As typing a character: one edit of the field's whole text.
void Type(QWidget& form, const char* field, const char* text) {
    auto* edit = form.findChild<QLineEdit*>(field);
    edit->selectAll();
    edit->insert(QString::fromUtf8(text));
}

void BM_TestWindowKeystroke(benchmark::State& state) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    window.ZeigeHypothesentest();
    THypothesentest& test = *window.Hypothesentest();
    Type(test, "edN", std::to_string(state.range(0)).c_str());
    QApplication::processEvents();
    bool odd = false;
    for (auto _ : state) {
        Type(test, "edP0", odd ? "0,5" : "0,55");
        QApplication::processEvents();  // the charts' paint
        odd = !odd;
    }
}
BENCHMARK(BM_TestWindowKeystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InverseWindowKeystroke(benchmark::State& state) {
    SetDecimalSeparator(',');
    TStabplot window(nullptr);
    window.show();
    window.ZeigeUmkehraufgaben();
    TUmkehraufgaben& inverse = *window.Umkehraufgaben();
    Type(inverse, "edPN", "1000");
    QApplication::processEvents();
    bool odd = false;
    for (auto _ : state) {
        Type(inverse, "edPK", odd ? "400" : "401");  // p sought, and its chart over 101 p
        QApplication::processEvents();
        odd = !odd;
    }
}
BENCHMARK(BM_InverseWindowKeystroke)->Unit(benchmark::kMillisecond);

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
