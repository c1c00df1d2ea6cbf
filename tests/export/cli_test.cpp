// stabplot-export run as a process, as scripts run it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <string>

#include "chart/diagramm.h"
#include "chart/valuetable.h"
#include "output/chartexport.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/canvas/canvasstyle.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/system/systemlocale.h"
#include "tests/support/devicenode.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/guiapplication.h"
#include "tests/support/pdftools.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one run of the program leaves behind: its exit code and its standard output and standard
// error. Both outputs are kept as bytes in std::string, so the German UTF-8 messages compare byte
// for byte with the literals below. The value -1 marks a Result that no finished process has
// filled.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// fileSizeLimit: the process runs under that file size limit (see filesizelimit.h).
Result RunExport(const QStringList& arguments, rlim_t fileSizeLimit = RLIM_INFINITY) {
    // Starts the binary named by STABPLOT_EXPORT_BINARY and passes the arguments as separate argv
    // entries, so no shell splits or expands them. It waits at most 30 seconds.
    QProcess process;
    // The child modifier is installed only for a finite limit. QProcess runs it in the child
    // between fork and exec, so the limit binds the program and not the test process.
    if (fileSizeLimit != RLIM_INFINITY)
        process.setChildProcessModifier([fileSizeLimit] { LimitFileSize(fileSizeLimit); });
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    // A timeout is reported together with the command line, but the test goes on with whatever
    // output exists. A crash shows up in the exit status check, not as a wrong exit code.
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    // Both channels are read only after the process has finished; QProcess buffers them until
    // then.
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Expected standard error for an n outside 3 to 100, the range a picture allows. It has two lines,
// each prefixed with the program's name.
const std::string kNRefused =
    "stabplot-export: FEHLER: Falscher n-Bereich\n"
    "stabplot-export: Der Datenbereich von n muss zwischen 3 und 100 liegen!\n";
// The bounds of p are written with the comma because the refusal cases below pass
// --decimal-separator ",".
const std::string kPRefused =
    "stabplot-export: FEHLER: Falscher p-Bereich\n"
    "stabplot-export: Der Datenbereich von p muss zwischen 0,01 und 1 liegen!\n";
// Added when p was written with the point while the comma is the separator in effect, as for "0.5"
// and "1.5" below.
const std::string kCommaHint =
    "stabplot-export: p wird mit dem Dezimaltrennzeichen „,“ geschrieben (--decimal-separator ändert es).\n";
// Last line of every refusal that exits with 2.
const std::string kHelpHint = "Hilfe: stabplot-export --help\n";
// After a refused n that the values would take.
const std::string kValuesHint =
    "stabplot-export: bis n = 1000 geben --table, --summary und --json die Werte; ein Bild und das "
    "Arbeitsblatt zeigen das Diagramm für n von 3 bis 100\n";

// Each test gets a fresh temporary folder for its output files. Afterwards Entries checks that
// only the expected names remain, so any leftover file from a write, hidden or not, fails the
// test.
class ExportCliTest : public ::testing::Test {
protected:
    // The in-process rendering helpers need a GUI application object, which is created once for
    // the whole suite.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    // Tests that render the expected chart in-process switch the separator to the comma. Resetting
    // it to the point keeps that setting from carrying over into the next test.
    void TearDown() override { SetDecimalSeparator('.'); }

    // Absolute path of name inside the test's temporary folder.
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }
    // Hidden names are included so that dot-prefixed leftovers are counted too; "." and ".." are
    // left out.
    QStringList Entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Deleted together with its contents when the fixture is destroyed.
    QTemporaryDir folder_;
};

}  // namespace

// A valid n with a comma-written p must write exactly one PNG and print nothing. The PNG must
// match the in-process rendering at the default size of 593x377.
TEST_F(ExportCliTest, AcceptedValuesWriteThePicture) {
    const Result result =
        RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "-o", Path("chart.png")});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    const QImage written(Path("chart.png"));
    ASSERT_FALSE(written.isNull());
    // The expected chart is drawn with the comma as well, so its axis labels use the same
    // separator as the program's.
    SetDecimalSeparator(',');
    // Pixel for pixel the chart of the window's drawing code at the window's size.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              RenderChartBitmap(20, ExtendedToReal6(0.3_ext), QSize(593, 377)));
    // No temporary or extra file may remain beside the result.
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
}

// --size sets the pixel size of the PNG. The .svg ending selects SVG, whose bytes must equal
// RenderChartSvg at the default size.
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
    // The comma again, matching the separator the program was given for this SVG.
    SetDecimalSeparator(',');
    EXPECT_EQ(svg.readAll(), RenderChartSvg(10, ExtendedToReal6(0.5_ext), QSize(593, 377)));
}

TEST_F(ExportCliTest, RefusedAndUnconvertibleValues) {
    struct Case {
        QString n, p;
        std::string err;
    };
    // A refused or unreadable p written with the other mark also names the separator it is
    // read with; every refusal ends with the way to the help. A text too long to repeat is
    // cut and named by its option.
    const QString digits(5000, u'7');
    // The shortened form keeps the first 40 characters, adds an ellipsis, and gives the full
    // length in characters. For "0." + digits that is "0." plus 38 sevens, 40 characters in all,
    // and a length of 5002.
    const std::string cut = "„" + std::string(40, '7') + "…“ (5000 Zeichen)\n";
    // "101" with "1" shows that the n and p refusals are reported together, and that an n the
    // values would take (up to 1000) adds kValuesHint. "2" with "x" likewise reports n before the
    // unreadable p. "1E39" yields the overflow message instead of the p range message.
    const Case cases[] = {
        {"2", "0,5", kNRefused + kHelpHint},
        {"101", "1", kNRefused + kPRefused + kValuesHint + kHelpHint},
        {"10", "0,0099", kPRefused + kHelpHint},
        {"x", "1", "stabplot-export: 'x' ist kein gültiger Integerwert.\n" + kHelpHint},
        {"2", "x", kNRefused + "stabplot-export: 'x' ist kein gültiger Gleitkommawert.\n" + kHelpHint},
        {"10", "0.5", "stabplot-export: '0.5' ist kein gültiger Gleitkommawert.\n" + kCommaHint + kHelpHint},
        {"10", "1.5", "stabplot-export: '1.5' ist kein gültiger Gleitkommawert.\n" + kCommaHint + kHelpHint},
        {"10", "1E39", "stabplot-export: Überlauf bei Gleitkomma-Operation.\n" + kHelpHint},
        {digits, "0,5", "stabplot-export: der Wert von -n ist kein gültiger Integerwert: " + cut + kHelpHint},
        {"10", digits,
         "stabplot-export: der Wert von -p ist kein gültiger Gleitkommawert: " + cut + kHelpHint},
        {"10", "0." + digits,
         "stabplot-export: der Wert von -p ist kein gültiger Gleitkommawert: „0." + std::string(38, '7') +
             "…“ (5002 Zeichen)\n" + kCommaHint + kHelpHint},
    };
    // Every case must fail with exit code 2, give the exact standard error text, and print nothing
    // on standard output.
    for (const Case& c : cases) {
        const Result result =
            RunExport({"-n", c.n, "-p", c.p, "--decimal-separator", ",", "-o", Path("chart.png")});
        EXPECT_EQ(result.exitCode, 2) << c.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
    // An unreadable n is refused the same way when only the table was requested, and nothing is
    // printed.
    const Result table = RunExport({"-n", "x", "-p", "1", "--decimal-separator", ",", "--table"});
    EXPECT_EQ(table.exitCode, 2);
    EXPECT_EQ(table.err, "stabplot-export: 'x' ist kein gültiger Integerwert.\n" + kHelpHint);
    EXPECT_EQ(table.out, "");
    // No case left a file in the folder.
    EXPECT_TRUE(Entries().isEmpty());
}

// Output paths whose folder is a plain file or does not exist fail with exit code 1, not 2. The
// call itself was valid; only the file could not be created.
TEST_F(ExportCliTest, AFailedWriteExitsWithOneAndLeavesNothing) {
    // A regular file named plain, so that plain/… cannot lead into a folder.
    QFile plain(Path("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("a file, not a folder");
    plain.close();
    for (const char* name :
         {"plain/chart.png", "missing/chart.svg", "missing/chart.pdf", "plain/chart.pdf"}) {
        const Result result =
            RunExport({"-n", "10", "-p", "0,5", "--decimal-separator", ",", "-o", Path(name)});
        EXPECT_EQ(result.exitCode, 1) << name;
        // Only the start and the end of the message are fixed, because the system's error text
        // comes in between. The path is shown with native separators.
        const std::string expected =
            QStringLiteral("stabplot-export: Die Datei „%1“ kann nicht angelegt werden: ")
                .arg(QDir::toNativeSeparators(Path(name)))
                .toStdString();
        EXPECT_TRUE(result.err.starts_with(expected)) << result.err;
        EXPECT_TRUE(result.err.ends_with(".\n")) << result.err;
        // After each failed attempt only plain exists, whatever the format.
        EXPECT_EQ(Entries(), QStringList{"plain"});
    }
}

// With the comma as decimal separator the fields are divided by ";".
TEST_F(ExportCliTest, TableAsCsv) {
    // For B(10; 0,5) the first value is P(X = 0) = 0,5^10 = 0,0009765625. The rows are symmetric
    // around k = 5, and the P(X >= k) column starts at 1.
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
    // With the point, the fields are divided by commas. B(3; 0,5) gives 1/8, 3/8, 3/8 and 1/8,
    // with cumulative sums 0.125, 0.5, 0.875 and 1. P(X >= k) is 1 − P(X <= k − 1).
    const Result point = RunExport({"-n", "3", "-p", "0.5", "--decimal-separator", ".", "--table"});
    EXPECT_EQ(point.exitCode, 0);
    EXPECT_EQ(point.out,
              "k,P(X = k),P(X <= k),P(X >= k)\n0,0.125,0.125,1\n1,0.375,0.5,0.875\n2,0.375,0.875,0.5\n"
              "3,0.125,1,0.125\n");
}

TEST_F(ExportCliTest, UsageErrorsAndHelp) {
    // An unknown option is a usage error with exit code 2, and its name is quoted in the message.
    const Result unknown = RunExport({"--frobnicate"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.err,
              "stabplot-export: unbekannte Option „--frobnicate“\nHilfe: stabplot-export --help\n");
    // The .jpg ending without --format is refused with exit code 2 and writes no file. Only the
    // code is checked here, not the message.
    const Result format = RunExport({"-n", "10", "-p", "0,5", "-o", Path("chart.jpg")});
    EXPECT_EQ(format.exitCode, 2);
    EXPECT_TRUE(Entries().isEmpty());

    // --help writes to standard output and exits with 0. Only fragments are searched for, among
    // them the default size 593x377 and the exit code section.
    const Result help = RunExport({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* part :
         {"Aufruf: stabplot-export -n N -p P -o DATEI", "--size BREITExHOEHE", "593x377", "--table",
          "--decimal-separator", "„;“, wenn das", "Rückgabewerte:",
          "  1  das Bild (-o), die Tabelle (--table), die Auswertung (--summary, --json),\n     das "
          "Arbeitsblatt (--worksheet) oder die Tabellen (--tables) konnten nicht",
          "  2  ein fehlerhafter Aufruf"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

// A write cut short by a file size limit (as by a full disk) fails with the reason and
// leaves the old file exactly as it was, for either format.
TEST_F(ExportCliTest, AWriteCutShortKeepsTheOldFile) {
    // For each format, a 3000-byte file is written first. The run is then limited to 1024 bytes,
    // and afterwards the old bytes must be unchanged.
    for (const char* name : {"old.png", "old.svg"}) {
        SCOPED_TRACE(name);
        const QByteArray old(3000, 'o');
        {
            QFile file(Path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        // The limit is the second argument of RunExport. The expected message names the path as
        // given, without native separators, and the reason "Datei zu groß".
        const Result result =
            RunExport({"-n", "100", "-p", "0.5", "--decimal-separator", ".", "-o", Path(name)}, 1024);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, QStringLiteral("stabplot-export: Die Datei „%1“ kann nicht geschrieben werden: "
                                             "Datei zu groß.\n")
                                  .arg(Path(name))
                                  .toStdString());
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), old);
        // Only the old file remains, with nothing written beside it.
        EXPECT_EQ(Entries().size(), 1);
        // Removed so that the next format starts from an empty folder, where one entry means that
        // format's file.
        ASSERT_TRUE(QFile::remove(Path(name)));
    }
    // A full device of the test's own, written in place.
    if (MakeDeviceNode(Path("full"), kFullDevice[0], kFullDevice[1])) {
        // Runs only when MakeDeviceNode succeeded. With --format png the name needs no ending.
        // Writing to the full device must fail with exit code 1 and the system's message for no
        // space left.
        const Result full = RunExport(
            {"-n", "10", "-p", "0.5", "--decimal-separator", ".", "--format", "png", "-o", Path("full")});
        EXPECT_EQ(full.exitCode, 1);
        EXPECT_EQ(full.err, QStringLiteral("stabplot-export: Die Datei „%1“ kann nicht geschrieben werden: "
                                           "Kein Speicherplatz mehr auf dem Gerät.\n")
                                .arg(Path("full"))
                                .toStdString());
    }
}

// A link is followed, and a device is written, never replaced.
TEST_F(ExportCliTest, LinksStayLinksAndDevicesStayDevices) {
    // A null device of the test's own, behind a link.
    QStringList made{"link.png", "real"};
    // Only when a null device node could be made: a relative link null.png points to it. Writing
    // through the link must succeed and leave both the link and the character device in place.
    if (MakeDeviceNode(Path("null"), kNullDevice[0], kNullDevice[1])) {
        // The link's target is resolved relative to the link's own folder.
        ASSERT_EQ(symlink("null", QFile::encodeName(Path("null.png")).constData()), 0);
        const Result toDevice =
            RunExport({"-n", "10", "-p", "0.3", "--decimal-separator", ".", "-o", Path("null.png")});
        EXPECT_EQ(toDevice.exitCode, 0) << toDevice.err;
        EXPECT_TRUE(QFileInfo(Path("null.png")).isSymLink());
        struct stat device {};
        // lstat rather than stat, so the node itself is examined; it must still be a character
        // device and not a regular file put in its place.
        ASSERT_EQ(lstat(QFile::encodeName(Path("null")).constData(), &device), 0);
        EXPECT_TRUE(S_ISCHR(device.st_mode));
        made << "null.png";  // the node itself is no entry of Entries()
    }

    ASSERT_TRUE(QDir(folder_.path()).mkdir("real"));
    // link.png points into real, so the picture must land in real/chart.png while link.png stays a
    // link.
    ASSERT_EQ(symlink("real/chart.png", QFile::encodeName(Path("link.png")).constData()), 0);
    const Result toFile =
        RunExport({"-n", "10", "-p", "0.3", "--decimal-separator", ".", "-o", Path("link.png")});
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_TRUE(QFileInfo(Path("link.png")).isSymLink());
    EXPECT_FALSE(QImage(Path("real/chart.png")).isNull());
    // Nothing but chart.png in real: no other file was created next to the target.
    EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.png"});
    // Entries is in QDir's name order, so made is sorted to match. null.png is expected only when
    // the device branch ran.
    made.sort();
    EXPECT_EQ(Entries(), made);
}

// "-o -" writes the picture to standard output in the format --format names; with a file
// name --format wins over the ending.
TEST_F(ExportCliTest, StandardOutputAndFormat) {
    // The in-process expectations below use the point, as the program does.
    SetDecimalSeparator('.');
    // With -o - the PNG bytes arrive on standard output and are decoded so that the pixels can be
    // compared.
    const Result png =
        RunExport({"-n", "20", "-p", "0.3", "--decimal-separator", ".", "-o", "-", "--format", "png"});
    EXPECT_EQ(png.exitCode, 0) << png.err;
    EXPECT_EQ(
        QImage::fromData(QByteArray::fromStdString(png.out), "PNG").convertToFormat(QImage::Format_RGB32),
        RenderChartBitmap(20, ExtendedToReal6(0.3_ext), QSize(593, 377)));
    // The joined form --format=svg is accepted like the separate one.
    const Result svg =
        RunExport({"-n", "20", "-p", "0.3", "--decimal-separator", ".", "-o", "-", "--format=svg"});
    EXPECT_EQ(svg.exitCode, 0) << svg.err;
    EXPECT_EQ(QByteArray::fromStdString(svg.out),
              RenderChartSvg(20, ExtendedToReal6(0.3_ext), QSize(593, 377)));

    // The PDF bytes are only checked for the header at the very start and for the end marker
    // somewhere in them.
    const Result pdf =
        RunExport({"-n", "20", "-p", "0.3", "--decimal-separator", ".", "-o", "-", "--format", "pdf"});
    EXPECT_EQ(pdf.exitCode, 0) << pdf.err;
    // rfind starting at position 0 can only find a match at the start.
    EXPECT_EQ(pdf.out.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.out.find("%%EOF"), std::string::npos);

    // --format svg together with a .png name: the file must hold the SVG text.
    const Result named = RunExport(
        {"-n", "20", "-p", "0.3", "--decimal-separator", ".", "--format", "svg", "-o", Path("chart.png")});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    QFile file(Path("chart.png"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), RenderChartSvg(20, ExtendedToReal6(0.3_ext), QSize(593, 377)));

    // -o - without --format is a usage error, and standard output stays empty.
    const Result missing = RunExport({"-n", "20", "-p", "0.3", "-o", "-"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err,
              "stabplot-export: für die Standardausgabe (-o -) fehlt das Format (--format png, svg "
              "oder pdf)\n" +
                  kHelpHint);
    EXPECT_EQ(missing.out, "");
}

// A size below the smallest readable chart for n is refused with that smallest size; the
// smallest itself is drawn.
TEST_F(ExportCliTest, SizesTooSmallForTheChart) {
    struct Case {
        const char* size;
        int exitCode;
    };
    // For n = 10 the smallest readable size is 255x226. One pixel less in either direction, or a
    // much smaller size, is refused with exit code 2, and the message names that smallest size.
    const Case cases[] = {{"255x226", 0}, {"254x226", 2}, {"255x225", 2}, {"100x100", 2}};
    for (const Case& c : cases) {
        const Result result = RunExport(
            {"-n", "10", "-p", "0.5", "--decimal-separator", ".", "--size", c.size, "-o", Path("chart.png")});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.size;
        if (c.exitCode == 0) {
            EXPECT_EQ(result.err, "");
            EXPECT_EQ(QImage(Path("chart.png")).size(), QSize(255, 226));
            // Removed so that the final check sees an empty folder.
            ASSERT_TRUE(QFile::remove(Path("chart.png")));
        } else {
            EXPECT_EQ(result.err,
                      "stabplot-export: die Größe " + std::string(c.size) +
                          " lässt dem Diagramm für n = 10 keinen Platz; die kleinste lesbare Größe "
                          "ist 255x226\n" +
                          kHelpHint);
        }
    }
    // The refused sizes wrote nothing.
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_F(ExportCliTest, VersionAndFlagsWithAValue) {
    const Result version = RunExport({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "stabplot-export 1.0\n");
    EXPECT_EQ(version.err, "");
    // A flag given a value with "=" is refused rather than ignored.
    const Result table = RunExport({"-n", "10", "-p", "0,5", "--table=yes"});
    EXPECT_EQ(table.exitCode, 2);
    EXPECT_EQ(table.err, "stabplot-export: die Option „--table“ nimmt keinen Wert\n" + kHelpHint);
    // The help also names the version flag, the format choices and the "-o -" form.
    const Result help = RunExport({"--help"});
    for (const char* part : {"die Versionsnummer ausgeben und beenden", "--format png|svg", "„-o -“"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

// The label text of the canvas font fits the sizes the smallest readable chart is
// measured with.
TEST_F(ExportCliTest, CanvasFontFitsTheChartsLabelCells) {
    // CanvasFont is the font the labels are measured with. Its line height and the advance of each
    // digit 0 to 9 must not exceed kChartLabelHeight and kChartDigitWidth.
    const QFontMetrics metrics(CanvasFont());
    EXPECT_LE(metrics.height(), kChartLabelHeight);
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_LE(metrics.horizontalAdvance(QLatin1Char(digit)), kChartDigitWidth) << digit;
}

// The PDF: one page of the chart's size at 96 dpi, its font embedded, its bars, axes and
// ticks those of the PNG.
TEST_F(ExportCliTest, PdfDocument) {
    const Result result =
        RunExport({"-n", "100", "-p", "0,5", "--decimal-separator", ",", "-o", Path("chart.pdf")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(Entries(), QStringList{"chart.pdf"});
    // The page size in points is the pixel size at 96 dpi: 593 · 72/96 = 444.75 and 377 · 72/96 =
    // 282.75.
    EXPECT_EQ(PdfPageSize(Path("chart.pdf")), QSizeF(444.75, 282.75));
    // Exactly one font, and it must be embedded.
    const std::vector<TPdfFont> fonts = PdfFonts(Path("chart.pdf"));
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_TRUE(fonts[0].embedded);
    SetDecimalSeparator(',');
    const Real6 p = ExtendedToReal6(0.5_ext);
    int red = 0;
    // The page is rendered at 96 dpi and compared with the PNG rendering, with AntialiasedParts
    // passed alongside. Zero differing pixels are expected, and red must come back above zero.
    EXPECT_EQ(DifferingLinePixels(RenderChartBitmap(100, p, QSize(593, 377)),
                                  RenderPdfPage(Path("chart.pdf"), 96, Path("page")),
                                  AntialiasedParts(100, p, QSize(593, 377)), &red),
              0);
    EXPECT_GT(red, 0);
}

namespace {

// The pHYs chunk's horizontal and vertical dots per metre, from the file's bytes.
std::pair<quint32, quint32> PngDotsPerMeter(const QString& path) {
    // Searches for the first "pHYs" bytes in the file and reads the chunk around them.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray png = file.readAll();
    const qsizetype at = png.indexOf("pHYs");
    // The chunk's length field sits four bytes before the type and must be 9: two 4-byte values
    // and one unit byte. The unit byte 12 bytes after the type must be 1, meaning metres. The size
    // check keeps every read inside the array.
    if (at < 4 || at + 13 > png.size() || qFromBigEndian<quint32>(png.constData() + at - 4) != 9 ||
        png.at(at + 12) != 1) {
        // Records the failure and returns {0, 0}, so the caller's comparison fails as well.
        ADD_FAILURE() << "no pHYs chunk in metres";
        return {};
    }
    // Read as big-endian, the byte order PNG uses.
    return {qFromBigEndian<quint32>(png.constData() + at + 4),
            qFromBigEndian<quint32>(png.constData() + at + 8)};
}

}  // namespace

// --scale 2 gives the window's chart on a screen of device pixel ratio 2, pixel for pixel,
// and the file says 192 dpi; 3,125 gives 300 dpi.
TEST_F(ExportCliTest, ScaledPngIsTheWindowsChartAtThatRatio) {
    // --scale 2 at the default size turns 593x377 into 1186x754.
    ASSERT_EQ(
        RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "--scale", "2", "-o", Path("x2.png")})
            .exitCode,
        0);
    SetDecimalSeparator(',');
    // The expected image is a surface of device pixel ratio 2, drawn by the window's chart code.
    QImage window = CreateBitmapSurface(QSize(593, 377), 2);
    TBitmapCanvas canvas(window);
    DrawDistributionChart(canvas, 20, ExtendedToReal6(0.3_ext));
    // Set to 1, the ratio an image loaded from a file has, before the comparison.
    window.setDevicePixelRatio(1);
    const QImage written(Path("x2.png"));
    ASSERT_EQ(written.size(), QSize(1186, 754));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), window);
    // 192 dpi / 0.0254 m per inch = 7559.06, stored as 7559 dots per metre.
    EXPECT_EQ(PngDotsPerMeter(Path("x2.png")), std::make_pair(7559u, 7559u));

    ASSERT_EQ(RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "--scale=3,125", "-o",
                         Path("x300.png")})
                  .exitCode,
              0);
    // The comma-written 3,125 is read with the comma separator. 593 · 3.125 = 1853.125 and 377 ·
    // 3.125 = 1178.125 give 1853x1178. 96 · 3.125 = 300 dpi is 11811 dots per metre.
    EXPECT_EQ(QImage(Path("x300.png")).size(), QSize(1853, 1178));
    EXPECT_EQ(PngDotsPerMeter(Path("x300.png")), std::make_pair(11811u, 11811u));
    // At scale 1 the file says 96 dpi.
    ASSERT_EQ(RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "-o", Path("x1.png")}).exitCode,
              0);
    // 96 / 0.0254 = 3779.5, written as 3780.
    EXPECT_EQ(PngDotsPerMeter(Path("x1.png")), std::make_pair(3780u, 3780u));
}

namespace {

// The file's bytes, or a marker that can never equal an SVG, so that an unreadable file fails the
// comparison with a readable value.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The program's standard output sent to a file (such as a full device), not to the test.
Result RunExportWithOutputFile(const QStringList& arguments, const QString& output) {
    // The child's standard output is the file itself, truncated first, not a pipe. So out stays
    // empty, and the exit status is not checked here.
    QProcess process;
    process.setStandardOutputFile(output);
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), {}, process.readAllStandardError().toStdString()};
}

// Common arguments for an SVG chart of B(20; 0,3) with the point; callers add -o.
const QStringList kSvgChart{"-n", "20", "-p", "0.3", "--decimal-separator", ".", "--format", "svg"};

}  // namespace

// "-o /dev/stdout", "-o /proc/self/fd/1" and the shell's "-o >(…)" write the picture to that
// descriptor, a pipe as well as a file.
TEST_F(ExportCliTest, LinksToOwnDescriptorsWriteToThem) {
    SetDecimalSeparator('.');
    const QByteArray expected = RenderChartSvg(20, ExtendedToReal6(0.3_ext), QSize(593, 377));
    // Both names lead to the program's own descriptor 1. Each is tried once with QProcess's pipe
    // and once with a regular file, whose content must be exactly the SVG.
    for (const char* output : {"/dev/stdout", "/proc/self/fd/1"}) {
        const Result piped = RunExport(kSvgChart + QStringList{"-o", output});
        EXPECT_EQ(piped.exitCode, 0) << output << ": " << piped.err;
        EXPECT_EQ(QByteArray::fromStdString(piped.out), expected) << output;
        // QProcess truncates out.svg on each run, so the second name's check cannot see the first
        // name's bytes.
        const Result toFile = RunExportWithOutputFile(kSvgChart + QStringList{"-o", output}, Path("out.svg"));
        EXPECT_EQ(toFile.exitCode, 0) << output << ": " << toFile.err;
        EXPECT_EQ(Contents(Path("out.svg")), expected) << output;
    }
    // bash gives ">(cat)" as /dev/fd/N, a pipe to cat, and waits for cat with "wait $!".
    QProcess bash;
    // $0 is the binary and "$@" the SVG arguments. status saves the program's code before wait
    // overwrites $?, and waiting for cat makes its output complete before bash exits.
    bash.start(QStringLiteral("bash"),
               QStringList{"-c", "\"$0\" \"$@\" -o >(cat); status=$?; wait $!; exit $status",
                           QStringLiteral(STABPLOT_EXPORT_BINARY)} +
                   kSvgChart);
    ASSERT_TRUE(bash.waitForFinished(30000));
    EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
    EXPECT_EQ(bash.readAllStandardOutput(), expected);
    // Only the out.svg of the loop remains; writing to descriptors created no file.
    EXPECT_EQ(Entries(), QStringList{"out.svg"});
}

// A name as long as the folder takes is written, and replaced.
TEST_F(ExportCliTest, TheLongestNames) {
    // 251 n's plus ".png" make a 255-byte name, the NAME_MAX of common Linux file systems.
    const QString name = Path((std::string(251, 'n') + ".png").c_str());
    // Twice: the first run creates the file, the second replaces an existing one.
    for (int time = 0; time < 2; ++time) {
        const Result result = RunExport({"-n", "10", "-p", "0.5", "--decimal-separator", ".", "-o", name});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.err, "");
    }
    EXPECT_FALSE(QImage(name).isNull());
    // Still one entry after the replacement.
    EXPECT_EQ(Entries().size(), 1);
}

// Whatever the program writes to a standard output that cannot take it (a full device)
// ends with status 1 and the reason.
TEST_F(ExportCliTest, AFullStandardOutputGivesTheReason) {
    const QStringList values{"-n", "10", "-p", "0.5", "--decimal-separator", "."};
    struct Case {
        QStringList arguments;
        const char* what;
    };
    // Every kind of output that goes to standard output: help, version, table, summary, JSON, and
    // an SVG picture via -o -. --summary and --json share one description.
    const Case cases[] = {
        {{"--help"}, "Die Hilfe auf der Standardausgabe"},
        {{"--version"}, "Die Versionsangabe auf der Standardausgabe"},
        {values + QStringList{"--table"}, "Die Tabelle auf der Standardausgabe"},
        {values + QStringList{"--summary"}, "Die Auswertung auf der Standardausgabe"},
        {values + QStringList{"--json"}, "Die Auswertung auf der Standardausgabe"},
        {values + QStringList{"--format", "svg", "-o", "-"}, "Das Bild auf der Standardausgabe"},
    };
    for (const Case& c : cases) {
        // /dev/full accepts the open, but every write fails with ENOSPC. So each case must end
        // with exit code 1 and a message naming what was being written.
        const Result result = RunExportWithOutputFile(c.arguments, QStringLiteral("/dev/full"));
        EXPECT_EQ(result.exitCode, 1) << c.what;
        EXPECT_EQ(result.err, "stabplot-export: " + std::string(c.what) +
                                  " kann nicht geschrieben werden: Kein Speicherplatz mehr auf dem Gerät.\n");
    }
}
