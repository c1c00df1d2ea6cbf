// stabplot-export writing the worksheet and the tables of F(k) as PDF, run as a process.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <string>

#include "tests/support/pdftools.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

Result RunExport(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    // Laying out a whole book of tables takes a fraction of a second, but a minute and more
    // under the sanitizers on a busy machine; the wait only guards against a hang.
    EXPECT_TRUE(process.waitForFinished(300000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

const std::string kHelpHint = "Hilfe: stabplot-export --help\n";

}  // namespace

// The tables of the standard n and p, and with other n and added p; the page's text shows
// them with the separator in force.
TEST(ExportSheets, WritesTheTables) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString standard = folder.filePath(QStringLiteral("tabellen.pdf"));
    Result result = RunExport({"--tables", "--decimal-separator", ",", "-o", standard});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(PdfPageCount(standard), 3);
    const QString text = PdfText(standard);
    for (const char* part : {"n = 100 (Fortsetzung)", "1/6", "5/6", "0,6778", "Seite 3 von 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;

    const QString added = folder.filePath(QStringLiteral("weitere.pdf"));
    result = RunExport({"--tables", "--tables-n", "8,12", "--extra-p=0.12;1/7;0.65", "--decimal-separator",
                        ".", "-o", added});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(PdfPageCount(added), 1);
    // pdftotext may join the words of a short text; the test reads it without blanks.
    const QString addedText = PdfText(added).remove(u' ');
    for (const char* part : {"n=8", "n=12", "0.12", "0.88", "1/7", "6/7", "0.35", "0.65", "Seite1von1"})
        EXPECT_TRUE(addedText.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(addedText.contains(QStringLiteral("n=5\n")));
}

TEST(ExportSheets, WritesTheWorksheet) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("blatt.pdf"));
    for (const bool blank : {false, true}) {
        QStringList arguments{"-n", "20", "-p", "0,3", "--decimal-separator", ",", "--worksheet", "-o", pdf};
        if (blank)
            arguments << "--blank-columns";
        const Result result = RunExport(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(PdfPageCount(pdf), 1);
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("B(20; 0,3)")));
        EXPECT_EQ(text.contains(QStringLiteral("0,6080")), !blank);
    }
    // To standard output, as the pictures.
    const Result out =
        RunExport({"-n", "10", "-p", "0.5", "--decimal-separator", ".", "--worksheet", "-o", "-"});
    EXPECT_EQ(out.exitCode, 0);
    EXPECT_TRUE(out.out.starts_with("%PDF-"));
}

// The options of a classroom view draw the worksheet's chart in that view; the rest of the
// page stays. pdftotext may join the words of a short text; the test reads it without blanks.
TEST(ExportSheets, DrawsTheWorksheetsChartInTheChosenView) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("blatt.pdf"));
    struct Case {
        QStringList view;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
    };
    for (const Case& c : std::vector<Case>{
             {{}, {}, {"F(k)", "Näherung:σ≤3", "B(20;0,5)"}},
             {{"--view", "verteilungsfunktion"}, {"F(k)"}, {"Näherung:σ≤3"}},
             {{"--view", "histogramm", "--theme", "grau", "--compare", "20:0,5"}, {"B(20;0,5)"}, {"F(k)"}},
             {{"--normal-curve"}, {"Näherung:σ≤3"}, {"F(k)", "B(20;0,5)"}},
         }) {
        SCOPED_TRACE(c.view.join(' ').toStdString());
        const Result result = RunExport(
            QStringList{"-n", "20", "-p", "0,3", "--decimal-separator", ",", "--worksheet", "-o", pdf} +
            c.view);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(PdfPageCount(pdf), 1);
        const QString text = PdfText(pdf).remove(u' ');
        for (const char* part : {"B(20;0,3)", "0,1916", "0,6080"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        for (const char* part : c.shown)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        for (const char* part : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part;
    }
    // A view the worksheet's n cannot carry is refused, as for a picture, and nothing is written.
    const QString beyond = folder.filePath(QStringLiteral("weiter.pdf"));
    const Result refused = RunExport({"-n", "20", "-p", "0.3", "--decimal-separator", ".", "--worksheet",
                                      "--mark", "15-25", "-o", beyond});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("reicht über n = 20 hinaus"), std::string::npos) << refused.err;
    EXPECT_FALSE(QFile::exists(beyond));
}

// Calls that do not fit the sheets are refused with the reason and the hint, status 2, and
// nothing is written.
TEST(ExportSheets, RefusesCallsThatDoNotFit) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("x.pdf"));
    QString everyN = QStringLiteral("3");
    for (int n = 4; n <= 100; ++n)
        everyN += QStringLiteral(",%1").arg(n);
    struct Case {
        QStringList arguments;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--tables"}, "zu --tables fehlt die Ausgabe (-o DATEI)"},
             {{"--tables", "-n", "5", "-o", pdf},
              "--tables nimmt kein -n und -p: die n nennt --tables-n, weitere p --extra-p"},
             {{"--tables", "--table", "-o", pdf}, "--tables schließt --table, --summary und --json aus"},
             {{"--tables", "--format", "pdf", "-o", pdf},
              "--size, --scale und --format gelten nicht für --tables: es schreibt immer eine PDF-Datei"},
             {{"--tables", "--worksheet", "-o", pdf}, "--worksheet und --tables schließen einander aus"},
             {{"--tables", "--decimals", "3", "-o", pdf}, "--decimals gilt nur mit --table oder --summary"},
             {{"--tables", "--tables-n", "5,2", "-o", pdf}, "--tables-n: „2“ ist kein n von 3 bis 100"},
             {{"--tables", "--decimal-separator", ",", "--extra-p", "0,005", "-o", pdf},
              "--extra-p: „0,005“ liegt nicht im Bereich von p: größer als 0,01 und kleiner als 1"},
             {{"--tables", "--decimal-separator", ",", "--extra-p", "0,995", "-o", pdf},
              "--extra-p: „0,995“ steht als 1 − p = 0,005 in der Tabelle; 1 − p muss wie jedes p größer als "
              "0,01 "
              "sein"},
             {{"--tables", "--decimal-separator", ",", "--extra-p",
               "0,11;0,12;0,13;0,14;0,15;0,16;0,17;0,18;0,19;0,21;0,22;0,23;0,24;0,26;0,27;0,28;0,29;0,31;0,"
               "32;"
               "0,34;0,35",
               "-o", pdf},
              "--extra-p: Es sind 21 weitere p angegeben; höchstens 20 passen in die Tabellen"},
             // Every n from 3 to 100 with 20 further p would fill 148 pages.
             {{"--tables", "--decimal-separator", ",", "--tables-n", everyN, "--extra-p",
               "0,11;0,12;0,13;0,14;0,15;0,16;0,17;0,18;0,19;0,21;0,22;0,23;0,24;0,26;0,27;0,28;0,29;0,31;0,"
               "32;"
               "0,34",
               "-o", pdf},
              "Die Tabellen hätten 148 Seiten; höchstens 100 werden gedruckt: weniger n oder weniger weitere "
              "p "
              "wählen"},
             {{"--extra-p", "0.2", "-n", "5", "-p", "0.2", "-o", pdf}, "--extra-p gilt nur mit --tables"},
             {{"--blank-columns", "-n", "5", "-p", "0.2", "-o", pdf},
              "--blank-columns gilt nur mit --worksheet"},
             {{"--worksheet", "-n", "5", "-p", "0.2"}, "zu --worksheet fehlt die Ausgabe (-o DATEI)"},
             {{"--worksheet", "-p", "0.2", "-o", pdf}, "n fehlt (-n N)"},
             {{"--worksheet=ja", "-n", "5", "-p", "0.2", "-o", pdf},
              "die Option „--worksheet“ nimmt keinen Wert"},
             {{"--worksheet", "--worksheet", "-n", "5", "-p", "0.2", "-o", pdf},
              "die Option „--worksheet“ ist mehrfach angegeben"},
         }) {
        const Result result = RunExport(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(result.err, "stabplot-export: " + c.message + "\n" + kHelpHint)
            << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // A refused n or p of the worksheet gets the window's messages, as for a picture.
    const Result refused =
        RunExport({"--worksheet", "-n", "2", "-p", "0.2", "--decimal-separator", ".", "-o", pdf});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("FEHLER: Falscher n-Bereich"), std::string::npos);
    EXPECT_FALSE(QFile::exists(pdf));
}
