// The decimal separator of stabplot-export run as a process: from its environment as POSIX
// tools take it (LC_ALL, LC_NUMERIC, LANG), else from the system's locale; --decimal-separator
// wins over both. The manual pages' examples run as written under their language's locale.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "chart/valuetable.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/system/systemlocale.h"
#include "tests/support/germanlocale.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

using Variables = std::vector<std::pair<QString, QString>>;

std::optional<TGermanLocale> German() {
    return GermanCLocale(STABPLOT_TEST_LOCALE_DIR);
}

// The test's environment without any locale variable, then the variables given. With
// germanCLocale, the C library has its German locale, as on a German system.
QProcessEnvironment LocaleEnvironment(const Variables& variables, bool germanCLocale = false) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE", "LOCPATH"})
        environment.remove(QString::fromLatin1(name));
    if (const std::optional<TGermanLocale> german = germanCLocale ? German() : std::nullopt;
        german && !german->locpath.empty())
        environment.insert(QStringLiteral("LOCPATH"), QString::fromStdString(german->locpath));
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    return environment;
}

Result RunExport(const QProcessEnvironment& environment, const QStringList& arguments,
                 const QString& folder = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(STABPLOT_EXPORT_BINARY), arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// The first line of values of B(3; 0,5)'s table as written with that decimal separator.
std::string FirstRow(char separator) {
    const char field = CsvFieldSeparator(separator);
    return std::string("\n0") + field + "0" + separator + "125" + field + "0" + separator + "125" + field +
           "1\n";
}

}  // namespace

// The separator read from the environment: the first of LC_ALL, LC_NUMERIC and LANG that
// is set and not empty, its name looked up in the locale data; "C", "POSIX" and a name
// without locale data give the point.
TEST(ExportLocale, SeparatorFromTheEnvironment) {
    struct Case {
        const char* name;
        Variables variables;
        char separator;
    };
    const Case cases[] = {
        {"German lang", {{"LANG", "de_DE.UTF-8"}}, ','},
        {"French lang", {{"LANG", "fr_FR.UTF-8"}}, ','},
        {"numeric over lang", {{"LANG", "de_DE.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}}, '.'},
        {"all over numeric and lang", {{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "C"}, {"LANG", "C"}}, ','},
        {"all over a German lang", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, '.'},
        {"empty all is unset", {{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US"}}, ','},
        {"Swiss German", {{"LANG", "de_CH.UTF-8"}}, '.'},
        {"C", {{"LANG", "C"}}, '.'},
        {"C.UTF-8", {{"LANG", "C.UTF-8"}}, '.'},
        {"POSIX", {{"LC_ALL", "POSIX"}}, '.'},
        {"unknown name", {{"LANG", "xx_YY.UTF-8"}}, '.'},
    };
    for (const Case& c : cases) {
        const QString p = QStringLiteral("0") + QLatin1Char(c.separator) + QStringLiteral("5");
        const Result result = RunExport(LocaleEnvironment(c.variables), {"-n", "3", "-p", p, "--table"});
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_NE(result.out.find(FirstRow(c.separator)), std::string::npos) << c.name << ":\n" << result.out;
    }
    // --decimal-separator wins over every variable.
    const Result point = RunExport(LocaleEnvironment({{"LC_ALL", "de_DE.UTF-8"}}),
                                   {"-n", "3", "-p", "0.5", "--decimal-separator", ".", "--table"});
    EXPECT_EQ(point.exitCode, 0) << point.err;
    EXPECT_NE(point.out.find(FirstRow('.')), std::string::npos) << point.out;
}

// Without a locale in the environment, the separator is the system's, read as the window
// reads it.
TEST(ExportLocale, SystemsSeparatorWithoutOne) {
    SystemLocaleWatcher watcher;
    const char separator = DecimalSeparator();
    const QString p = QStringLiteral("0") + QLatin1Char(separator) + QStringLiteral("5");
    const Result result = RunExport(LocaleEnvironment({}), {"-n", "3", "-p", p, "--table"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find(FirstRow(separator)), std::string::npos) << result.out;
    SetDecimalSeparator('.');
}

// Under a German C library locale, which Qt takes up for the whole process, the JSON keeps
// its numbers with the point and the summary writes the comma.
TEST(ExportLocale, GermanCLocaleLeavesJsonAlone) {
    ASSERT_TRUE(German()) << "no German locale, and localedef could not make one";
    const QProcessEnvironment german = LocaleEnvironment({{"LANG", "de_DE.UTF-8"}}, true);
    const Result json = RunExport(german, {"-n", "20", "-p", "0,25", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(report["mean"].toDouble(), 5.0) << json.out;
    EXPECT_NE(json.out.find("\"p\": 0.25"), std::string::npos) << json.out;
    const Result summary = RunExport(german, {"-n", "20", "-p", "0,25", "--summary"});
    ASSERT_EQ(summary.exitCode, 0) << summary.err;
    EXPECT_NE(summary.out.find("0,25"), std::string::npos) << summary.out;
    EXPECT_EQ(summary.out.find("0.25"), std::string::npos) << summary.out;
}

namespace {

// The command lines of a manual page's examples (between .EX and .EE), roff's escapes
// undone, each split at its blanks.
std::vector<QStringList> ManualExamples(const char* page) {
    QFile file(QStringLiteral(STABPLOT_SOURCE_DIR "/resources/man/") + QString::fromUtf8(page));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    std::vector<QStringList> examples;
    bool inExample = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line == u".EX")
            inExample = true;
        else if (line == u".EE")
            inExample = false;
        else if (inExample)
            examples.push_back(QString(line).replace(QStringLiteral("\\-"), QStringLiteral("-")).split(u' '));
    }
    return examples;
}

// Runs one example as a shell would, in its own folder: "> FILE" sends standard output
// there. It must succeed silently and write what it was asked to.
void RunExample(const QStringList& words, const QProcessEnvironment& environment) {
    const QString line = words.join(u' ');
    SCOPED_TRACE(line.toStdString());
    ASSERT_GE(words.size(), 2);
    ASSERT_EQ(words[0], QStringLiteral("stabplot-export"));
    QStringList arguments = words.mid(1);
    QString redirected;
    if (const qsizetype at = arguments.indexOf(QStringLiteral(">")); at >= 0) {
        ASSERT_EQ(at + 2, arguments.size());
        redirected = arguments[at + 1];
        arguments = arguments.mid(0, at);
    }
    QTemporaryDir folder;
    const Result result = RunExport(environment, arguments, folder.path());
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    if (!redirected.isEmpty()) {
        EXPECT_TRUE(result.out.starts_with("k")) << result.out;
    } else {
        const qsizetype output = arguments.indexOf(QStringLiteral("-o"));
        ASSERT_GE(output, 0);
        EXPECT_GT(QFile(folder.filePath(arguments[output + 1])).size(), 0);
    }
}

}  // namespace

// The German examples under a German LANG, as a German user types them, the English ones
// under an English LANG; neither with LC_ALL or LC_NUMERIC.
TEST(ExportLocale, ManualExamplesRunAsWritten) {
    ASSERT_TRUE(German()) << "no German locale, and localedef could not make one";
    const std::vector<QStringList> german = ManualExamples("de/stabplot-export.1");
    ASSERT_GE(german.size(), 3u);
    EXPECT_TRUE(german[0].contains(QStringLiteral("0,3")) &&
                !german[0].contains(QStringLiteral("--decimal-separator")))
        << "the first example relies on the locale's separator";
    for (const QStringList& example : german)
        RunExample(example, LocaleEnvironment({{"LANG", "de_DE.UTF-8"}}, true));
    const std::vector<QStringList> english = ManualExamples("stabplot-export.1");
    ASSERT_GE(english.size(), 3u);
    for (const QStringList& example : english)
        RunExample(example, LocaleEnvironment({{"LANG", "en_US.UTF-8"}}));
}
