// stabplot-export: the chart of B(n, p) as a PNG or SVG file, or its values as CSV, drawn
// by the main window's drawing code without a display.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "chart/chartinput.h"
#include "chart/evaluation.h"
#include "chart/evaluationtext.h"
#include "chart/valuetable.h"
#include "chart/verteilung.h"
#include "export/jsonreport.h"
#include "export/options.h"
#include "output/chartexport.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/extended.h"
#include "platform/system/safefile.h"
#include "platform/system/systemlocale.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;

// Standard error carries this program's own messages, which scripts read; Qt's notes and
// warnings about its surroundings (such as a missing XDG_RUNTIME_DIR) stay out of it.
void PassOnlyQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void PrintError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

bool WriteStandardOutput(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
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

    std::unique_ptr<SystemLocaleWatcher> systemLocale;
    if (options.decimalSeparator)
        SetDecimalSeparator(*options.decimalSeparator);
    else
        systemLocale = std::make_unique<SystemLocaleWatcher>();

    const TChartInput input = ReadChartInput(options.nText, options.pText);
    if (!input.Accepted()) {
        for (const std::string& message : ChartInputMessages(input))
            PrintError(message);
        return kExitRefused;
    }
    const std::int32_t n = *input.n;
    const Real6 p = *input.p;
    if (values) {
        if (const std::string wrong = CheckIntervalAgainstN(evaluation, n); !wrong.empty()) {
            PrintError("stabplot-export: " + wrong + "\nHilfe: stabplot-export --help");
            return kExitRefused;
        }
        const char separator = DecimalSeparator();
        const TEvaluation e = Evaluate(n, p);
        std::string text;
        if (evaluation.json) {
            const QByteArray json = EvaluationJson(e, evaluation);
            text.assign(json.constData(), static_cast<std::size_t>(json.size()));
        } else if (evaluation.summary) {
            std::optional<TRange> between;
            if (evaluation.from && evaluation.to)
                between = TRange{*evaluation.from, *evaluation.to};
            text = SummaryText(e, evaluation.alpha, between, evaluation.decimals, separator);
        } else {
            text = FormatEvaluationTable(e, CsvFieldSeparator(separator), separator, evaluation.decimals,
                                         TTableHeader::kAscii);
        }
        if (!WriteStandardOutput(text)) {
            PrintError(options.table ? "Die Tabelle kann nicht auf die Standardausgabe geschrieben werden."
                                     : "Die Werte können nicht auf die Standardausgabe geschrieben werden.");
            return kExitFailed;
        }
        return kExitWritten;
    }

    const QSize size(options.width, options.height);
    std::optional<QByteArray> contents;
    if (options.format == TImageFormat::kSvg)
        contents = RenderChartSvg(n, p, size);
    else
        contents = EncodePng(RenderChartBitmap(n, p, size));
    if (!contents) {
        PrintError("Das Bild kann nicht als PNG kodiert werden.");
        return kExitFailed;
    }
    const TWriteResult written = WriteFileSafely(QFile::decodeName(options.output.c_str()), *contents);
    if (!written.Succeeded()) {
        PrintError(ErrorBoxText(written.Failure().toStdString()));
        return kExitFailed;
    }
    return kExitWritten;
}

}  // namespace

int main(int argc, char** argv) {
    SetFpuControlWord();
    const TParsedOptions parsed = ParseExportOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        PrintError("stabplot-export: " + parsed.error + "\nHilfe: stabplot-export --help");
        return kExitRefused;
    }
    if (parsed.options->help)
        return WriteStandardOutput(ExportHelpText()) ? kExitWritten : kExitFailed;
    try {
        return Export(*parsed.options);
    } catch (const std::exception& error) {
        // An error while computing or drawing ends the program before anything is
        // written: a picture cut short would pass for the chart.
        PrintError(ErrorBoxText(error));
        return kExitFailed;
    }
}
