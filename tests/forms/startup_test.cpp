// The main window at start under either decimal separator, its scrolling client area, and
// the program's start as a process: its options and a missing display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <map>
#include <memory>

#include "forms/mStabplot.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/bitbtn.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "tests/forms/modalrecorder.h"
#include "tests/forms/shownmainwindow.h"

namespace {

// The preset of p is written with the separator in force at start, and the first press of
// "Zeichne" draws it without a message.
TEST(StartupPresets, PIsWrittenWithTheSeparatorInForce) {
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        SetDecimalSeparator(separator);
        TStabplot window(nullptr);
        window.show();
        EXPECT_EQ(window.findChild<TEdit*>("edP")->text(),
                  QStringLiteral("0") + QLatin1Char(separator) + "5");
        EXPECT_EQ(window.findChild<TEdit*>("edN")->text(), "10");
        ModalRecorder recorder;
        window.findChild<TBitBtn*>("BitBtn1")->click();
        EXPECT_TRUE(recorder.Seen().empty());
        EXPECT_NE(window.findChild<TImage*>("imBild")->Bitmap(), nullptr);
        EXPECT_EQ(window.N(), 10);
        EXPECT_EQ(Real6ToExtended(window.P()), Real6ToExtended(ExtendedToReal6(0.5_ext)));
    }
    SetDecimalSeparator('.');
}

// Shrunk below its layout, the window scrolls every control alike: each moves by the
// scroll bars' values, and all stay on the one area that scrolls.
TEST(StartupScrolling, EveryControlScrollsWithTheClientArea) {
    const std::unique_ptr<TStabplot> window = ShowMainWindow();
    window->resize(400, 250);
    QApplication::processEvents();
    auto* client = window->findChild<QScrollArea*>();
    ASSERT_NE(client, nullptr);
    QScrollBar* horizontal = client->horizontalScrollBar();
    QScrollBar* vertical = client->verticalScrollBar();
    ASSERT_TRUE(horizontal->isVisible());
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_GT(horizontal->maximum(), 0);
    ASSERT_GT(vertical->maximum(), 0);

    const char* const names[] = {"lbN",    "edN",     "lbP",    "edP",        "BitBtn1",
                                 "btEnde", "btAbout", "imBild", "lbCopyRight"};
    std::map<std::string, QPoint> start;
    for (const char* name : names) {
        QWidget* control = window->findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->parentWidget(), client->widget()) << name;
        start[name] = control->mapTo(window.get(), QPoint(0, 0));
    }
    const auto expectMovedBy = [&](QPoint offset, const char* step) {
        for (const char* name : names) {
            QWidget* control = window->findChild<QWidget*>(name);
            EXPECT_EQ(control->mapTo(window.get(), QPoint(0, 0)), start[name] - offset)
                << name << ", " << step;
        }
    };
    horizontal->setValue(horizontal->maximum());
    QApplication::processEvents();
    expectMovedBy(QPoint(horizontal->maximum(), 0), "to the right");
    vertical->setValue(vertical->maximum());
    QApplication::processEvents();
    expectMovedBy(QPoint(horizontal->maximum(), vertical->maximum()), "to the bottom right");
    horizontal->setValue(0);
    QApplication::processEvents();
    expectMovedBy(QPoint(0, vertical->maximum()), "back to the left");
    vertical->setValue(0);
    QApplication::processEvents();
    expectMovedBy(QPoint(0, 0), "back to the top");
}

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program started without any display: neither X nor Wayland, nor a platform named.
ProgramRun RunProgram(const QStringList& arguments, const QString& display = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(variable));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(STABPLOT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(StartupProcess, WithoutADisplayOneGermanLineAndStatusOne) {
    const ProgramRun unset = RunProgram({});
    EXPECT_EQ(unset.exitCode, 1);
    EXPECT_EQ(unset.err,
              QStringLiteral("stabplot: Keine grafische Anzeige gefunden (DISPLAY ist nicht gesetzt). "
                             "Auf einem Rechner ohne Bildschirm: xvfb-run -a stabplot\n"));
    EXPECT_EQ(unset.out, "");

    const ProgramRun unreachable = RunProgram({}, QStringLiteral(":4711"));
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_EQ(unreachable.err,
              QStringLiteral("stabplot: Keine grafische Anzeige gefunden (die Anzeige „:4711“ ist nicht "
                             "erreichbar). Auf einem Rechner ohne Bildschirm: xvfb-run -a stabplot\n"));
}

// --help and --version answer without a window, so also without a display.
TEST(StartupProcess, HelpAndVersion) {
    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "stabplot 1.0\n");
    EXPECT_EQ(version.err, "");
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Aufruf: stabplot [--help | --version]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Stabdiagramme")) << help.out.toStdString();
    EXPECT_EQ(help.err, "");
}

}  // namespace

namespace {

// The image-format plugins mapped into this process.
int ImageFormatPluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return -1;
    QSet<QString> plugins;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            plugins.insert(QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1)));
    return static_cast<int>(plugins.size());
}

}  // namespace

// The main window's glyphs and icon are read in their own format: building and showing it
// loads none of the image-format plugins (they would cost the start milliseconds).
TEST(StartupLoading, TheMainWindowLoadsNoImageFormatPlugin) {
    if (ImageFormatPluginsLoaded() != 0)
        GTEST_SKIP() << "an earlier test in this process loaded image-format plugins";
    const std::unique_ptr<TStabplot> window = ShowMainWindow();
    EXPECT_EQ(ImageFormatPluginsLoaded(), 0);
    EXPECT_FALSE(window->windowIcon().isNull());
}
