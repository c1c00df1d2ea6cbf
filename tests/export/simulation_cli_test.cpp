// stabplot-export's --simulate and --seed: the command line read, and the program run as a
// process, whose runs are those of the library for the same seed.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

#include "chart/simulation.h"
#include "export/options.h"
#include "platform/runtime/convert.h"

namespace {

// Outcome of one exporter run: the exit code, standard output as raw bytes so it can be parsed as
// JSON or compared as an image file, and standard error as text for failure messages. exitCode
// defaults to -1, which no check for exit code 0 accepts.
struct Result {
    int exitCode = -1;
    QByteArray out;
    std::string err;
};

// Starts the binary named by STABPLOT_EXPORT_BINARY with the given arguments, waits for it to end,
// and returns its exit code and both outputs. A timeout is only a non-fatal failure, so the test
// goes on with whatever exit code and outputs the process then reports.
Result RunExport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    // The 30000 ms bound keeps a hanging exporter from stalling the suite. The arguments joined by
    // spaces make the failing command line readable in the message.
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError().toStdString()};
}

// Runs the exporter with the comma as decimal separator and JSON output, so arguments such as
// "0,3" are read as numbers, and requires exit code 0. Returns the "simulation" object of the
// output. Output that is not JSON, or that lacks the key, gives an empty object, so the field
// checks that follow fail instead of crashing.
QJsonObject Simulation(const QStringList& arguments) {
    const Result result = RunExport(QStringList{"--decimal-separator", ",", "--json"} + arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return QJsonDocument::fromJson(result.out).object()["simulation"].toObject();
}

// Turns decimal text into p as the program stores it, by way of StrToFloat and ExtendedToReal6.
// The reference TSimulation then starts from that stored value rather than from a double literal,
// which is what makes its counts comparable with the exporter's.
Real6 StoredP(const char* text) {
    return ExtendedToReal6(StrToFloat(text));
}

}  // namespace

// The parser reads the count after --simulate and also the --seed=value form. The largest seed,
// 2^64 − 1 = 18446744073709551615, is accepted whole.
TEST(SimulationOptions, ReadsRunsAndSeed) {
    const TParsedOptions parsed = ParseExportOptions(
        {"-n", "10", "-p", "0,5", "--json", "--simulate", "1000", "--seed=18446744073709551615"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->simulate, 1000);
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    // For a picture (-o a.png), --simulate is allowed without --seed.
    const TParsedOptions picture =
        ParseExportOptions({"-n", "10", "-p", "0,5", "-o", "a.png", "--simulate", "1"});
    ASSERT_TRUE(picture.options) << picture.error;
    // seed is optional and stays empty when --seed is not given. PickedSeedRepeatsTheRuns shows
    // that the exporter then picks one itself.
    EXPECT_FALSE(picture.options->seed);
}

// Each refused line yields no options and exactly this German message. The counts 0 and 10000001
// lie just outside 1 … 10000000, and "1,5" is not whole. The seeds 2^64 and −1 lie just outside 0
// … 2^64 − 1. --seed is refused without --simulate, and --simulate is refused with --table or
// --worksheet.
TEST(SimulationOptions, RefusedCommandLines) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<std::string> json = {"-n", "10", "-p", "0,5", "--json"};
    // Appends further arguments to the base line -n 10 -p 0,5 --json. The last two cases build
    // their own line because they need another output than --json.
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> all = json;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {with({"--simulate", "0"}),
         "ungültige Anzahl der Wiederholungen „0“: erwartet ist eine ganze Zahl von 1 bis 10000000"},
        {with({"--simulate", "10000001"}),
         "ungültige Anzahl der Wiederholungen „10000001“: erwartet ist eine ganze Zahl von 1 bis 10000000"},
        {with({"--simulate", "1,5"}),
         "ungültige Anzahl der Wiederholungen „1,5“: erwartet ist eine ganze Zahl von 1 bis 10000000"},
        {with({"--simulate"}), "zur Option „--simulate“ fehlt der Wert"},
        {with({"--simulate", "5", "--simulate", "6"}), "die Option „--simulate“ ist mehrfach angegeben"},
        {with({"--simulate", "5", "--seed", "18446744073709551616"}),
         "ungültiger Startwert „18446744073709551616“: erwartet ist eine ganze Zahl von 0 bis "
         "18446744073709551615"},
        {with({"--simulate", "5", "--seed", "-1"}),
         "ungültiger Startwert „-1“: erwartet ist eine ganze Zahl von 0 bis 18446744073709551615"},
        {with({"--seed", "5"}), "--seed gilt nur mit --simulate"},
        {{"-n", "10", "-p", "0,5", "--table", "--simulate", "5"},
         "--simulate gilt nur für ein Bild, --summary und --json"},
        {{"-n", "10", "-p", "0,5", "--worksheet", "-o", "a.pdf", "--simulate", "5"},
         "--simulate gilt nur für ein Bild, --summary und --json"},
    };
    for (const Case& c : cases) {
        const TParsedOptions parsed = ParseExportOptions(c.arguments);
        // The expected message is streamed into the first check, so a failing case names itself.
        EXPECT_FALSE(parsed.options.has_value()) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

// The counts of the exporter's runs are the library's for the same n, p and seed; the
// statistics stand beside them, the tests only where asked for.
TEST(SimulationCli, JsonHoldsTheRunsOfTheSeed) {
    // n = 30, p = 0,3, 2000 runs and seed 12345. The reference simulation below is built from the
    // same three values and run the same number of times.
    const QJsonObject s = Simulation({"-n", "30", "-p", "0,3", "--simulate", "2000", "--seed", "12345"});
    TSimulation expected(30, StoredP("0.3"), 12345);
    expected.Run(2000);
    // The seed comes back as a string. A string holds every seed up to 18446744073709551615
    // exactly, which a JSON number read as a double does not.
    EXPECT_EQ(s["seed"].toString(), QStringLiteral("12345"));
    EXPECT_EQ(s["runs"].toInteger(), 2000);
    // trials is runs · n = 2000 · 30 = 60000.
    EXPECT_EQ(s["trials"].toInteger(), 60000);
    EXPECT_EQ(s["hits"].toInteger(), static_cast<qint64>(expected.hits()));
    const QJsonArray counts = s["counts"].toArray();
    // There is one count for each k = 0 … n, so 31 counts for n = 30.
    ASSERT_EQ(counts.size(), 31);
    for (int k = 0; k <= 30; ++k) {
        EXPECT_EQ(counts[k].toInteger(), static_cast<qint64>(expected.counts()[k])) << k;
        // relative[k] is counts[k] / runs. For example, a count of 120 would give 0,06.
        EXPECT_DOUBLE_EQ(s["relative"].toArray()[k].toDouble(), expected.counts()[k] / 2000.0) << k;
    }
    // mean is hits / runs, the average number of hits per run.
    EXPECT_DOUBLE_EQ(s["mean"].toDouble(), expected.hits() / 2000.0);
    // sd and max_deviation are only required to be positive. Their exact values are not pinned
    // here.
    EXPECT_GT(s["sd"].toDouble(), 0);
    EXPECT_GT(s["max_deviation"].toDouble(), 0);
    // Without --alpha and --p1 the object carries neither the "tests" block nor the "p1" block.
    EXPECT_FALSE(s.contains("tests"));
    EXPECT_FALSE(s.contains("p1"));
}

TEST(SimulationCli, RejectionSharesWithTheTestOptions) {
    // --alpha 0,05 under p = 0,5 adds a "tests" block for left, right and two_sided. --p1 0,7 adds
    // a "p1" block whose runs use the same seed 9 with p = 0,7, just as underP1 does.
    const QJsonObject s = Simulation(
        {"-n", "50", "-p", "0,5", "--simulate", "4000", "--seed", "9", "--alpha", "0,05", "--p1", "0,7"});
    TSimulation underP1(50, StoredP("0.7"), 9);
    underP1.Run(4000);
    for (const char* side : {"left", "right", "two_sided"}) {
        const QJsonObject test = s["tests"].toObject()[side].toObject();
        // share is rejected / 4000. Both sides divide the same integer by 4000, so the doubles can
        // be compared exactly.
        EXPECT_EQ(test["share"].toDouble(), test["rejected"].toInteger() / 4000.0) << side;
        // alpha is the actual level of the rejection region, which must lie in (0; 0,05].
        EXPECT_GT(test["alpha"].toDouble(), 0) << side;
        EXPECT_LE(test["alpha"].toDouble(), 0.05) << side;
        EXPECT_TRUE(s["p1"].toObject()[side].toObject().contains("power")) << side;
    }
    const QJsonObject p1 = s["p1"].toObject();
    EXPECT_EQ(p1["hits"].toInteger(), static_cast<qint64>(underP1.hits())) << "the same seed under p₁";
    // Under p₁ = 0,7 the right-sided test rejects in about its power of the runs (within
    // 5 σ), the left-sided one never.
    const QJsonObject right = p1["right"].toObject();
    const double power = right["power"].toDouble();
    // The tolerance is 5 standard errors of a share, sqrt(power·(1 − power)/4000). For power 0,9
    // this is about 0,0047, so the bound is about 0,024.
    EXPECT_NEAR(right["share"].toDouble(), power, 5 * std::sqrt(power * (1 - power) / 4000));
    EXPECT_EQ(p1["left"].toObject()["rejected"].toInteger(), 0);
    // --alpha alone, without --p1, is enough to produce "tests", and 10 runs already suffice.
    EXPECT_TRUE(
        Simulation({"-n", "50", "-p", "0,5", "--simulate", "10", "--alpha", "0,1"}).contains("tests"));
}

// Without --seed the program picks one and names it; that seed repeats the runs.
TEST(SimulationCli, PickedSeedRepeatsTheRuns) {
    // Without --seed, the seed the exporter picked is read back as text and passed unchanged to
    // --seed.
    const QJsonObject first = Simulation({"-n", "20", "-p", "0,4", "--simulate", "500"});
    const QString seed = first["seed"].toString();
    ASSERT_FALSE(seed.isEmpty());
    const QJsonObject again = Simulation({"-n", "20", "-p", "0,4", "--simulate", "500", "--seed", seed});
    // Equal counts arrays show that the named seed reproduces the runs.
    EXPECT_EQ(again["counts"], first["counts"]);
}

TEST(SimulationCli, SummaryInGerman) {
    // --summary prints plain German text. Each fragment below has to appear somewhere in standard
    // output, in any order, and the whole text is printed when one is missing. "20000 Versuchen"
    // is 1000 runs · 20 trials, μ = 6 is 20 · 0,3, and the k = 20 line expects that no run hit all
    // 20.
    const Result result = RunExport({"-n", "20", "-p", "0,3", "--decimal-separator", ",", "--summary",
                                     "--simulate", "1000", "--seed", "42", "--alpha", "0,05"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string text = result.out.toStdString();
    for (const char* line :
         {"Simulation: 1000 Wiederholungen von B(20; 0,3), Startwert 42\n", "Anteil der Treffer: ",
          " von 20000 Versuchen = ", "(μ = 6)\n", "Größte Abweichung max |h(k) − P(X = k)| = ",
          "  k = 20: 0-mal, h = 0 (P(X = 20) = ", "Simulierte Tests zum Signifikanzniveau α = 0,05:\n",
          "  zweiseitig: ", "  In etwa α der Fälle irrt sich der Test.\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// A picture with --simulate differs from the plain one and is the same for the same seed,
// in every format and in a classroom view.
TEST(SimulationCli, PicturesCarryTheFrequencies) {
    // QTemporaryDir removes the written files when it goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a picture to the file name inside the temporary directory, using the base arguments
    // plus `more`, and returns the file's bytes. If the file cannot be opened the bytes are empty
    // and a failure is recorded.
    const auto draw = [&](const QString& name, const QStringList& more) {
        const QString path = dir.filePath(name);
        const Result result =
            RunExport(QStringList{"-n", "20", "-p", "0,3", "--decimal-separator", ",", "-o", path} + more);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Two formats times two views give four combinations. Each is drawn four times: plain, twice
    // with seed 5 and once with seed 6.
    for (const QString& ending : {QStringLiteral(".png"), QStringLiteral(".svg")}) {
        for (const QStringList& view : {QStringList{}, QStringList{"--view", "histogramm"}}) {
            const QByteArray plain = draw("plain" + ending, view);
            const QByteArray simulated =
                draw("a" + ending, view + QStringList{"--simulate", "300", "--seed", "5"});
            const QByteArray again =
                draw("b" + ending, view + QStringList{"--simulate", "300", "--seed", "5"});
            const QByteArray other =
                draw("c" + ending, view + QStringList{"--simulate", "300", "--seed", "6"});
            // The comparisons are byte for byte. The frequencies change the file, the same seed
            // reproduces it exactly, and another seed changes it.
            EXPECT_NE(simulated, plain) << ending.toStdString();
            EXPECT_EQ(simulated, again) << ending.toStdString();
            EXPECT_NE(simulated, other) << ending.toStdString();
            if (ending == ".svg") {
                // SVG is text, so it can be searched for the caption of the frequencies, which
                // names the run count and the seed.
                EXPECT_TRUE(simulated.contains("h(k): 300 Wiederholungen, Startwert 5"));
            }
        }
    }
    // A PDF is only required to be written with content, and is not compared byte for byte.
    EXPECT_FALSE(draw("d.pdf", {"--simulate", "300", "--seed", "5"}).isEmpty());
}
