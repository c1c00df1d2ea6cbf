#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/application.h"

// A main window as the program shows it at start, under German settings: the comma as
// decimal separator, the application's title set (the error boxes' caption), the window
// shown and active.
inline std::unique_ptr<TStabplot> ShowMainWindow() {
    SetDecimalSeparator(',');
    Application->SetTitle("Stabdiagramm für Binomialverteilungen");
    auto window = std::make_unique<TStabplot>(nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
}
