#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

#include "chart/boardview.h"
#include "chart/chartdata.h"
#include "output/imageformat.h"
#include "widgets/sheetdialogs.h"

class QAction;
class QImage;
class QMenu;
class QPrinter;
class QWidget;
class TImage;

// The context menu of the picture area, which takes the chart out of the program:
// "Bild &kopieren" puts the chart's bitmap on the clipboard; "Bild &speichern unter …"
// saves it, as chosen in a file dialog, as PNG (the bitmap pixel for pixel) or as SVG (the
// chart drawn anew at the bitmap's size as vector lines and text); "&Werte kopieren" puts
// the table on the clipboard as tab-separated text with a header line, k and P(X = k) to
// ten significant digits with the current decimal separator; "&Drucken …" prints the chart
// (chartprint.h) on the printer chosen in the print dialog; "&Auswertung …" (shortcut F9,
// also while the menu is closed, anywhere in the picture area's window) asks the handler
// set by SetEvaluationHandler to show the evaluation window; "Ta&felansicht …" (F11, in the
// same way) asks the handler set by SetBoardHandler to show the classroom window; "Bild mit
// &Markierung kopieren" and "Bild mit Markierung speich&ern unter …" take the bitmap with the
// bars the evaluation window marks over it, as a PNG, and "Mit Markierun&g drucken …" prints
// the chart with them (enabled while bars are marked; the plain entries stay the default). "Ar&beitsblatt
// (PDF) …" saves the chart's worksheet, in the view SetWorksheetView gives, and "&Tabellen (PDF) …" the
// tables of the cumulative distribution (output/sheetpdf.h), each after its dialog
// (sheetdialogs.h) and a save dialog for PDF documents, through the checked file writing.
// Before the first chart the entries are disabled, but for the tables, the test and the
// inverse questions, which need no chart; UpdateActions sets them anew after each drawing.
// While the picture area has the focus, Ctrl+C copies the picture, Ctrl+S saves it and
// Ctrl+P prints it.
//
// The menu opens on a right click on the picture area, and on the context-menu key and
// Shift+F10 while the area has the focus (then over its middle). The area takes the focus
// by a click and by Tab. Every action runs as an event handler: an error that leaves it, such as a save that
// fails, is shown in the default error box.
class TChartMenu : public QObject {
public:
    // The chart the picture area shows now; nothing before the first chart.
    using ChartSource = std::function<std::optional<TChartData>()>;

    // What a save dialog was answered with: the file name and the chosen file type.
    struct TSaveAnswer {
        QString fileName;
        TImageFormat chosenFormat = TImageFormat::kPng;
    };
    // Asks where to save; nothing when the user cancels.
    using SaveDialog =
        std::function<std::optional<TSaveAnswer>(QWidget& parent, const QString& suggestedName)>;

    // Asks where to save a PDF document, under the caption, with the type
    // "PDF-Dokument (*.pdf)": the file that will be written (PdfTargetOf), or nothing when
    // the user cancels.
    using DocumentSaveDialog = std::function<std::optional<QString>(QWidget& parent, const QString& caption,
                                                                    const QString& suggestedName)>;
    using WorksheetDialog = std::function<std::optional<bool>(QWidget& parent, bool blankColumns)>;
    using TablesDialog =
        std::function<std::optional<TTablesAnswer>(QWidget& parent, const TTablesAnswer& start)>;

    // Sets up the printer for printing; false when the user cancels.
    using PrintDialog = std::function<bool(QWidget& parent, QPrinter& printer)>;

    // The menu of the image, owned by it; see AttachChartMenu.
    TChartMenu(TImage& image, ChartSource chart);

    QMenu& Menu() const { return *menu_; }
    QAction& CopyImageAction() const { return *copyImage_; }
    QAction& SaveImageAction() const { return *saveImage_; }
    QAction& CopyValuesAction() const { return *copyValues_; }
    QAction& PrintAction() const { return *print_; }
    QAction& EvaluationAction() const { return *evaluation_; }
    QAction& BoardAction() const { return *board_; }
    QAction& CopyMarkedAction() const { return *copyMarked_; }
    QAction& SaveMarkedAction() const { return *saveMarked_; }
    QAction& PrintMarkedAction() const { return *printMarked_; }

    // What "Tafelansicht" does.
    void SetBoardHandler(std::function<void()> handler) { boardHandler_ = std::move(handler); }
    QAction& WorksheetAction() const { return *worksheet_; }
    // The view the worksheet draws its chart in: the one the classroom window shows while
    // it is open; nothing, or no source set, for the main window's Stabdiagramm.
    using WorksheetViewSource = std::function<std::optional<TBoardView>()>;
    void SetWorksheetView(WorksheetViewSource source) { worksheetView_ = std::move(source); }
    QAction& TablesAction() const { return *tables_; }

    // What "Auswertung" does: the menu leaves the window to the program.
    void SetEvaluationHandler(std::function<void()> handler) { evaluationHandler_ = std::move(handler); }
    // What "Hypothesentest" (F7) and "Umkehraufgaben" (F8) do. They need no chart and are
    // always enabled; like F9, their keys work anywhere in the picture area's window.
    void SetTestHandler(std::function<void()> handler) { testHandler_ = std::move(handler); }
    void SetInverseHandler(std::function<void()> handler) { inverseHandler_ = std::move(handler); }
    QAction& TestAction() const { return *test_; }
    QAction& InverseAction() const { return *inverse_; }

    // Replaces the standard file dialog, "Bild speichern unter" with the types
    // "PNG-Bild (*.png)", "SVG-Grafik (*.svg)" and "PDF-Dokument (*.pdf)", which asks
    // before it replaces a file about the file that SaveTargetOf will name.
    void SetSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }
    // Replaces the standard print dialog.
    void SetPrintDialog(PrintDialog dialog) { printDialog_ = std::move(dialog); }
    // Replace the standard dialogs of the two sheets; each starts with the last answer.
    void SetDocumentSaveDialog(DocumentSaveDialog dialog) { documentSaveDialog_ = std::move(dialog); }
    // The dialog of "Bild mit Markierung speichern unter …", in the same form, for PNG
    // pictures ("PNG-Bild (*.png)", PngTargetOf) alone.
    void SetMarkedSaveDialog(DocumentSaveDialog dialog) { markedSaveDialog_ = std::move(dialog); }
    void SetWorksheetDialog(WorksheetDialog dialog) { worksheetDialog_ = std::move(dialog); }
    void SetTablesDialog(TablesDialog dialog) { tablesDialog_ = std::move(dialog); }

    // Enables the entries where a chart is drawn, and shows the menu at the screen
    // position.
    void Popup(QPoint globalPosition);
    // Enables the entries where a chart is drawn and disables them otherwise.
    void UpdateActions();

    // The work of the entries. Each does nothing while no chart is drawn and raises
    // Exception with a German message when it fails.
    void CopyImage();
    void SaveImage();
    void SaveImageAs(const QString& fileName, TImageFormat format);
    void CopyValues();
    // The bitmap with the marked bars painted over it, as the picture area shows it; a
    // null image while no chart is drawn.
    QImage MarkedBitmap() const;
    void CopyMarkedImage();
    void SaveMarkedImage();
    // Saves MarkedBitmap as a PNG file, whatever the name's ending.
    void SaveMarkedImageAs(const QString& fileName);
    void PrintImage(bool withMarks = false);
    void SaveWorksheet();
    void SaveWorksheetAs(const QString& fileName, bool blankColumns);
    void SaveTables();
    // The answer's texts are read as the dialog reads them; one that does not read raises
    // Exception with the dialog's message.
    void SaveTablesAs(const QString& fileName, const TTablesAnswer& answer);

private:
    // The current chart and its bitmap, where both exist.
    std::optional<TChartData> DrawnChart() const;

    TImage& image_;
    ChartSource chart_;
    SaveDialog saveDialog_;
    QString lastFolder_;
    QMenu* menu_;
    QAction* copyImage_;
    QAction* saveImage_;
    QAction* copyValues_;
    PrintDialog printDialog_;
    QAction* print_;
    QAction* evaluation_;
    std::function<void()> evaluationHandler_;
    QAction* worksheet_;
    QAction* tables_;
    DocumentSaveDialog documentSaveDialog_;
    DocumentSaveDialog markedSaveDialog_;
    WorksheetDialog worksheetDialog_;
    TablesDialog tablesDialog_;
    bool blankColumns_ = false;
    TTablesAnswer tablesAnswer_;
    QAction* test_;
    QAction* inverse_;
    std::function<void()> testHandler_;
    std::function<void()> inverseHandler_;
    QAction* board_;
    QAction* copyMarked_;
    QAction* saveMarked_;
    QAction* printMarked_;
    std::function<void()> boardHandler_;
    WorksheetViewSource worksheetView_;
};

// The PDF document a save dialog's file name names: the name itself where it ends in
// ".pdf" (in any case), else the name with ".pdf".
QString PdfTargetOf(const QString& fileName);
// The name with ".png" where it has not that ending: the marked picture's file.
QString PngTargetOf(const QString& fileName);

// The file a save dialog's answer names, and its format: a name ending in ".png", ".svg"
// or ".pdf" (in any case) is saved in that format whatever type was chosen; any other name is given
// the chosen type's ending.
struct TSaveTarget {
    QString fileName;
    TImageFormat format;
};
TSaveTarget SaveTargetOf(const TChartMenu::TSaveAnswer& answer);

// Gives the image its context menu (right click, or the context-menu key or Shift+F10
// while the image has the focus) and the focus policy that lets a click and Tab give it
// the focus. chart
// tells the menu what the image shows. The menu lives as long as the image.
TChartMenu& AttachChartMenu(TImage& image, TChartMenu::ChartSource chart);
