#pragma once

#include <QGuiApplication>

// The application object that fonts need, created once for the whole test program on
// Qt's offscreen platform.
inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "export_tests";
    static char* argv[] = {name, nullptr};
    if (!qGuiApp) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}
