#include "forms/mStabplot.h"
#include "platform/runtime/extended.h"
#include "platform/runtime/systemlocale.h"
#include "platform/window/application.h"

int main(int argc, char** argv)
{
    SetFpuControlWord();
    TApplication application(argc, argv);
    SystemLocaleWatcher decimalSeparator;  // reads it now and on every change
    Application->SetTitle(QStringLiteral("Stabdiagramm für Binomialverteilungen"));
    TStabplot* Stabplot = nullptr;
    Application->CreateForm(Stabplot);
    return Application->Run();
}
