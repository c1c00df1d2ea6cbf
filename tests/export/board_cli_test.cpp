// stabplot-export drawing the classroom views, run as a process.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

namespace {

// Holds the exit code and both output streams of one run, so that a test can check them after the
// process has ended.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the export binary whose path comes from the STABPLOT_EXPORT_BINARY macro and waits up to 30
// seconds. If the process has not finished by then, a failure naming the arguments is recorded.
// Both streams are read only after the wait, so each is collected in one piece.
Result RunExport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The common arguments for B(100; 0,4) with a comma as the decimal separator. Most runs append
// their own options to these, and the decimals in those options are then also written with a
// comma.
const QStringList kB100 = {QStringLiteral("-n"),
                           QStringLiteral("100"),
                           QStringLiteral("-p"),
                           QStringLiteral("0,4"),
                           QStringLiteral("--decimal-separator"),
                           QStringLiteral(",")};

// Nine runs, three views by three formats, each with the same full set of options: normal curve, a
// marked range, a comparison distribution and a 1920x1080 size.
TEST(BoardCli, DrawsEveryViewInEveryFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* view : {"stabdiagramm", "histogramm", "verteilungsfunktion"}) {
        for (const char* ending : {"png", "svg", "pdf"}) {
            // Labels every failure with its view and ending, since all nine runs share one test.
            SCOPED_TRACE(std::string(view) + "." + ending);
            const QString file =
                dir.filePath(QStringLiteral("%1.%2").arg(QLatin1String(view), QLatin1String(ending)));
            const Result result = RunExport(
                kB100 + QStringList{"--view", view, "--theme", "kontrast", "--normal-curve", "--mark",
                                    "35-45", "--compare", "100:0,5", "--size", "1920x1080", "-o", file});
            EXPECT_EQ(result.exitCode, 0) << result.err;
            // Standard error must be empty, not only the exit code zero, so any message written
            // there counts as a failure.
            EXPECT_EQ(result.err, "");
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QByteArray contents = written.readAll();
            // Each format is checked by what it can show cheaply. A PNG is checked by its pixel
            // size, an SVG by the headings of both distributions in its text, and a PDF by its
            // header bytes.
            if (std::string(ending) == "png") {
                const QImage image = QImage::fromData(contents, "PNG");
                EXPECT_EQ(image.size(), QSize(1920, 1080));
            } else if (std::string(ending) == "svg") {
                EXPECT_TRUE(contents.contains("B(100; 0,4)"));
                EXPECT_TRUE(contents.contains("B(100; 0,5)")) << "the legend";
            } else {
                EXPECT_TRUE(contents.startsWith("%PDF-"));
            }
        }
    }
}

// --scale 2 must multiply the 800x450 size, so the PNG is 1600x900.
TEST(BoardCli, TheScaleAppliesToAViewsPng) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("view.png"));
    const Result result =
        RunExport(kB100 + QStringList{"--view", "histogramm", "--theme", "grau", "--value-axis", "0,1",
                                      "--size", "800x450", "--scale", "2", "-o", file});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const QImage image(file);
    EXPECT_EQ(image.size(), QSize(1600, 900));
    // Samples every seventh pixel in both directions. In the grau theme each sampled pixel must
    // have equal red and blue, and the ASSERT stops at the first one that does not.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(qRed(image.pixel(x, y)), qBlue(image.pixel(x, y))) << "grey at " << x << ", " << y;
}

TEST(BoardCli, RefusesWhatAViewCannotDraw) {
    struct RefusedCase {
        QStringList arguments;
        const char* message;
    };
    // Each case adds its options to kB100 and must end with exit code 2 and a message containing
    // the given text. The cases cover unknown names, a reversed range, a third mark, a bad
    // comparison, a value axis above 1, options that apply only to an image, a size too small for
    // the normal curve and a repeated view.
    const RefusedCase cases[] = {
        {{"--view", "tabelle", "-o", "x.png"}, "unbekannte Ansicht „tabelle“"},
        {{"--theme", "bunt", "-o", "x.png"}, "unbekanntes Farbschema „bunt“"},
        {{"--mark", "45-35", "-o", "x.png"}, "ungültiger Bereich „45-35“"},
        {{"--mark", "1-2", "--mark", "3-4", "--mark", "5-6", "-o", "x.png"}, "höchstens zweimal"},
        {{"--compare", "100", "-o", "x.png"}, "ungültiger Vergleich „100“"},
        {{"--compare", "200:0,5", "-o", "x.png"}, "Der Datenbereich von n muss zwischen 3 und 100 liegen!"},
        {{"--value-axis", "1,5", "-o", "x.png"}, "ungültige Höhe der Wertachse „1,5“"},
        {{"--view", "histogramm", "--table"}, "gelten nur für ein Bild"},
        {{"--mark", "35-45", "--table"}, "gelten nur für ein Bild"},
        {{"--view", "histogramm", "--mark", "35-45", "--summary"}, "--mark auch mit --summary und --json"},
        {{"--compare", "100:0,5", "--json"}, "gelten nur für ein Bild"},
        {{"--normal-curve", "--size", "200x200", "-o", "x.png"}, "mindestens 320x240"},
        {{"--view", "histogramm", "--view", "stabdiagramm", "-o", "x.png"}, "mehrfach"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = RunExport(kB100 + c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // Only part of the message is matched, so the words around it can change without breaking
        // the test.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // A marked range beyond n is refused once n is known.
    const Result beyond = RunExport({"-n", "40", "-p", "0.5", "--mark", "30-45", "-o", "x.png"});
    EXPECT_EQ(beyond.exitCode, 2);
    EXPECT_NE(beyond.err.find("reicht über n = 40 hinaus"), std::string::npos) << beyond.err;
    // The same refusal holds for --summary, which does accept --mark.
    const Result beyondSummary = RunExport({"-n", "40", "-p", "0.5", "--mark", "30-45", "--summary"});
    EXPECT_EQ(beyondSummary.exitCode, 2);
    EXPECT_NE(beyondSummary.err.find("reicht über n = 40 hinaus"), std::string::npos) << beyondSummary.err;
}

// --summary and --json with --mark give what the Tafelansicht's panel shows: one range as
// one interval, the two parts of a two-sided region each and their total, given in either
// order. B(100; 0,5) at α = 0,05 rejects {0, …, 39} and {61, …, 100}, each 0,0176.
TEST(BoardCli, TheMarkedRangesWithTheirApproximationsInTheSummaryAndJson) {
    // One marked range of B(100; 0,4) ends the summary with its exact probability and both normal
    // approximations, in that order.
    const Result one = RunExport(kB100 + QStringList{"--summary", "--mark", "35-45"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_TRUE(
        one.out.ends_with("Markiert:\n"
                          "  P(35 ≤ X ≤ 45) = 0,7386 (exakt)\n"
                          "  Normalnäherung mit Stetigkeitskorrektur: 0,7384\n"
                          "  Normalnäherung ohne Stetigkeitskorrektur: 0,6926\n"))
        << one.out;

    // The same kind of base arguments with p = 0,5, used for the two-range cases below.
    const QStringList b100Half = {"-n", "100", "-p", "0,5", "--decimal-separator", ","};
    const std::string region =
        "Markiert:\n"
        "  P(X ≤ 39) = 0,0176 (exakt), genähert mit Stetigkeitskorrektur 0,0179, ohne 0,0139\n"
        "  P(X ≥ 61) = 0,0176 (exakt), genähert mit Stetigkeitskorrektur 0,0179, ohne 0,0139\n"
        "  P(X ≤ 39) + P(X ≥ 61) = 0,0352 (exakt)\n"
        "  Normalnäherung mit Stetigkeitskorrektur: 0,0357\n"
        "  Normalnäherung ohne Stetigkeitskorrektur: 0,0278\n";
    // Both orders of the two marks must give the same summary text, with the lower range reported
    // first.
    for (const QStringList& marks : {QStringList{"--mark", "0-39", "--mark", "61-100"},
                                     QStringList{"--mark", "61-100", "--mark", "0-39"}}) {
        SCOPED_TRACE(marks.join(' ').toStdString());
        const Result summary = RunExport(b100Half + QStringList{"--summary"} + marks);
        ASSERT_EQ(summary.exitCode, 0) << summary.err;
        EXPECT_TRUE(summary.out.ends_with(region)) << summary.out;

        const Result json = RunExport(b100Half + QStringList{"--json"} + marks);
        ASSERT_EQ(json.exitCode, 0) << json.err;
        // If the output does not parse, the object is empty and the checks below fail.
        const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
        const QJsonObject marked = report[QStringLiteral("marked")].toObject();
        const QJsonArray parts = marked[QStringLiteral("parts")].toArray();
        // In either order, parts[0] ends at 39 and parts[1] starts at 61.
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0].toObject()[QStringLiteral("to")].toInt(), 39);
        EXPECT_EQ(parts[1].toObject()[QStringLiteral("from")].toInt(), 61);
        // The total is the test's own probability, the approximations the sums of the parts'.
        EXPECT_NEAR(
            marked[QStringLiteral("probability")].toDouble(),
            report[QStringLiteral("tests")][QStringLiteral("two_sided")][QStringLiteral("probability")]
                .toDouble(),
            1e-15);
        // Full-precision figures at 1e-12, whose four-digit roundings 0,0357 and 0,0278 appear in
        // the summary above.
        EXPECT_NEAR(marked[QStringLiteral("with_correction")].toDouble(), 0.0357288411256331, 1e-12);
        EXPECT_NEAR(marked[QStringLiteral("without_correction")].toDouble(), 0.0278068950269972, 1e-12);
        // Each total must equal the sum of its two parts to 1e-15, for the exact probability and
        // for both approximations alike.
        for (const char* key : {"probability", "with_correction", "without_correction"})
            EXPECT_NEAR(marked[QLatin1String(key)].toDouble(),
                        parts[0].toObject()[QLatin1String(key)].toDouble() +
                            parts[1].toObject()[QLatin1String(key)].toDouble(),
                        1e-15)
                << key;
    }
    // Without --mark the report has no marked key at all, rather than an empty one.
    const Result plain = RunExport(b100Half + QStringList{"--json"});
    EXPECT_FALSE(QJsonDocument::fromJson(QByteArray::fromStdString(plain.out)).object().contains("marked"));
}

}  // namespace
