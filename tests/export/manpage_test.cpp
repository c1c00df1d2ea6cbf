// --help and the two manual pages of stabplot-export describe the same command line: the
// same forms of the call with the same options, the same list of options, the same picture
// formats and the same exit statuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "export/options.h"

namespace {

using OptionSet = std::set<std::string>;

struct TCommandLineText {
    std::vector<OptionSet> forms;  // the options of each form of the call, in order
    OptionSet options;             // the options of the list of options
    QStringList formats;           // each "--format A|B|…" as "A|B|…"
    std::map<int, QString> exits;  // each exit status with its text
};

// An option is a letter after one or two dashes, then letters, digits and dashes ("--p1").
OptionSet OptionsIn(const QString& text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--?[a-z][a-z0-9-]*"));
    OptionSet found;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        found.insert(match.captured().toStdString());
    return found;
}

QStringList FormatsIn(const QString& text) {
    static const QRegularExpression format(QStringLiteral("--format\\s+([a-z]+(?:\\s*\\|\\s*[a-z]+)*)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : format.globalMatch(text))
        found.append(match.captured(1).remove(u' '));
    return found;
}

// The help: "Aufruf:" with one form per line that starts with the program's name, then
// "Optionen:" with a tag at the start of each entry, two blanks before its text, then
// "Rückgabewerte:" with a status at the start of each entry.
TCommandLineText ReadHelp(const QString& help) {
    TCommandLineText read;
    enum { kNone, kUsage, kOptions, kExits } section = kNone;
    int exit = -1;
    static const QRegularExpression exitEntry(QStringLiteral("^  (\\d)  (.*)$"));
    for (const QString& line : help.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Aufruf:")))
            section = kUsage;
        else if (line == u"Optionen:")
            section = kOptions;
        else if (line == u"Rückgabewerte:")
            section = kExits;
        else if (line.isEmpty())
            section = kNone;
        const QString text =
            section == kUsage ? QString(line).remove(QStringLiteral("Aufruf:")).trimmed() : line;
        if (section == kUsage) {
            if (text.startsWith(QStringLiteral("stabplot-export")))
                read.forms.emplace_back();
            const OptionSet options = OptionsIn(text);
            read.forms.back().insert(options.begin(), options.end());
            read.formats += FormatsIn(text);
        } else if (section == kOptions && line.startsWith(QStringLiteral("  -"))) {
            const QString tag = line.mid(2, line.indexOf(QStringLiteral("  "), 2) - 2);
            const OptionSet options = OptionsIn(tag);
            read.options.insert(options.begin(), options.end());
            read.formats += FormatsIn(tag);
        } else if (section == kExits) {
            if (const QRegularExpressionMatch entry = exitEntry.match(line); entry.hasMatch()) {
                exit = entry.captured(1).toInt();
                read.exits[exit] = entry.captured(2);
            } else if (exit >= 0 && line.startsWith(QStringLiteral("     "))) {
                read.exits[exit] += u' ' + line.trimmed();
            }
        }
    }
    return read;
}

// A manual page: the synopsis with one form between each ".br", the options with a tag on
// the line after each ".TP", the exit statuses likewise, each with the text after it.
// Roff's escaped minus is read as a minus, a line's macro and quotes are dropped.
TCommandLineText ReadManualPage(const char* page) {
    QFile file(QStringLiteral(STABPLOT_SOURCE_DIR "/resources/man/") + QString::fromUtf8(page));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page;
    TCommandLineText read;
    QStringList forms;
    QString section;
    bool tagNext = false;
    int exit = -1;
    static const QRegularExpression macro(QStringLiteral("^\\.[A-Za-z]+\\s*"));
    const QString synopsis =
        QStringLiteral("%1 %2").arg(QStringLiteral("SYNOPSIS"), QStringLiteral("ÜBERSICHT"));
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        if (line.startsWith(QStringLiteral(".SH "))) {
            section = line.mid(4).remove(u'"');
            tagNext = false;
            exit = -1;
            if (synopsis.split(u' ').contains(section))
                forms.emplace_back();
            continue;
        }
        const QString text = QString(line).remove(macro).remove(u'"');
        if (synopsis.split(u' ').contains(section)) {
            if (line == u".br")
                forms.emplace_back();
            else
                forms.back() += u' ' + text;
        } else if (section == u"OPTIONS" || section == u"OPTIONEN") {
            if (tagNext) {
                const OptionSet options = OptionsIn(text);
                read.options.insert(options.begin(), options.end());
                read.formats += FormatsIn(text);
            }
        } else if (section == u"EXIT STATUS" || section == u"RÜCKGABEWERT") {
            if (tagNext) {
                exit = text.toInt();
                read.exits[exit] = QString();
            } else if (exit >= 0 && line != u".TP") {
                read.exits[exit] += u' ' + text;
            }
        }
        tagNext = line == u".TP";
    }
    // A form's words are spread over lines, one macro each.
    for (const QString& form : forms) {
        read.forms.push_back(OptionsIn(form));
        read.formats += FormatsIn(form);
    }
    return read;
}

std::string Joined(const OptionSet& options) {
    std::string joined;
    for (const std::string& option : options)
        joined += option + " ";
    return joined;
}

}  // namespace

// The help fits a terminal of 80 columns.
TEST(ExportHelp, LinesOfAtMost80Characters) {
    for (const QString& line : QString::fromStdString(ExportHelpText()).split(u'\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

TEST(ExportManualPages, AgreeWithTheHelp) {
    const TCommandLineText help = ReadHelp(QString::fromStdString(ExportHelpText()));
    ASSERT_GE(help.forms.size(), 4u);
    ASSERT_GE(help.options.size(), 10u);
    OptionSet inForms;
    for (const OptionSet& form : help.forms)
        inForms.insert(form.begin(), form.end());
    EXPECT_EQ(Joined(inForms), Joined(help.options)) << "every option in a form of the call, and only those";
    // Every option listed is one the command line knows.
    for (const std::string& option : help.options)
        EXPECT_FALSE(ParseExportOptions({option}).error.starts_with("unbekannte Option")) << option;
    EXPECT_FALSE(help.formats.isEmpty());
    for (const QString& formats : help.formats)
        EXPECT_EQ(formats, QStringLiteral("png|svg|pdf"));
    ASSERT_EQ(help.exits.size(), 3u);
    // A status about the output names every output.
    for (const int exit : {0, 1})
        for (const char* output : {"-o", "--table", "--summary", "--json", "--worksheet", "--tables"})
            EXPECT_TRUE(OptionsIn(help.exits.at(exit)).contains(output)) << exit << " " << output;

    for (const char* page : {"stabplot-export.1", "de/stabplot-export.1"}) {
        SCOPED_TRACE(page);
        const TCommandLineText manual = ReadManualPage(page);
        ASSERT_EQ(manual.forms.size(), help.forms.size());
        for (std::size_t i = 0; i < help.forms.size(); ++i)
            EXPECT_EQ(Joined(manual.forms[i]), Joined(help.forms[i])) << "form " << i + 1;
        EXPECT_EQ(Joined(manual.options), Joined(help.options));
        EXPECT_EQ(manual.formats.size(), 2) << "in the synopsis and in the list";
        for (const QString& formats : manual.formats)
            EXPECT_EQ(formats, QStringLiteral("png|svg|pdf"));
        ASSERT_EQ(manual.exits.size(), help.exits.size());
        for (const auto& [exit, text] : help.exits) {
            ASSERT_TRUE(manual.exits.contains(exit)) << exit;
            EXPECT_EQ(Joined(OptionsIn(manual.exits.at(exit))), Joined(OptionsIn(text))) << exit;
        }
    }
}
