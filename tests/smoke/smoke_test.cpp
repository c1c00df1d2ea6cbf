// Starts the real program on an X display, as a user would: its window appears with its
// caption and class, Enter draws the chart of B(10, 0.5), and Alt+S closes it. Run under
// a virtual X server (xvfb-run).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <string>
#include <thread>

#include "platform/runtime/decimalseparator.h"
#include "platform/system/systemlocale.h"
#include "tests/xsession/xsession.h"

namespace {

using namespace std::chrono_literals;

constexpr unsigned long kRed = 0xFF0000;
constexpr unsigned long kWhite = 0xFFFFFF;

// The picture area's top-left corner in the window's client area.
constexpr int kImageLeft = 152;
constexpr int kImageTop = 8;

// The decimal separator that the program reads from the system at its start.
char SystemDecimalSeparator() {
    int argc = 1;
    char name[] = "smoke_test";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    SystemLocaleWatcher watcher;
    return DecimalSeparator();
}

}  // namespace

TEST(Smoke, StartsDrawsThePresetChartAndCloses) {
    const char separator = SystemDecimalSeparator();
    XSession session;
    const pid_t pid = session.Start(STABPLOT_BINARY, {"QT_QPA_PLATFORM=xcb"});
    const auto window = session.WaitForMappedWindow(10s);
    ASSERT_TRUE(window) << "no window appeared";
    EXPECT_EQ(session.WindowName(*window), "Stabdiagramme für Binomialverteilungen");
    EXPECT_NE(session.WindowClass(*window).find("stabplot"), std::string::npos)
        << session.WindowClass(*window);

    // The focus starts in the n field with "10" selected; Tab selects the p field's text.
    // Before the first chart the picture area shows only the window's background.
    session.Keys("Tab");
    session.Type(std::string("0") + separator + "5");
    EXPECT_NE(session.Pixel(*window, kImageLeft + 10, kImageTop + 10), kWhite);
    session.Keys("Return");

    // B(10, 0.5): the bar of k = 5 at x = 295 reaches from the base line at y = 327 up to
    // y = 50; k = 0 at x = 50 is 1 pixel high. The rest of the area is white.
    bool drawn = false;
    for (int attempt = 0; attempt < 100 && !drawn; ++attempt) {
        drawn = session.Pixel(*window, kImageLeft + 295, kImageTop + 200) == kRed;
        if (!drawn)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(drawn) << "no bar at k = 5";
    EXPECT_EQ(session.Pixel(*window, kImageLeft + 295, kImageTop + 51), kRed);
    EXPECT_EQ(session.Pixel(*window, kImageLeft + 295, kImageTop + 45), kWhite);
    EXPECT_EQ(session.Pixel(*window, kImageLeft + 50, kImageTop + 326), kRed);
    EXPECT_EQ(session.Pixel(*window, kImageLeft + 300, kImageTop + 100), kWhite);

    // The accelerator of "&Schließen" closes the window and ends the program.
    session.Keys("alt+s");
    const auto status = session.WaitForExit(pid, 10s);
    if (!status)
        session.Kill(pid);
    EXPECT_EQ(status, 0);
}
