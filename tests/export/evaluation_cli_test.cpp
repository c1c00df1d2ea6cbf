// stabplot-export's evaluation values as a script reads them: the JSON parsed back, the
// summary and the table as text, and the refusals with their exit code.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <cmath>
#include <string>

namespace {

// Like the picture tests' Result, except that out is a QByteArray, which can go straight to
// QJsonDocument::fromJson.
struct Result {
    int exitCode = -1;
    QByteArray out;
    std::string err;
};

// Waits at most 30 seconds. Unlike the picture tests, it checks neither the exit status nor the
// code here; the callers check the code.
Result RunExport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError().toStdString()};
}

// Appends --json, expects exit code 0 and parseable output, and returns the top-level object. On a
// parse error the object is empty, so every lookup afterwards gives an undefined value and the
// checks fail.
QJsonObject Json(const QStringList& arguments) {
    const Result result = RunExport(arguments + QStringList{QStringLiteral("--json")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(result.out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Rounds half away from zero to the given number of decimals. Dividing the whole number by
// 10^decimals gives the same double as the literal: 0.87913 with 4 becomes 8791 / 10000, which
// compares equal to 0.8791.
double Rounded(const QJsonValue& value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value.toDouble() * scale) / scale;
}

}  // namespace

TEST(ExportEvaluation, JsonOfTenTwentyPercent) {
    const QJsonObject report =
        Json({"-n", "10", "-p", "0.2", "--decimal-separator", ".", "--from", "1", "--to", "3"});
    EXPECT_EQ(report["n"].toInt(), 10);
    EXPECT_NEAR(report["p"].toDouble(), 0.2, 1e-11) << "the stored six-byte value";
    EXPECT_NE(report["p"].toDouble(), 0.2) << "the stored value, not the typed one";
    // One object for each k from 0 to n, 11 for n = 10, whatever --from and --to say.
    const QJsonArray values = report["values"].toArray();
    ASSERT_EQ(values.size(), 11);
    EXPECT_EQ(values[3].toObject()["k"].toInt(), 3);
    // P(X ≤ 3) under B(10; 0,2) is 0.8791.
    EXPECT_EQ(Rounded(values[3].toObject()["cdf"], 4), 0.8791);
    EXPECT_EQ(Rounded(values[3].toObject()["sf"], 4), 0.3222) << "1 - P(X <= 2) = 1 - 0.6778";
    // P(X = 0) = 0.8^10 = 0.1074.
    EXPECT_EQ(Rounded(values[0].toObject()["pdf"], 4), 0.1074);
    const QJsonObject interval = report["interval"].toObject();
    EXPECT_EQ(interval["from"].toInt(), 1);
    EXPECT_EQ(interval["to"].toInt(), 3);
    // P(1 ≤ X ≤ 3) = P(X ≤ 3) − P(X = 0) = 0.87913 − 0.10737 = 0.77175, which rounds to 0.7718.
    EXPECT_EQ(Rounded(interval["probability"], 4), 0.7718);
    // (n + 1)p = 11 · 0.2 = 2.2 is not whole, so 2 is the single mode.
    EXPECT_EQ(report["modes"].toArray(), QJsonArray{2});
    // laplace is present as a boolean false: σ = √(10 · 0.2 · 0.8) ≈ 1.26 is not above 3.
    EXPECT_FALSE(report["laplace"].toBool());
    EXPECT_TRUE(report["laplace"].isBool());
}

TEST(ExportEvaluation, JsonMeanSigmaAndTests) {
    const QJsonObject b25 = Json({"-n", "25", "-p", "0,3", "--decimal-separator", ","});
    EXPECT_NEAR(b25["mean"].toDouble(), 7.5, 1e-9);
    // σ = √(25 · 0.3 · 0.7) = √5.25 ≈ 2.2913.
    EXPECT_EQ(Rounded(b25["sd"], 4), 2.2913);
    // c = 1: 7.5 ± 2.29 spans 5.21 to 9.79, which gives the integers 6 to 9.
    const QJsonObject oneSigma = b25["sigma"].toArray()[0].toObject();
    EXPECT_EQ(oneSigma["c"].toDouble(), 1.0);
    EXPECT_EQ(oneSigma["from"].toInt(), 6);
    EXPECT_EQ(oneSigma["to"].toInt(), 9);
    EXPECT_EQ(b25["sigma"].toArray().size(), 6);
    const QJsonObject tests25 = b25["tests"].toObject();
    // 0.05 is the level used when --alpha is not given.
    EXPECT_EQ(tests25["alpha"].toDouble(), 0.05);
    // The left region {0; …; 3} has P(X ≤ 3) = 0.0332 ≤ 0.05.
    EXPECT_EQ(tests25["left"].toObject()["to"].toInt(), 3);
    EXPECT_EQ(Rounded(tests25["left"].toObject()["probability"], 4), 0.0332);
    EXPECT_FALSE(b25.contains("interval")) << "only with --from and --to";

    const QJsonObject b100 = Json({"-n", "100", "-p", "0.4", "--decimal-separator", "."});
    const QJsonObject right = b100["tests"].toObject()["right"].toObject();
    // Under B(100; 0,4) the right region starts at 49 with P(X ≥ 49) = 0.0423.
    EXPECT_EQ(right["from"].toInt(), 49);
    EXPECT_EQ(Rounded(right["probability"], 4), 0.0423);
    // σ = √(100 · 0.4 · 0.6) = √24 ≈ 4.9 > 3.
    EXPECT_TRUE(b100["laplace"].toBool());
    // Each tail at 2,5 %: P(X ≤ 30) = 0,0248 and P(X ≥ 51) = 0,0168.
    const QJsonObject two = b100["tests"].toObject()["two_sided"].toObject();
    // toInt(-1) makes a null or missing bound read as -1 rather than as 0.
    EXPECT_EQ(two["to"].toInt(-1), 30);
    EXPECT_EQ(two["from"].toInt(-1), 51);
    EXPECT_EQ(Rounded(two["probability"], 4), 0.0415);
}

// The modes and the σ intervals of p as typed, under the same keys: (n + 1)p = 6 gives
// both modes; μ = 20 and σ = 4 give whole bounds, which belong to the intervals.
TEST(ExportEvaluation, JsonModesAndSigmaBoundsOfTheTypedP) {
    // (19 + 1) · 0.3 = 6 is whole, so both 5 and 6 are modes.
    EXPECT_EQ(Json({"-n", "19", "-p", "0.3", "--decimal-separator", "."})["modes"].toArray(),
              (QJsonArray{5, 6}));
    // B(100; 0,2): μ = 20 and σ = √16 = 4. So c = 1, 2, 3 give 16–24, 12–28 and 8–32, with the
    // whole bounds included.
    const QJsonArray sigma = Json({"-n", "100", "-p", "0,2", "--decimal-separator", ","})["sigma"].toArray();
    ASSERT_EQ(sigma.size(), 6);
    const int bounds[][2] = {{16, 24}, {12, 28}, {8, 32}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sigma[i].toObject()["from"].toInt(-1), bounds[i][0]) << i;
        EXPECT_EQ(sigma[i].toObject()["to"].toInt(-1), bounds[i][1]) << i;
    }
    // P(16 ≤ X ≤ 24) = 0.7401.
    EXPECT_EQ(Rounded(sigma[0].toObject()["probability"], 4), 0.7401);
}

// B(3, 0.5) at 5 %: every tail holds at least 0.125, so no region; its bounds are null.
TEST(ExportEvaluation, JsonMissingRegionsAreNull) {
    // Every tail of B(3; 0,5) is at least 0.125, which is above 0.05.
    const QJsonObject report = Json({"-n", "3", "-p", "0.5", "--decimal-separator", ".", "--alpha", "0.05"});
    const QJsonObject tests = report["tests"].toObject();
    EXPECT_TRUE(tests["left"].toObject()["to"].isNull());
    // An empty region's probability is 0, not null.
    EXPECT_EQ(tests["left"].toObject()["probability"].toDouble(), 0.0);
    EXPECT_TRUE(tests["right"].toObject()["from"].isNull());
    EXPECT_TRUE(tests["two_sided"].toObject()["to"].isNull());
    EXPECT_TRUE(tests["two_sided"].toObject()["from"].isNull());
    // (3 + 1) · 0.5 = 2 is whole, so 1 and 2 are both modes.
    EXPECT_EQ(report["modes"].toArray(), (QJsonArray{1, 2}));
}

TEST(ExportEvaluation, SummaryAsGermanText) {
    const Result result = RunExport({"-n", "25", "-p", "0,3", "--decimal-separator", ",", "--summary",
                                     "--decimals", "4", "--from", "1", "--to", "3"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string text = result.out.toStdString();
    // σ is printed with ten significant digits despite --decimals 4. P(1 ≤ X ≤ 3) = 0,0331 is the
    // left region's 0,0332 minus P(X = 0) = 0,7^25 ≈ 0,0001.
    for (const char* line :
         {"Binomialverteilung B(25; 0,3)\n", "Erwartungswert μ = 7,5\n",
          "Standardabweichung σ = 2,291287847\n", "Laplace-Bedingung σ > 3 nicht erfüllt\n", "Modalwert: 7\n",
          "  c = 1: {6; …; 9}, P = 0,6171\n", "Tests zum Signifikanzniveau α = 0,05:\n",
          "  linksseitig: Ablehnungsbereich {0; …; 3}, P = 0,0332\n", "P(1 ≤ X ≤ 3) = 0,0331\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Without --decimals the digits are ten significant ones, so the rounding of the table's
// computation does not show (0.0512000000001); with it, exactly that many.
TEST(ExportEvaluation, TableDigits) {
    // B(5; 0,2) starts with 0,8^5 = 0.32768. Without --decimals each value is printed as its short
    // exact form, for example 0.0512 for k = 3.
    const Result plain = RunExport({"-n", "5", "-p", "0.2", "--decimal-separator", ".", "--table"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out.toStdString(),
              "k,P(X = k),P(X <= k),P(X >= k)\n0,0.32768,0.32768,1\n1,0.4096,0.73728,0.67232\n"
              "2,0.2048,0.94208,0.26272\n3,0.0512,0.99328,0.05792\n4,0.0064,0.99968,0.00672\n"
              "5,0.00032,1,0.00032\n");
    // --decimals 2 gives that many digits for every value, so 1,00 appears where plain output
    // writes 1.
    const Result fixed =
        RunExport({"-n", "5", "-p", "0,2", "--decimal-separator", ",", "--table", "--decimals", "2"});
    EXPECT_EQ(fixed.exitCode, 0) << fixed.err;
    EXPECT_TRUE(fixed.out.startsWith("k;P(X = k);P(X <= k);P(X >= k)\n0;0,33;0,33;1,00\n"))
        << fixed.out.toStdString();
}

TEST(ExportEvaluation, RefusedWithExitCodeTwo) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::string message;
    };
    // Each refusal runs with n = 20 and p = 0,5 placed ahead of the case's options.
    const Case cases[] = {
        {"no decimals",
         {"--table", "--decimals", "0"},
         "ungültige Anzahl der Nachkommastellen „0“: erwartet ist eine ganze Zahl von 1 bis 12"},
        {"alpha 1",
         {"--summary", "--alpha", "1"},
         "ungültiges Signifikanzniveau „1“: erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa "
         "0,05)"},
        {"empty interval",
         {"--summary", "--from", "5", "--to", "3"},
         "das Intervall von --from 5 bis --to 3 ist leer: --from darf nicht größer als --to sein"},
        {"from alone", {"--json", "--from", "5"}, "zu --from fehlt --to"},
        {"beyond n", {"--json", "--from", "5", "--to", "21"}, "--to 21 liegt über n = 20"},
    };
    for (const Case& c : cases) {
        const Result result =
            RunExport(QStringList{"-n", "20", "-p", "0,5", "--decimal-separator", ","} + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        // The message is one line between the prefix and the help line, and standard output stays
        // empty.
        EXPECT_EQ(result.err, "stabplot-export: " + c.message + "\nHilfe: stabplot-export --help\n")
            << c.name;
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
}

// B(100, 0,5) at 5 % with p₁ = 0,4: β of each test is its acceptance region under
// B(100; 0,4); left {42; …; 100}: β = P(X ≥ 42) = 0,3775. The Dreimal-mindestens answer with
// p = 0,1 and q = 0,9 is n = 22, beyond the chart's n no restriction; the 0,9-quantile of
// B(20; 0,5) is 13.
TEST(ExportEvaluation, JsonQuestions) {
    const QJsonObject report = Json({"-n", "100", "-p", "0.5", "--decimal-separator", ".", "--p1", "0,4"});
    const QJsonObject tests = report["tests"].toObject();
    const QJsonObject left = tests["left"].toObject();
    // At 5 % the left region ends at 41. β is the acceptance region {42; …; 100} under p₁ = 0,4.
    EXPECT_EQ(left["to"].toInt(), 41);
    EXPECT_EQ(Rounded(left["beta"], 4), 0.3775);
    // The power is the region's own tail P(X ≤ 41) under p₁, beside β up to the table's rounding.
    EXPECT_EQ(Rounded(left["power"], 4), 0.6225);
    // power and β are computed separately, yet they must still add up to 1 within 1e-9.
    EXPECT_NEAR(left["power"].toDouble() + left["beta"].toDouble(), 1, 1e-9);
    // The right test rejects from 59 on: under p₁ = 0,4 that is almost never, β = P(X ≤ 58).
    EXPECT_GT(tests["right"].toObject()["beta"].toDouble(), 0.999);
    EXPECT_LT(tests["two_sided"].toObject()["beta"].toDouble(), tests["right"].toObject()["beta"].toDouble());
    EXPECT_GT(tests["two_sided"].toObject()["beta"].toDouble(), left["beta"].toDouble());
    // p₁ = 0,4 lies in H1 of the left and the two-sided test, not in that of the right one.
    EXPECT_TRUE(left["p1_in_h1"].toBool());
    EXPECT_FALSE(tests["right"].toObject()["p1_in_h1"].toBool());
    EXPECT_TRUE(tests["two_sided"].toObject()["p1_in_h1"].toBool());
    // With p₁ equal to p₀ = 0,5 the two-sided test's H1 does not hold p₁. toBool(true) makes a
    // missing key read as true, so the key must be present and false.
    EXPECT_FALSE(Json({"-n", "100", "-p", "0.5", "--decimal-separator", ".", "--p1", "0.5"})["tests"]
                     .toObject()["two_sided"]
                     .toObject()["p1_in_h1"]
                     .toBool(true));

    // P(X ≥ 1) = 1 − 0,9^n ≥ 0,9 needs 0,9^n ≤ 0,1. Since 0,9^21 ≈ 0,109 and 0,9^22 ≈ 0,098, n is
    // 22, and previous is the value at n = 21.
    const QJsonObject dreimal = Json({"-n", "10", "-p", "0.1", "--decimal-separator", ".", "--at-least", "1",
                                      "--probability", "0.9"})["min_n"]
                                    .toObject();
    EXPECT_EQ(dreimal["k"].toInt(), 1);
    EXPECT_EQ(dreimal["q"].toDouble(), 0.9);
    EXPECT_EQ(dreimal["n"].toInt(), 22);
    EXPECT_NEAR(dreimal["probability"].toDouble(), 1 - std::pow(0.9, 22), 1e-9);
    EXPECT_NEAR(dreimal["previous"].toDouble(), 1 - std::pow(0.9, 21), 1e-9);
    // p = 0,011 needs n = 209 for P(X ≥ 1) ≥ 0,9; no n up to 1000 gives P(X ≥ 30) ≥ 0,9.
    EXPECT_EQ(Json({"-n", "10", "-p", "0.011", "--decimal-separator", ".", "--at-least", "1", "--probability",
                    "0.9"})["min_n"]
                  .toObject()["n"]
                  .toInt(),
              209);
    const QJsonObject none = Json({"-n", "10", "-p", "0.011", "--decimal-separator", ".", "--at-least", "30",
                                   "--probability", "0.9"})["min_n"]
                                 .toObject();
    // When no n is found, both n and previous are null.
    EXPECT_TRUE(none["n"].isNull());
    EXPECT_TRUE(none["previous"].isNull());

    const QJsonObject quantile =
        Json({"-n", "20", "-p", "0.5", "--decimal-separator", ".", "--quantile", "0.9"})["quantile"]
            .toObject();
    // B(20; 0,5): P(X ≤ 12) = 0,8684 < 0,9 ≤ P(X ≤ 13) = 0,9423, so k is 13.
    EXPECT_EQ(quantile["k"].toInt(), 13);
    EXPECT_EQ(Rounded(quantile["cdf"], 4), 0.9423);
    EXPECT_EQ(Rounded(quantile["previous"], 4), 0.8684);
    // min_n and quantile appear only when their options were given.
    EXPECT_FALSE(report.contains("min_n"));
    EXPECT_FALSE(report.contains("quantile"));
    // beta appears only with --p1.
    EXPECT_FALSE(Json({"-n", "20", "-p", "0.5"})["tests"].toObject()["left"].toObject().contains("beta"));
}

TEST(ExportEvaluation, SummaryOfTheQuestions) {
    const Result result =
        RunExport({"-n", "20", "-p", "0,5", "--decimal-separator", ",", "--summary", "--decimals", "4",
                   "--p1", "0,3", "--at-least", "1", "--probability", "0,9", "--quantile", "0,9"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const std::string text = result.out.toStdString();
    // In B(20; 0,5) the left and the two-sided tests both accept 6 to 14, so both have β = 0,5836
    // under p₁ = 0,3. For --at-least 1: n = 4 gives 1 − 0,5^4 = 0,9375, and n = 3 gives 0,875.
    for (const char* line :
         {"Fehler 2. Art für p₁ = 0,3:\n", "  linksseitig: β = P(X ≥ 6) = 0,5836; Güte 1 − β = 0,4164\n",
          "  zweiseitig: β = P(6 ≤ X ≤ 14) = 0,5836; Güte 1 − β = 0,4164\n",
          "  rechtsseitig: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler\n",
          "Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 4; P(X ≥ 1) = 0,9375, bei n = 3: P(X ≥ 1) = 0,8750\n",
          "Kleinstes k mit P(X ≤ k) ≥ 0,9: k = 13; P(X ≤ 13) = 0,9423, P(X ≤ 12) = 0,8684\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// Thresholds that a tail reaches exactly, in German decimals: the answer is that of the exact
// fractions, and neither the summary nor the JSON contradicts it on its neighbour's line.
TEST(ExportEvaluation, ExactThresholdsAndTheirNeighbours) {
    struct Case {
        QStringList arguments;
        const char* line;   // of the summary
        const char* key;    // "min_n" or "quantile"
        const char* value;  // its "n" or "k"
        int answer;
    };
    // Each threshold is reached exactly in fractions. 1 − 0,9² = 0,19; 1 − 0,1 = 0,9; P(X ≥ 51) in
    // B(101; 0,5) is 0,5 by symmetry; 1 − 0,01^8 = 0,9999999999999999; P(X ≤ 49) in B(99; 0,5) is
    // 0,5; and 0,9^4 = 0,6561. The expected n or k is the one these exact values give.
    const Case cases[] = {
        {{"-n", "10", "-p", "0,1", "--at-least", "1", "--probability", "0,19"},
         "Kleinstes n mit P(X ≥ 1) ≥ 0,19: n = 2; P(X ≥ 1) = 0,19, bei n = 1: P(X ≥ 1) = 0,1\n",
         "min_n",
         "n",
         2},
        {{"-n", "10", "-p", "0,9", "--at-least", "1", "--probability", "0,9"},
         "Kleinstes n mit P(X ≥ 1) ≥ 0,9: n = 1; P(X ≥ 1) = 0,9\n",
         "min_n",
         "n",
         1},
        {{"-n", "10", "-p", "0,5", "--at-least", "51", "--probability", "0,5"},
         "Kleinstes n mit P(X ≥ 51) ≥ 0,5: n = 101; P(X ≥ 51) = 0,5, bei n = 100:",
         "min_n",
         "n",
         101},
        {{"-n", "10", "-p", "0,99", "--at-least", "1", "--probability", "0,9999999999999999"},
         "n = 8; P(X ≥ 1) = 0,9999999999999999, bei n = 7: P(X ≥ 1) < 0,9999999999999999\n",
         "min_n",
         "n",
         8},
        {{"-n", "99", "-p", "0,5", "--quantile", "0,5"},
         "Kleinstes k mit P(X ≤ k) ≥ 0,5: k = 49; P(X ≤ 49) = 0,5, P(X ≤ 48) = 0,4204107626\n",
         "quantile",
         "k",
         49},
        {{"-n", "4", "-p", "0,1", "--quantile", "0,6561"},
         "Kleinstes k mit P(X ≤ k) ≥ 0,6561: k = 0; P(X ≤ 0) = 0,6561\n",
         "quantile",
         "k",
         0},
        {{"-n", "100", "-p", "0,5", "--quantile", "0,999999999999"},
         "k = 84; P(X ≤ 84) = 1, P(X ≤ 83) < 0,999999999999\n",
         "quantile",
         "k",
         84},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // The separator is appended last, so every case reads its values with the comma.
        const QStringList arguments = c.arguments + QStringList{"--decimal-separator", ","};
        const Result summary = RunExport(arguments + QStringList{"--summary"});
        EXPECT_EQ(summary.exitCode, 0) << summary.err;
        const std::string text = summary.out.toStdString();
        EXPECT_NE(text.find(c.line), std::string::npos) << text;

        const QJsonObject answer = Json(arguments)[c.key].toObject();
        EXPECT_EQ(answer[c.value].toInt(), c.answer);
        const double q = answer["q"].toDouble();
        // min_n answers carry probability and quantile answers carry cdf; either value must lie
        // between q and 1.
        const double shown = answer[std::string(c.key) == "min_n" ? "probability" : "cdf"].toDouble();
        EXPECT_GE(shown, q);
        EXPECT_LE(shown, 1);
        // previous is null where no smaller n or k exists, as for n = 1 and for k = 0.
        if (!answer["previous"].isNull()) {
            EXPECT_LT(answer["previous"].toDouble(), q);
        }
    }
}

// A level that a tail reaches exactly takes that k into the region, and the region's
// probability stands at the level, not above it; the power is the region's own tail under
// p₁, tiny but not below 0, written as a German decimal.
TEST(ExportEvaluation, ExactLevelsAndTheSmallPower) {
    struct Case {
        QStringList arguments;
        const char* side;
        const char* bound;
        int value;
    };
    // B(3; 0,2): P(X = 0) = 0,8³ = 0,512, P(X = 3) = 0,008, and P(X ≥ 2) = 0,096 + 0,008 = 0,104.
    // B(5; 0,9): P(X ≤ 4) = 1 − 0,9^5 = 0,40951. Each level equals a tail exactly.
    for (const Case& c : {Case{{"-n", "3", "-p", "0,2", "--alpha", "0,512"}, "left", "to", 0},
                          Case{{"-n", "3", "-p", "0,2", "--alpha", "0,008"}, "right", "from", 3},
                          Case{{"-n", "3", "-p", "0,2", "--alpha", "0,104"}, "right", "from", 2},
                          Case{{"-n", "5", "-p", "0,9", "--alpha", "0,40951"}, "left", "to", 4}}) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QJsonObject tests =
            Json(c.arguments + QStringList{"--decimal-separator", ","})["tests"].toObject();
        const QJsonObject region = tests[c.side].toObject();
        EXPECT_EQ(region[c.bound].toInt(), c.value);
        // The region's probability may equal α but not exceed it.
        EXPECT_LE(region["probability"].toDouble(), tests["alpha"].toDouble());
    }
    // n = 21 and p₀ = 0,8486, with p₁ = 0,9999 far above p₀.
    const QStringList power{"-n", "21", "-p", "0,8486", "--p1", "0,9999", "--decimal-separator", ","};
    const QJsonObject left = Json(power)["tests"].toObject()["left"].toObject();
    // The left tail under p₁ = 0,9999 is positive but below 1e-20.
    EXPECT_GT(left["power"].toDouble(), 0);
    EXPECT_LT(left["power"].toDouble(), 1e-20);
    // p₁ lies above p₀, so the left-sided test has no type II error there; the two-sided
    // test's power is the left tail alone, about 2·10⁻²⁷, summed from its own end.
    const Result summary = RunExport(power + QStringList{"--summary"});
    const std::string text = summary.out.toStdString();
    EXPECT_NE(text.find("  linksseitig: p₁ liegt nicht in H1; dort ist Annehmen kein Fehler"),
              std::string::npos)
        << text;
    // β is printed as 1, and the power is written out with all its leading zeros.
    EXPECT_NE(
        text.find("  zweiseitig: β = P(X ≥ 14) = 1; Güte 1 − β = 0,000000000000000000000000002032549862"),
        std::string::npos)
        << text;
}

TEST(ExportEvaluation, QuestionsRefusedWithExitCodeTwo) {
    struct Case {
        const char* name;
        QStringList arguments;
        std::string message;
    };
    // Shared ending of the refusal messages for values of --probability and --quantile.
    const std::string q = "erwartet ist eine Zahl größer als 0 und kleiner als 1 (etwa 0,9)";
    const Case cases[] = {
        {"p1 of 1",
         {"--json", "--p1", "1"},
         "ungültige wahre Trefferwahrscheinlichkeit „1“ zu „--p1“: erwartet ist eine Zahl größer als 0 und "
         "kleiner als 1 (etwa 0,4)"},
        {"p1 with the table", {"--table", "--p1", "0,3"}, "--p1 gilt nur mit --summary oder --json"},
        {"at-least alone", {"--json", "--at-least", "3"}, "zu --at-least fehlt --probability"},
        {"probability alone", {"--json", "--probability", "0,9"}, "zu --probability fehlt --at-least"},
        {"at-least beyond 1000",
         {"--json", "--at-least", "1001", "--probability", "0,9"},
         "ungültige Mindestzahl der Treffer „1001“ zu „--at-least“: erwartet ist eine ganze Zahl von 0 bis "
         "1000"},
        {"probability 1",
         {"--json", "--at-least", "1", "--probability", "1"},
         "ungültige Wahrscheinlichkeit „1“ zu „--probability“: " + q},
        {"quantile as text",
         {"--summary", "--quantile", "neun"},
         "ungültige Wahrscheinlichkeit „neun“ zu „--quantile“: " + q},
        {"quantile twice",
         {"--json", "--quantile", "0,5", "--quantile", "0,6"},
         "die Option „--quantile“ ist mehrfach angegeben"},
    };
    for (const Case& c : cases) {
        const Result result =
            RunExport(QStringList{"-n", "20", "-p", "0,5", "--decimal-separator", ","} + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.name;
        EXPECT_EQ(result.err, "stabplot-export: " + c.message + "\nHilfe: stabplot-export --help\n")
            << c.name;
        EXPECT_TRUE(result.out.isEmpty()) << c.name;
    }
    // The values' n stays 3 to 1000 also with a question about n.
    const Result big = RunExport({"-n", "1001", "-p", "0,5", "--decimal-separator", ",", "--json",
                                  "--at-least", "1", "--probability", "0,9"});
    EXPECT_EQ(big.exitCode, 2);
    EXPECT_NE(big.err.find("Der Datenbereich von n muss zwischen 3 und 1000 liegen!"), std::string::npos)
        << big.err;
}

// The values, tests and questions go up to n = 1000, as in the windows: an Abitur task on
// B(200; 0,5) rejects left-sided at 5 % up to 87 (P(X ≤ 87) = 0,0384, P(X ≤ 88) = 0,0519).
// The range ends at 1000 for the values and at 100 for a picture, each with its message.
TEST(ExportEvaluation, ValuesUpToAThousandTrials) {
    // n = 200 is beyond the picture limit of 100, yet it is accepted for the summary.
    const Result summary = RunExport({"-n", "200", "-p", "0,5", "--decimal-separator", ",", "--summary",
                                      "--decimals", "4", "--from", "90", "--to", "110"});
    EXPECT_EQ(summary.exitCode, 0) << summary.err;
    for (const char* line : {"Binomialverteilung B(200; 0,5)\n", "Erwartungswert μ = 100\n",
                             "  linksseitig: Ablehnungsbereich {0; …; 87}, P = 0,0384\n"})
        EXPECT_NE(summary.out.toStdString().find(line), std::string::npos)
            << line << summary.out.toStdString();

    // P(X = 1000) = 0.99^1000 ≈ 4.3 · 10⁻⁵, and the interval {1000} has that same probability.
    const QJsonObject b1000 = Json({"-n", "1000", "-p", "0.99", "--decimal-separator", ".", "--p1", "0.98",
                                    "--from", "1000", "--to", "1000"});
    EXPECT_EQ(b1000["n"].toInt(), 1000);
    const QJsonArray values = b1000["values"].toArray();
    // 1001 entries, for k = 0 to 1000.
    ASSERT_EQ(values.size(), 1001);
    // P(X = 1000) = 0,99^1000, from the mirrored chain where (1 − p)^1000 lies below the range.
    EXPECT_NEAR(values[1000].toObject()["pdf"].toDouble() / std::pow(0.99, 1000), 1, 1e-9);
    EXPECT_NEAR(values[1000].toObject()["cdf"].toDouble(), 1, 1e-10);
    EXPECT_NEAR(b1000["interval"].toObject()["probability"].toDouble(), std::pow(0.99, 1000), 1e-12);
    // (1000 + 1) · 0.99 = 990.99, so 990 is the single mode.
    EXPECT_EQ(b1000["modes"].toArray(), QJsonArray{990});

    const Result table = RunExport({"-n", "1000", "-p", "0.5", "--decimal-separator", ".", "--table"});
    EXPECT_EQ(table.exitCode, 0) << table.err;
    // One header line plus 1001 rows.
    EXPECT_EQ(table.out.count('\n'), 1002) << "the head and k = 0 … 1000";
    EXPECT_TRUE(table.out.contains("\n500,0.02522501818")) << "P(X = 500) = C(1000, 500)/2^1000";

    const std::string hint =
        "stabplot-export: bis n = 1000 geben --table, --summary und --json die Werte; ein "
        "Bild und das Arbeitsblatt zeigen das Diagramm für n von 3 bis 100\n";
    struct Case {
        QStringList arguments;
        std::string err;
    };
    // n = 1001 is outside both ranges and gets no hint. n = 101, and n = 1000 with --worksheet,
    // are outside only the picture range, so they get the hint. n = 2 with --table is below the
    // values' range.
    for (const Case& c : std::vector<Case>{
             {{"-n", "1001", "--json"},
              "stabplot-export: FEHLER: Falscher n-Bereich\nstabplot-export: Der Datenbereich von n muss "
              "zwischen 3 und 1000 liegen!\n"},
             {{"-n", "2", "--table"},
              "stabplot-export: FEHLER: Falscher n-Bereich\nstabplot-export: Der Datenbereich von n muss "
              "zwischen 3 und 1000 liegen!\n"},
             {{"-n", "101", "-o", "x.png"},
              "stabplot-export: FEHLER: Falscher n-Bereich\nstabplot-export: Der Datenbereich von n muss "
              "zwischen 3 und 100 liegen!\n" +
                  hint},
             {{"-n", "1000", "--worksheet", "-o", "x.pdf"},
              "stabplot-export: FEHLER: Falscher n-Bereich\nstabplot-export: Der Datenbereich von n muss "
              "zwischen 3 und 100 liegen!\n" +
                  hint},
             {{"-n", "1001", "-o", "x.svg"},
              "stabplot-export: FEHLER: Falscher n-Bereich\nstabplot-export: Der Datenbereich von n muss "
              "zwischen 3 und 100 liegen!\n"},
         }) {
        // -p and the separator come first; each case adds its n and its output option.
        const Result result = RunExport(QStringList{"-p", "0,5", "--decimal-separator", ","} + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, c.err + "Hilfe: stabplot-export --help\n")
            << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.out.isEmpty());
    }
}
