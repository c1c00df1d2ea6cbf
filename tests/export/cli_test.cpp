// stabplot-export run as a process, as scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include "chart/valuetable.h"
#include "output/chartexport.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/system/systemlocale.h"
#include "tests/support/guiapplication.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Result RunExport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

const std::string kNRefused =
    "FEHLER: Falscher n-Bereich\nDer Datenbereich von n muss zwischen 3 und 100 liegen!\n";
const std::string kPRefused =
    "FEHLER: Falscher p-Bereich\nDer Datenbereich von p muss zwischen 0,01 und 1 liegen!\n";

class ExportCliTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    void TearDown() override { SetDecimalSeparator('.'); }

    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    QStringList Entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir folder_;
};

}  // namespace

TEST_F(ExportCliTest, AcceptedValuesWriteThePicture) {
    const Result result =
        RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "-o", Path("chart.png")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const QImage written(Path("chart.png"));
    ASSERT_FALSE(written.isNull());
    SetDecimalSeparator(',');
    // Pixel for pixel the chart of the window's drawing code at the window's size.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              RenderChartBitmap(20, ExtendedToReal6(0.3L), QSize(593, 377)));
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
}

TEST_F(ExportCliTest, SizeAndSvg) {
    ASSERT_EQ(RunExport({"-n", "100", "-p", "0.5", "--decimal-separator", ".", "--size", "1200x800", "-o",
                         Path("big.png")})
                  .exitCode,
              0);
    EXPECT_EQ(QImage(Path("big.png")).size(), QSize(1200, 800));

    ASSERT_EQ(
        RunExport({"-n", "10", "-p", "0,5", "--decimal-separator", ",", "-o", Path("chart.svg")}).exitCode,
        0);
    QFile svg(Path("chart.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    SetDecimalSeparator(',');
    EXPECT_EQ(svg.readAll(), RenderChartSvg(10, ExtendedToReal6(0.5L), QSize(593, 377)));
}

TEST_F(ExportCliTest, RefusedAndUnconvertibleValues) {
    struct Case {
        QString n, p;
        std::string err;
    };
    const Case cases[] = {
        {"2", "0,5", kNRefused},
        {"101", "1", kNRefused + kPRefused},
        {"10", "0,0099", kPRefused},
        {"x", "1", "'x' ist kein gültiger Integerwert.\n"},
        {"2", "x", kNRefused + "'x' ist kein gültiger Gleitkommawert.\n"},
        {"10", "0.5", "'0.5' ist kein gültiger Gleitkommawert.\n"},
        {"10", "1E39", "Überlauf bei Gleitkomma-Operation.\n"},
    };
    for (const Case& c : cases) {
        const Result result =
            RunExport({"-n", c.n, "-p", c.p, "--decimal-separator", ",", "-o", Path("chart.png")});
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    const Result table = RunExport({"-n", "x", "-p", "1", "--decimal-separator", ",", "--table"});
    EXPECT_EQ(table.exitCode, 2);
    EXPECT_EQ(table.err, "'x' ist kein gültiger Integerwert.\n");
    EXPECT_EQ(table.out, "");
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(ExportCliTest, AFailedWriteExitsWithOneAndLeavesNothing) {
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("a file, not a folder");
    plain.close();
    for (const char* name : {"plain/chart.png", "missing/chart.svg"}) {
        const Result result =
            RunExport({"-n", "10", "-p", "0,5", "--decimal-separator", ",", "-o", Path(name)});
        EXPECT_EQ(result.exitCode, 1) << name;
        const std::string expected = QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: ")
                                         .arg(QDir::toNativeSeparators(Path(name)))
                                         .toStdString();
        EXPECT_TRUE(result.err.starts_with(expected)) << result.err;
        EXPECT_TRUE(result.err.ends_with(".\n")) << result.err;
        EXPECT_EQ(Entries(), QStringList{"plain"});
    }
}

// With the comma as decimal separator the fields are divided by ";".
TEST_F(ExportCliTest, TableAsCsv) {
    const Result comma = RunExport({"-n", "10", "-p", "0,5", "--decimal-separator", ",", "--table"});
    EXPECT_EQ(comma.exitCode, 0);
    EXPECT_EQ(comma.err, "");
    EXPECT_EQ(comma.out,
              "k;P(X = k);P(X <= k);P(X >= k)\n0;0,0009765625;0,0009765625;1\n"
              "1;0,009765625;0,0107421875;0,9990234375\n2;0,0439453125;0,0546875;0,9892578125\n"
              "3;0,1171875;0,171875;0,9453125\n4;0,205078125;0,376953125;0,828125\n"
              "5;0,24609375;0,623046875;0,623046875\n6;0,205078125;0,828125;0,376953125\n"
              "7;0,1171875;0,9453125;0,171875\n8;0,0439453125;0,9892578125;0,0546875\n"
              "9;0,009765625;0,9990234375;0,0107421875\n10;0,0009765625;1;0,0009765625\n");
    const Result point = RunExport({"-n", "3", "-p", "0.5", "--decimal-separator", ".", "--table"});
    EXPECT_EQ(point.exitCode, 0);
    EXPECT_EQ(point.out,
              "k,P(X = k),P(X <= k),P(X >= k)\n0,0.125,0.125,1\n1,0.375,0.5,0.875\n2,0.375,0.875,0.5\n"
              "3,0.125,1,0.125\n");
}

// Without --decimal-separator the separator is the system's, read as the window reads it.
TEST_F(ExportCliTest, SystemsSeparatorByDefault) {
    SystemLocaleWatcher watcher;
    const char separator = DecimalSeparator();
    const QString p = QStringLiteral("0") + QLatin1Char(separator) + QStringLiteral("5");
    const Result result = RunExport({"-n", "3", "-p", p, "--table"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string field(1, CsvFieldSeparator(separator));
    EXPECT_TRUE(result.out.starts_with("k" + field + "P(X = k)" + field + "P(X <= k)" + field +
                                       "P(X >= k)\n0" + field + "0" + separator + "125" + field))
        << result.out;
}

TEST_F(ExportCliTest, UsageErrorsAndHelp) {
    const Result unknown = RunExport({"--frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err,
              "stabplot-export: unbekannte Option „--frobnicate“\nHilfe: stabplot-export --help\n");
    const Result format = RunExport({"-n", "10", "-p", "0,5", "-o", Path("chart.jpg")});
    EXPECT_EQ(format.exitCode, 2);
    EXPECT_TRUE(Entries().isEmpty());

    const Result help = RunExport({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part : {"Aufruf: stabplot-export -n N -p P -o DATEI", "--size BREITExHOEHE", "593x377",
                             "--table", "--decimal-separator", "„;“, wenn das", "Rückgabewerte:",
                             "  1  das Bild oder die Tabelle konnte nicht", "  2  ein fehlerhafter Aufruf"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}
