/*
 * Builds the picture area's context menu and carries out its entries. These copy the bitmap or its
 * value table, save PNG, SVG or PDF, print with or without the evaluation marks, and write the
 * worksheet and table PDFs. Each entry is a QAction whose trigger runs its work through
 * RunHandler. The chart-bound work first asks DrawnChart, which needs both the TImage's bitmap and
 * a chart from the source. The dialogs are replaceable functions; the standard save dialogs are
 * TSaveFileDialog instances that ask about overwriting the file that will really be written.
 * lastFolder_ carries the folder of the last save into the next dialog, and AttachChartMenu wires
 * mouse and keyboard to Popup.
 */
#include "widgets/chartmenu.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>

#include <utility>

#include "chart/cumulativetables.h"
#include "chart/valuetable.h"
#include "output/chartexport.h"
#include "output/chartpdf.h"
#include "output/chartraster.h"
#include "output/sheetpdf.h"
#include "platform/canvas/bitmapcanvas.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/graphics.h"
#include "platform/system/safefile.h"
#include "platform/window/eventbinding.h"
#include "platform/window/image.h"
#include "widgets/chartprint.h"

namespace {

// These texts also identify the chosen type: FormatOf compares the dialog's selected filter with
// them, so a changed text must stay the same in both places.
const char kPngFilter[] = "PNG-Bild (*.png)";
const char kSvgFilter[] = "SVG-Grafik (*.svg)";
const char kPdfFilter[] = "PDF-Dokument (*.pdf)";
const char kSuggestedName[] = "Stabdiagramm.png";

// The suffix includes its point, e.g. ".svg", so it can be appended to a name directly; callers
// that need the bare ending take mid(1).
QString Suffix(TImageFormat format) {
    const std::string_view suffix = FileNameSuffix(format);
    return QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
}

// The standard save dialog. The ending of the chosen type is the default suffix, and the
// question before a file is replaced is asked about the file that will actually be
// written, SaveTargetOf of the answer: Qt's own question takes the name as typed, and a
// name with a point in it ("Kurs 0.5") counts there as one with an ending, so that it
// asks about "Kurs 0.5" while "Kurs 0.5.pdf" is replaced. Qt's own widgets, not the
// desktop's dialog, because only they let the dialog stay open on "Nein".
class TSaveFileDialog : public QFileDialog {
public:
    // target: the file that the name and the chosen filter will write.
    using Target = std::function<QString(const QString& fileName, const QString& filter)>;

    TSaveFileDialog(QWidget* parent, const QString& caption, Target target)
        : QFileDialog(parent, caption), target_(std::move(target)) {
        setOption(QFileDialog::DontUseNativeDialog);
        // Qt's own check runs inside QFileDialog::accept, which accept below calls after its own
        // question; with it left on, the user could be asked twice, once about the typed name.
        setOption(QFileDialog::DontConfirmOverwrite);
    }

    // Any filter that is neither the SVG nor the PDF text, an empty one included, maps to PNG.
    static TImageFormat FormatOf(const QString& filter) {
        return filter == QString::fromUtf8(kSvgFilter)   ? TImageFormat::kSvg
               : filter == QString::fromUtf8(kPdfFilter) ? TImageFormat::kPdf
                                                         : TImageFormat::kPng;
    }

    void accept() override {
        const QStringList files = selectedFiles();
        // A folder is opened by the dialog, not saved to.
        if (files.size() == 1 && !QFileInfo(files.constFirst()).isDir()) {
            // target_ maps the typed name and the filter to the file to be written, e.g. "Kurs
            // 0.5" under the PDF filter to "Kurs 0.5.pdf", and the existence check is made on that
            // file.
            const QFileInfo target(target_(files.constFirst(), selectedNameFilter()));
            // Qt's text, translated as its own question is.
            if (target.exists() &&
                QMessageBox::warning(
                    this, windowTitle(),
                    QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(target.fileName()),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
                return;
        }
        // Reached when there was nothing to ask or the answer was Yes; on No the method returned
        // above and the dialog stays open for another name.
        QFileDialog::accept();
    }

private:
    Target target_;
};

// The answer holds the name as typed. SaveImage maps it with SaveTargetOf, the same function the
// overwrite question used, so the question and the write concern one file.
std::optional<TChartMenu::TSaveAnswer> AskSaveTarget(QWidget& parent, const QString& suggestedName) {
    TSaveFileDialog dialog(&parent, QStringLiteral("Bild speichern unter"),
                           [](const QString& fileName, const QString& filter) {
                               return SaveTargetOf({fileName, TSaveFileDialog::FormatOf(filter)}).fileName;
                           });
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QString::fromUtf8(kPngFilter), QString::fromUtf8(kSvgFilter), QString::fromUtf8(kPdfFilter)});
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Keeps the default suffix on the chosen type, e.g. "svg" after the SVG filter is picked; the
    // "png" set above covers the start, before any filter is picked.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(Suffix(TSaveFileDialog::FormatOf(filter)).mid(1));
    });
    dialog.selectFile(suggestedName);
    // An accepted dialog with no selected file counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return TChartMenu::TSaveAnswer{dialog.selectedFiles().constFirst(),
                                   TSaveFileDialog::FormatOf(dialog.selectedNameFilter())};
}

// A save dialog for one type of file, which asks about the file that will be written: the
// name with the type's ending.
std::optional<QString> AskSingleTypeTarget(QWidget& parent, const QString& caption,
                                           const QString& suggestedName, const char* filter,
                                           QString (*targetOf)(const QString&)) {
    // The filter argument is ignored: with a single name filter the target depends on the name
    // alone.
    TSaveFileDialog dialog(
        &parent, caption, [targetOf](const QString& fileName, const QString&) { return targetOf(fileName); });
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QString::fromUtf8(filter)});
    // targetOf of an empty name is the bare ending, e.g. ".pdf" from PdfTargetOf, so mid(1) gives
    // the default suffix "pdf".
    dialog.setDefaultSuffix(targetOf(QString()).mid(1));
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The mapped target is returned, not the typed name, so the caller writes the very file the
    // overwrite question was about.
    return targetOf(dialog.selectedFiles().constFirst());
}

std::optional<QString> AskDocumentTarget(QWidget& parent, const QString& caption,
                                         const QString& suggestedName) {
    return AskSingleTypeTarget(parent, caption, suggestedName, kPdfFilter, PdfTargetOf);
}

// The marks exist only over the bitmap, so the chart with them is a PNG picture alone.
std::optional<QString> AskMarkedImageTarget(QWidget& parent, const QString& caption,
                                            const QString& suggestedName) {
    return AskSingleTypeTarget(parent, caption, suggestedName, kPngFilter, PngTargetOf);
}

// A failed write becomes an Exception carrying the writer's message, for the entry's handler to
// show.
void WriteDocument(const QString& fileName, const QByteArray& contents) {
    if (const TWriteResult written = WriteFileSafely(fileName, contents); !written.Succeeded())
        throw Exception(written.Failure().toStdString());
}

// The bitmap with the resolution at which it prints at the chart's size: 96 dpi times the
// screen's pixel ratio.
QImage WithChartResolution(QImage bitmap) {
    // At pixel ratio 2 the density is that of 192 dpi, so twice the pixels still print at the
    // chart's size.
    const int dotsPerMeter = ChartDotsPerMeter(bitmap.devicePixelRatio());
    // The density is set only where it differs; the bitmap arrives by value, so the caller's image
    // is untouched either way.
    if (bitmap.dotsPerMeterX() != dotsPerMeter || bitmap.dotsPerMeterY() != dotsPerMeter) {
        bitmap.setDotsPerMeterX(dotsPerMeter);
        bitmap.setDotsPerMeterY(dotsPerMeter);
    }
    return bitmap;
}

// The work runs inside RunHandler, so an exception it throws is reported there instead of leaving
// Qt's signal dispatch. The action is the connection's context, so the connection ends with the
// action.
QAction* AddAction(QMenu& menu, const char* text, std::function<void()> work) {
    QAction* const action = menu.addAction(QString::fromUtf8(text));
    QObject::connect(action, &QAction::triggered, action, [work = std::move(work)] { RunHandler(work); });
    return action;
}

}  // namespace

// The check ignores case: "Blatt.PDF" stays as it is, while "Blatt" and "Blatt.pdf.txt" get ".pdf"
// appended.
QString PdfTargetOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? fileName
                                                                          : fileName + QStringLiteral(".pdf");
}

QString PngTargetOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? fileName
                                                                          : fileName + QStringLiteral(".png");
}

// An ending that names a format wins over the chosen filter: "Bild.svg" under the PNG filter is
// written as SVG, while "Bild" under the PDF filter becomes "Bild.pdf" in PDF.
TSaveTarget SaveTargetOf(const TChartMenu::TSaveAnswer& answer) {
    if (const std::optional<TImageFormat> named = ImageFormatOfFileName(answer.fileName.toStdString()))
        return {answer.fileName, *named};
    return {answer.fileName + Suffix(answer.chosenFormat), answer.chosenFormat};
}

// The image is the QObject parent of both this object and the QMenu, so both are deleted with it.
// Each dialog starts as its standard function, and the tables answer starts with kStandardTableNs
// as the n text and no added p values.
TChartMenu::TChartMenu(TImage& image, ChartSource chart)
    : QObject(&image),
      image_(image),
      chart_(std::move(chart)),
      saveDialog_(AskSaveTarget),
      menu_(new QMenu(&image)),
      documentSaveDialog_(AskDocumentTarget),
      markedSaveDialog_(AskMarkedImageTarget),
      worksheetDialog_(AskWorksheet),
      tablesDialog_(AskTables),
      tablesAnswer_{QString::fromLatin1(kStandardTableNs), QString()} {
    copyImage_ = AddAction(*menu_, "Bild &kopieren", [this] { CopyImage(); });
    saveImage_ = AddAction(*menu_, "Bild &speichern unter …", [this] { SaveImage(); });
    copyValues_ = AddAction(*menu_, "&Werte kopieren", [this] { CopyValues(); });
    printDialog_ = AskPrintSettings;
    print_ = AddAction(*menu_, "&Drucken …", [this] { PrintImage(); });
    evaluation_ = AddAction(*menu_, "&Auswertung …", [this] {
        if (DrawnChart() && evaluationHandler_)
            evaluationHandler_();
    });
    board_ = AddAction(*menu_, "Ta&felansicht …", [this] {
        if (DrawnChart() && boardHandler_)
            boardHandler_();
    });
    copyMarked_ = AddAction(*menu_, "Bild mit &Markierung kopieren", [this] { CopyMarkedImage(); });
    saveMarked_ = AddAction(*menu_, "Bild mit Markierung speich&ern unter …", [this] { SaveMarkedImage(); });
    printMarked_ = AddAction(*menu_, "Mit Markierun&g drucken …", [this] { PrintImage(true); });
    worksheet_ = AddAction(*menu_, "Ar&beitsblatt (PDF) …", [this] { SaveWorksheet(); });
    tables_ = AddAction(*menu_, "&Tabellen (PDF) …", [this] { SaveTables(); });
    // These keys belong to the picture area alone: in a field, Ctrl+C copies its text.
    for (const auto& [action, key] :
         {std::pair{copyImage_, Qt::CTRL | Qt::Key_C}, std::pair{saveImage_, Qt::CTRL | Qt::Key_S},
          std::pair{print_, Qt::CTRL | Qt::Key_P}}) {
        action->setShortcut(QKeySequence(key));
        // WidgetShortcut fires only while the picture area itself has the focus. The action must
        // also be added to the widget, because Qt looks for shortcuts among a widget's actions.
        action->setShortcutContext(Qt::WidgetShortcut);
        image.addAction(action);
    }
    // The shortcut belongs to the picture area's window, so F9 works with the menu closed.
    evaluation_->setShortcut(QKeySequence(Qt::Key_F9));
    evaluation_->setShortcutContext(Qt::WindowShortcut);
    image.addAction(evaluation_);
    // UpdateActions never touches these two entries, so they stay enabled without a chart, and
    // their triggers check no chart.
    test_ = AddAction(*menu_, "&Hypothesentest …", [this] {
        if (testHandler_)
            testHandler_();
    });
    inverse_ = AddAction(*menu_, "&Umkehraufgaben …", [this] {
        if (inverseHandler_)
            inverseHandler_();
    });
    for (const auto& [action, key] : {std::pair{test_, Qt::Key_F7}, std::pair{inverse_, Qt::Key_F8}}) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WindowShortcut);
        image.addAction(action);
    }
    board_->setShortcut(QKeySequence(Qt::Key_F11));
    board_->setShortcutContext(Qt::WindowShortcut);
    image.addAction(board_);
    // Sets the first enabled states, so before any chart the chart-bound entries and their
    // shortcuts are already off.
    UpdateActions();
}

void TChartMenu::Popup(QPoint globalPosition) {
    // Enabled states are refreshed at each opening, because the bitmap, the chart and the marks
    // may have changed since the last call.
    UpdateActions();
    menu_->popup(globalPosition);
}

void TChartMenu::UpdateActions() {
    const bool drawn = DrawnChart().has_value();
    copyImage_->setEnabled(drawn);
    saveImage_->setEnabled(drawn);
    copyValues_->setEnabled(drawn);
    print_->setEnabled(drawn);
    evaluation_->setEnabled(drawn);
    worksheet_->setEnabled(drawn);
    board_->setEnabled(drawn);
    // The marked entries also need at least one overlay rectangle.
    copyMarked_->setEnabled(drawn && !image_.Overlay().isEmpty());
    saveMarked_->setEnabled(drawn && !image_.Overlay().isEmpty());
    printMarked_->setEnabled(drawn && !image_.Overlay().isEmpty());
}

QImage TChartMenu::MarkedBitmap() const {
    if (!DrawnChart())
        return {};
    // A copy of the bitmap: painting on it detaches it from the shared data, so the picture area's
    // own bitmap stays unmarked.
    QImage marked = *image_.Bitmap();
    const qreal ratio = marked.devicePixelRatio();
    // At ratio 1 the painter works in raw bitmap pixels; the ratio is restored afterwards, so the
    // result keeps the source's logical size.
    marked.setDevicePixelRatio(1);
    QPainter painter(&marked);
    // In the bitmap's own pixels, where its canvas drew the bars, as the picture area shows them.
    for (const QRect& rectangle : image_.Overlay())
        painter.fillRect(ratio != 1 ? BitmapLinePixels(*image_.Bitmap(), rectangle) : rectangle,
                         image_.OverlayColor());
    painter.end();
    marked.setDevicePixelRatio(ratio);
    return marked;
}

void TChartMenu::CopyMarkedImage() {
    const QImage marked = MarkedBitmap();
    if (!marked.isNull())
        QGuiApplication::clipboard()->setImage(marked);
}

void TChartMenu::SaveMarkedImage() {
    if (!DrawnChart())
        return;
    // The first save offers the home folder; later ones offer the folder of the last saved file,
    // one folder shared by every save entry.
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const std::optional<QString> fileName =
        markedSaveDialog_(image_, QStringLiteral("Bild mit Markierung speichern unter"),
                          QDir(folder).filePath(QStringLiteral("Stabdiagramm mit Markierung.png")));
    // A cancel and an empty name both end without writing and leave lastFolder_ unchanged.
    if (!fileName || fileName->isEmpty())
        return;
    // The folder is remembered before the write, so it is kept even when the write then fails.
    lastFolder_ = QFileInfo(*fileName).absolutePath();
    SaveMarkedImageAs(*fileName);
}

void TChartMenu::SaveMarkedImageAs(const QString& fileName) {
    const QImage marked = MarkedBitmap();
    if (marked.isNull())
        return;
    // Encoded with the chart's resolution, so the saved PNG prints at the chart's size.
    const std::optional<QByteArray> png = EncodePng(WithChartResolution(marked));
    if (!png)
        throw Exception("Das Bild kann nicht als PNG-Datei kodiert werden");
    if (const TWriteResult written = WriteFileSafely(fileName, *png); !written.Succeeded())
        throw Exception(written.Failure().toStdString());
}

// The bitmap is checked first; the chart source is asked only when a bitmap exists, and its answer
// may still be empty.
std::optional<TChartData> TChartMenu::DrawnChart() const {
    if (image_.Bitmap() == nullptr)
        return std::nullopt;
    return chart_();
}

void TChartMenu::CopyImage() {
    if (!DrawnChart())
        return;
    // The plain bitmap is copied as it is: no marks and its own density.
    QGuiApplication::clipboard()->setImage(*image_.Bitmap());
}

void TChartMenu::SaveImage() {
    if (!DrawnChart())
        return;
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const std::optional<TSaveAnswer> answer =
        saveDialog_(image_, QDir(folder).filePath(QString::fromUtf8(kSuggestedName)));
    if (!answer || answer->fileName.isEmpty())
        return;
    // The same mapping the overwrite question used, so a typed "Bild" under the SVG filter is
    // written as "Bild.svg".
    const TSaveTarget target = SaveTargetOf(*answer);
    lastFolder_ = QFileInfo(target.fileName).absolutePath();
    SaveImageAs(target.fileName, target.format);
}

void TChartMenu::SaveImageAs(const QString& fileName, TImageFormat format) {
    const std::optional<TChartData> chart = DrawnChart();
    if (!chart)
        return;
    QByteArray contents;
    if (format == TImageFormat::kSvg) {
        // At the size the chart was drawn at: that of the drawing surface, not of the
        // control, which may have changed since.
        TCanvas& canvas = image_.Canvas();
        contents = RenderChartSvg(chart->n, chart->p, QSize(canvas.Width(), canvas.Height()));
    } else if (format == TImageFormat::kPdf) {
        TCanvas& canvas = image_.Canvas();
        contents = RenderChartPdf(chart->n, chart->p, QSize(canvas.Width(), canvas.Height()));
    } else if (const std::optional<QByteArray> png = EncodePng(WithChartResolution(*image_.Bitmap()))) {
        contents = *png;
    } else {
        throw Exception("Das Bild kann nicht als PNG-Datei kodiert werden");
    }
    if (const TWriteResult written = WriteFileSafely(fileName, contents); !written.Succeeded())
        throw Exception(written.Failure().toStdString());
}

void TChartMenu::CopyValues() {
    const std::optional<TChartData> chart = DrawnChart();
    if (!chart)
        return;
    // Tab between fields, and the decimal separator current at the moment of copying.
    const std::string table =
        FormatValueTable(chart->n, chart->table, kTabFieldSeparator, DecimalSeparator());
    QGuiApplication::clipboard()->setText(QString::fromStdString(table));
}

void TChartMenu::PrintImage(bool withMarks) {
    const std::optional<TChartData> chart = DrawnChart();
    if (!chart)
        return;
    // HighResolution sets the printer to its device resolution, so the chart is drawn at the
    // printer's full detail.
    QPrinter printer(QPrinter::HighResolution);
    // The job's name, which the dialog also offers as the name of a PDF file; a decimal
    // point in it would be taken for the start of the file's ending.
    printer.setDocName(QStringLiteral("Stabdiagramm"));
    // The dialog may change the printer's settings; a false answer prints nothing.
    if (!printDialog_(image_, printer))
        return;
    // At the size the chart was drawn at, as the saved documents.
    TCanvas& canvas = image_.Canvas();
    const QSize size(canvas.Width(), canvas.Height());
    // The marked variant gets the same overlay rectangles and colour that MarkedBitmap paints.
    if (withMarks)
        PrintChart(printer, chart->n, chart->p, size, image_.Overlay(), image_.OverlayColor());
    else
        PrintChart(printer, chart->n, chart->p, size);
}

void TChartMenu::SaveWorksheet() {
    if (!DrawnChart())
        return;
    // The dialog starts with the last choice. The choice is kept once answered, even when the save
    // dialog after it is cancelled.
    const std::optional<bool> blank = worksheetDialog_(image_, blankColumns_);
    if (!blank)
        return;
    blankColumns_ = *blank;
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const std::optional<QString> target =
        documentSaveDialog_(image_, QStringLiteral("Arbeitsblatt speichern unter"),
                            QDir(folder).filePath(QStringLiteral("Arbeitsblatt.pdf")));
    if (!target || target->isEmpty())
        return;
    lastFolder_ = QFileInfo(*target).absolutePath();
    SaveWorksheetAs(*target, blankColumns_);
}

void TChartMenu::SaveWorksheetAs(const QString& fileName, bool blankColumns) {
    const std::optional<TChartData> chart = DrawnChart();
    if (!chart)
        return;
    // Without a view source, or when it gives nothing, the overload without a view draws the
    // worksheet.
    const std::optional<TBoardView> view = worksheetView_ ? worksheetView_() : std::nullopt;
    WriteDocument(fileName, view ? RenderWorksheetPdf(*chart, *view, blankColumns, DecimalSeparator())
                                 : RenderWorksheetPdf(*chart, blankColumns, DecimalSeparator()));
}

void TChartMenu::SaveTables() {
    // This entry needs no drawn chart: the tables depend only on the answer's texts. A cancelled
    // dialog keeps the previous answer for next time.
    const std::optional<TTablesAnswer> answer = tablesDialog_(image_, tablesAnswer_);
    if (!answer)
        return;
    tablesAnswer_ = *answer;
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    const std::optional<QString> target =
        documentSaveDialog_(image_, QStringLiteral("Tabellen speichern unter"),
                            QDir(folder).filePath(QStringLiteral("Binomialtabellen.pdf")));
    if (!target || target->isEmpty())
        return;
    lastFolder_ = QFileInfo(*target).absolutePath();
    SaveTablesAs(*target, tablesAnswer_);
}

void TChartMenu::SaveTablesAs(const QString& fileName, const TTablesAnswer& answer) {
    // The separator is read once and used both to read the added p texts and to build the book, so
    // both use the same separator.
    const char separator = DecimalSeparator();
    const TTableNReading ns = ReadTableNs(answer.nText.toStdString());
    const TTablePReading added = ReadTablePs(answer.pText.toStdString(), separator);
    // When both readings fail, the n error is the one raised, and no file is written.
    if (!ns.error.empty() || !added.error.empty())
        throw Exception(ns.error.empty() ? added.error : ns.error);
    const TTableBook book =
        MakeTableBook(ns.ns, MergeTableColumns(StandardTableColumns(separator), added.columns), separator);
    // A book that is too long raises its message before anything is written.
    if (const std::string tooLong = TableBookLengthError(book); !tooLong.empty())
        throw Exception(tooLong);
    WriteDocument(fileName, RenderTablesPdf(book));
}

namespace {

// Opens the menu from the keyboard: the context-menu key, which the window system sends
// at the mouse pointer wherever that is, and Shift+F10. The menu then opens over the
// middle of the picture area, next to what it acts on.
class KeyboardMenuOpener final : public QObject {
public:
    // The opener is a child of the menu, so it is deleted with the menu, and Qt then removes its
    // filter from the image.
    KeyboardMenuOpener(TImage& image, TChartMenu& menu) : QObject(&menu), image_(image), menu_(menu) {
        image.installEventFilter(this);
    }

protected:
    // Shift+F10 counts with or without the keypad modifier but with no other modifier, so
    // Ctrl+Shift+F10 does not open the menu.
    bool eventFilter(QObject*, QEvent* event) override {
        bool fromKeyboard = false;
        if (event->type() == QEvent::ContextMenu) {
            // A context-menu event from the mouse is let through, so a right click reaches
            // customContextMenuRequested instead.
            fromKeyboard = static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            fromKeyboard =
                key->key() == Qt::Key_F10 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
        }
        if (!fromKeyboard)
            return false;
        // Accepting and returning true stops the event here, so a keyboard context-menu event does
        // not also emit customContextMenuRequested at the pointer.
        event->accept();
        RunHandler([this] { menu_.Popup(image_.mapToGlobal(image_.rect().center())); });
        return true;
    }

private:
    TImage& image_;
    TChartMenu& menu_;
};

}  // namespace

// The constructor makes the image its parent, so the returned reference is valid as long as the
// image lives.
TChartMenu& AttachChartMenu(TImage& image, TChartMenu::ChartSource chart) {
    auto* const menu = new TChartMenu(image, std::move(chart));
    image.setFocusPolicy(Qt::StrongFocus);
    // CustomContextMenu turns a right click into customContextMenuRequested, with a position in
    // the image's coordinates that the lambda maps to the screen.
    image.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&image, &QWidget::customContextMenuRequested, menu,
                     [menu, &image](const QPoint& position) {
                         // [&] captures image and position by reference; both outlive the
                         // RunHandler call, which runs the work at once.
                         RunHandler([&] { menu->Popup(image.mapToGlobal(position)); });
                     });
    new KeyboardMenuOpener(image, *menu);
    return *menu;
}
