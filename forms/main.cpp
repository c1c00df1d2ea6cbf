#include "forms/mStabplot.h"
#include "platform/runtime/extended.h"
#include "platform/system/systemlocale.h"
#include "platform/window/application.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    SetFpuControlWord();
    TApplication application(argc, argv);
    // The desktop entry that names the program and gives its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("stabplot"));
    SystemLocaleWatcher decimalSeparator;  // reads it now and on every change
    Application->SetTitle(QStringLiteral("Stabdiagramm für Binomialverteilungen"));
    TStabplot* Stabplot = nullptr;
    Application->CreateForm(Stabplot);
    return Application->Run();
}
