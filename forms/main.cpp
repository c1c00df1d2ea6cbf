#include "forms/mStabplot.h"
#include "platform/system/systemlocale.h"
#include "platform/window/application.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <xcb/xcb.h>

namespace {

const char kUsage[] =
    "Aufruf: stabplot [--help | --version]\n"
    "Öffnet das Fenster, in dem Stabdiagramme für Binomialverteilungen gezeichnet werden.\n";

bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Why the X display that Qt would use cannot be reached; empty where it can, or where Qt
// will use another platform (named in QT_QPA_PLATFORM or on the command line, or Wayland)
// that reports for itself. Without this, Qt ends the program with an abort and a core dump.
std::string MissingDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "-platform")
            return {};
    }
    const std::string_view platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
    if (!platform.empty() && !platform.starts_with("xcb"))
        return {};
    if (platform.empty() && IsSet("WAYLAND_DISPLAY"))
        return {};
    if (!IsSet("DISPLAY"))
        return "DISPLAY ist nicht gesetzt";
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached)
        return {};
    return std::string("die Anzeige „") + std::getenv("DISPLAY") + "“ ist nicht erreichbar";
}

}  // namespace

int main(int argc, char** argv) {
    // Other arguments are left to Qt, which ignores what it does not know.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("stabplot " STABPLOT_VERSION);
            return 0;
        }
    }
    if (const std::string missing = MissingDisplay(argc, argv); !missing.empty()) {
        std::fprintf(stderr,
                     "stabplot: Keine grafische Anzeige gefunden (%s). Auf einem Rechner ohne "
                     "Bildschirm: xvfb-run -a stabplot\n",
                     missing.c_str());
        return 1;
    }
    TApplication application(argc, argv);
    // The desktop entry that names the program and gives its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("stabplot"));
    SystemLocaleWatcher decimalSeparator;  // reads it now and on every change
    Application->SetTitle(QStringLiteral("Stabdiagramm für Binomialverteilungen"));
    TStabplot* Stabplot = nullptr;
    Application->CreateForm(Stabplot);
    return Application->Run();
}
