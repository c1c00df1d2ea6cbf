// stabplot-export: the chart of B(n, p) as a PNG, SVG or PDF file, or its values as CSV, drawn
// by the main window's drawing code without a display; or its worksheet, or the tables of
// the cumulative distribution, as PDF.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chart/chartinput.h"
#include "chart/cumulativetables.h"
#include "chart/diagramm.h"
#include "chart/evaluation.h"
#include "chart/evaluationtext.h"
#include "chart/questiontext.h"
#include "chart/simulation.h"
#include "chart/simulationtext.h"
#include "chart/valuetable.h"
#include "chart/verteilung.h"
#include "export/inputmessages.h"
#include "export/jsonreport.h"
#include "export/options.h"
#include "output/boardexport.h"
#include "output/chartexport.h"
#include "output/chartpdf.h"
#include "output/chartraster.h"
#include "output/sheetpdf.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"
#include "platform/system/safefile.h"
#include "platform/system/systemlocale.h"

#include <unistd.h>

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

// Standard error carries this program's own messages, which scripts read; Qt's notes and
// warnings about its surroundings (such as a missing XDG_RUNTIME_DIR) stay out of it.
void PassOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "stabplot-export: %s\n", qPrintable(message));
}

// Every line on standard error names the program, so that a script's log says who wrote it.
void PrintError(const std::string& text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::fprintf(stderr, "stabplot-export: %s\n", text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

// The last line of a message about a faulty call.
void PrintHelpHint() {
    std::fprintf(stderr, "Hilfe: stabplot-export --help\n");
}

// Writes text to standard output as the pictures are written: to the end, waiting where an
// output that does not block is full. A failure is printed with its reason; what names the
// text in it ("Die Tabelle auf der Standardausgabe").
bool WriteStandardOutput(const std::string& text, const char* what) {
    const TWriteResult written =
        WriteToDescriptor(STDOUT_FILENO, QByteArray::fromStdString(text), QString::fromUtf8(what));
    if (!written.Succeeded())
        PrintError(ErrorBoxText(written.Failure().toStdString()));
    return written.Succeeded();
}

// Writes a document to the file -o names, or to standard output for "-o -"; a failure is
// printed with its reason.
int WriteDocument(const std::string& output, const QByteArray& contents, const QString& what) {
    const TWriteResult written = output == kStandardOutputName
                                     ? WriteToDescriptor(STDOUT_FILENO, contents, what)
                                     : WriteFileSafely(QFile::decodeName(output.c_str()), contents);
    if (!written.Succeeded()) {
        PrintError(ErrorBoxText(written.Failure().toStdString()));
        return kExitFailed;
    }
    return kExitWritten;
}

// The tables of F(k) for the n of --tables-n and the standard p with those of --extra-p.
int ExportTables(const TExportOptions& options) {
    const char separator = DecimalSeparator();
    const TTableNReading ns = ReadTableNs(options.tablesNText);
    const TTablePReading added = ReadTablePs(options.extraPText, separator);
    for (const std::string* wrong : {&ns.error, &added.error}) {
        if (wrong->empty())
            continue;
        PrintError((wrong == &ns.error ? "--tables-n: " : "--extra-p: ") + *wrong);
        PrintHelpHint();
        return kExitRefused;
    }
    const TTableBook book =
        MakeTableBook(ns.ns, MergeTableColumns(StandardTableColumns(separator), added.columns), separator);
    return WriteDocument(options.output, RenderTablesPdf(book),
                         QStringLiteral("Die Tabellen auf der Standardausgabe"));
}

// The view the board options describe for the chart of n, its further distributions read
// like typed texts; nothing, with the messages printed, where a value is refused.
std::optional<TBoardView> ReadBoardView(const TBoardOptions& board, std::int32_t n) {
    if (const std::string wrong = CheckMarksAgainstN(board, n); !wrong.empty()) {
        PrintError(wrong);
        PrintHelpHint();
        return std::nullopt;
    }
    TBoardView view;
    view.kind = board.kind;
    view.theme = board.theme;
    view.normalCurve = board.normalCurve;
    view.marked = board.marked;
    view.valueAxisTop = board.valueAxisTop;
    for (const auto& [nText, pText] : board.compare) {
        const TChartInput further = ReadChartInput(nText, pText);
        if (!further.Accepted()) {
            PrintError("die Verteilung von --compare " + QuotedArgument(nText + ":" + pText) +
                       " ist nicht zu zeichnen:");
            for (const std::string& message : RefusedInputMessages(further, nText, pText, DecimalSeparator()))
                PrintError(message);
            PrintHelpHint();
            return std::nullopt;
        }
        view.further.push_back(
            {*further.n, *further.p, *further.typedP, BerechneVerteilung(*further.n, *further.p)});
    }
    return view;
}

// The runs of --simulate: under p, and under p₁ with the same seed where --p1 asks for the
// tests' power; the simulated tests where --alpha or --p1 asks for tests.
struct TSimulated {
    std::optional<TSimulation> runs;
    std::optional<TSimulation> runsUnderP1;
    TSimulationReport report;
};

void Simulate(const TExportOptions& options, std::int32_t n, Real6 p, TSimulated& simulated) {
    const TEvaluationOptions& evaluation = options.evaluation;
    const std::uint64_t seed = options.seed ? *options.seed : PickSeed();
    simulated.runs.emplace(n, p, seed);
    simulated.runs->Run(*options.simulate);
    const TBinomial null = Binomial(n, p);
    simulated.report.runs = &*simulated.runs;
    simulated.report.summary = Summarize(*simulated.runs, null);
    if (!evaluation.alphaGiven && !evaluation.p1)
        return;
    simulated.report.tests = SimulateTests(*simulated.runs, null, evaluation.alpha);
    if (evaluation.p1) {
        simulated.runsUnderP1.emplace(n, *evaluation.p1, seed);
        simulated.runsUnderP1->Run(*options.simulate);
        simulated.report.runsUnderP1 = &*simulated.runsUnderP1;
        simulated.report.testsUnderP1 = SimulateTests(*simulated.runsUnderP1, null, evaluation.alpha);
    }
}

int Export(const TExportOptions& options) {
    // Qt is given no arguments of ours to interpret. Drawing needs the fonts of a
    // QGuiApplication, on the platform that needs no display; the table needs only the
    // core, for reading the system's locale.
    static int qtArgc = 1;
    static char qtName[] = "stabplot-export";
    static char* qtArgv[] = {qtName, nullptr};
    qInstallMessageHandler(PassOnlyQtErrors);
    std::unique_ptr<QCoreApplication> application;
    const TEvaluationOptions& evaluation = options.evaluation;
    const bool values = options.table || evaluation.summary || evaluation.json;
    if (values) {
        application = std::make_unique<QCoreApplication>(qtArgc, qtArgv);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(qtArgc, qtArgv);
    }

    // A command-line program follows its environment, as POSIX tools do, and only without
    // a locale there the system's, as the window does. A locale's name gives its separator
    // from Qt's locale data, as the system's locale does for the window: the same name
    // gives the same separator in both, whether or not the C library has that locale.
    std::unique_ptr<SystemLocaleWatcher> systemLocale;
    const QString environmentLocale = EnvironmentNumericLocaleName(QProcessEnvironment::systemEnvironment());
    if (options.decimalSeparator)
        SetDecimalSeparator(*options.decimalSeparator);
    else if (!environmentLocale.isEmpty())
        SetDecimalSeparator(DecimalSeparatorOfLocale(environmentLocale));
    else
        systemLocale = std::make_unique<SystemLocaleWatcher>();

    if (options.tables)
        return ExportTables(options);

    const TChartInput input = ReadChartInput(options.nText, options.pText);
    if (!input.Accepted()) {
        for (const std::string& message :
             RefusedInputMessages(input, options.nText, options.pText, DecimalSeparator()))
            PrintError(message);
        PrintHelpHint();
        return kExitRefused;
    }
    const std::int32_t n = *input.n;
    const Real6 p = *input.p;
    if (options.worksheet) {
        const TChartData chart{n, p, *input.typedP, BerechneVerteilung(n, p)};
        std::optional<TBoardView> view;
        if (options.board.wanted) {
            view = ReadBoardView(options.board, n);
            if (!view)
                return kExitRefused;
        }
        return WriteDocument(options.output,
                             view ? RenderWorksheetPdf(chart, *view, options.blankColumns, DecimalSeparator())
                                  : RenderWorksheetPdf(chart, options.blankColumns, DecimalSeparator()),
                             QStringLiteral("Das Arbeitsblatt auf der Standardausgabe"));
    }
    if (!values && !options.board.wanted) {
        const TChartSize smallest = MinimumChartSize(n);
        if (options.width < smallest.width || options.height < smallest.height) {
            PrintError("die Größe " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                       " lässt dem Diagramm für n = " + std::to_string(n) +
                       " keinen Platz; die kleinste lesbare Größe ist " + std::to_string(smallest.width) +
                       "x" + std::to_string(smallest.height));
            PrintHelpHint();
            return kExitRefused;
        }
    }
    if (values) {
        for (const std::string& wrong :
             {CheckIntervalAgainstN(evaluation, n), CheckMarksAgainstN(options.board, n)}) {
            if (wrong.empty())
                continue;
            PrintError(wrong);
            PrintHelpHint();
            return kExitRefused;
        }
        const char separator = DecimalSeparator();
        const TEvaluation e = Evaluate(n, p, *input.typedP);
        TSimulated simulated;
        if (options.simulate)
            Simulate(options, n, p, simulated);
        std::string text;
        if (evaluation.json) {
            const QByteArray json = EvaluationJson(e, evaluation, options.board.marked,
                                                   options.simulate ? &simulated.report : nullptr);
            text.assign(json.constData(), static_cast<std::size_t>(json.size()));
        } else if (evaluation.summary) {
            std::optional<TRange> between;
            if (evaluation.from && evaluation.to)
                between = TRange{*evaluation.from, *evaluation.to};
            text = SummaryText(e, evaluation.alpha, between, evaluation.decimals, separator) +
                   QuestionSummaryText(
                       n, p, evaluation.alpha,
                       {evaluation.p1, evaluation.atLeast, evaluation.probability, evaluation.quantile},
                       evaluation.decimals, separator);
            // The marked ranges as the panel of the Tafelansicht names them.
            const std::vector<std::string> panel =
                MarkedPanelLines(ApproximateMarked(e, options.board.marked), separator);
            if (!panel.empty())
                text += "Markiert:\n";
            for (const std::string& line : panel)
                text += "  " + line + "\n";
            if (options.simulate) {
                const TSimulationReport& r = simulated.report;
                text +=
                    SimulationSummaryText(*r.runs, r.summary, Binomial(n, p), evaluation.decimals, separator);
                text +=
                    SimulatedTestsText(*r.runs, r.tests, evaluation.alpha, evaluation.decimals, separator);
                if (r.runsUnderP1)
                    text += SimulatedTestsText(*r.runsUnderP1, r.testsUnderP1, evaluation.alpha,
                                               evaluation.decimals, separator);
            }
        } else {
            text = FormatEvaluationTable(e, CsvFieldSeparator(separator), separator, evaluation.decimals,
                                         TTableHeader::kAscii);
        }
        return WriteStandardOutput(text, options.table ? "Die Tabelle auf der Standardausgabe"
                                                       : "Die Auswertung auf der Standardausgabe")
                   ? kExitWritten
                   : kExitFailed;
    }

    const QSize size(options.width, options.height);
    std::optional<TSimulatedBars> bars;
    if (options.simulate) {
        TSimulated simulated;
        Simulate(options, n, p, simulated);
        bars = SimulatedBars(*simulated.runs, simulated.report.summary);
    }
    std::optional<QByteArray> contents;
    if (options.board.wanted) {
        std::optional<TBoardView> view = ReadBoardView(options.board, n);
        if (!view)
            return kExitRefused;
        if (bars) {
            for (const Extended h : bars->relative)
                view->simulated.push_back(static_cast<double>(h));
            view->simulatedLegend = bars->legend;
        }
        const TChartData chart{n, p, *input.typedP, BerechneVerteilung(n, p)};
        if (options.format == TImageFormat::kSvg)
            contents = RenderBoardSvg(chart, *view, size);
        else if (options.format == TImageFormat::kPdf)
            contents = RenderBoardPdf(chart, *view, size);
        else
            contents = EncodePng(RenderBoardImage(chart, *view, size, options.scale));
    } else if (options.format == TImageFormat::kSvg)
        contents = RenderChartSvg(n, p, size, bars ? &*bars : nullptr);
    else if (options.format == TImageFormat::kPdf)
        contents = RenderChartPdf(n, p, size, bars ? &*bars : nullptr);
    else
        contents = RenderChartPng(n, p, size, options.scale, bars ? &*bars : nullptr);
    if (!contents) {
        PrintError("Das Bild kann nicht als PNG kodiert werden.");
        return kExitFailed;
    }
    return WriteDocument(options.output, *contents, QStringLiteral("Das Bild auf der Standardausgabe"));
}

}  // namespace

int main(int argc, char** argv) {
    const TParsedOptions parsed = ParseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        PrintError(parsed.error);
        PrintHelpHint();
        return kExitRefused;
    }
    if (parsed.options->help)
        return WriteStandardOutput(ExportHelpText(), "Die Hilfe auf der Standardausgabe") ? kExitWritten
                                                                                          : kExitFailed;
    if (parsed.options->version)
        return WriteStandardOutput("stabplot-export " STABPLOT_VERSION "\n",
                                   "Die Versionsangabe auf der Standardausgabe")
                   ? kExitWritten
                   : kExitFailed;
    try {
        return Export(*parsed.options);
    } catch (const std::exception& error) {
        // An error while computing or drawing ends the program before anything is
        // written: a picture cut short would pass for the chart.
        PrintError(ErrorBoxText(error));
        return kExitFailed;
    }
}
