/*
 * Builds PDF documents of A4 pages in memory. RenderSheets opens a QPdfWriter on a QBuffer, and
 * for each page clears the sheet to white, draws the page's heading and hands the painter, with a
 * vector canvas over it, to a page drawer. The tables and the worksheets call it with their own
 * heading and drawer. The worksheet with a board view wraps DrawBoardView into a chart drawer that
 * the other worksheet overload clips to the chart's area.
 */
#include "output/sheetpdf.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <string>

#include "chart/sheet.h"
#include "chart/worksheet.h"
#include "platform/canvas/canvasstyle.h"
#include "platform/canvas/figurepainter.h"
#include "platform/canvas/vectorcanvas.h"

namespace {

// The unit of the drawing, as in the chart's PDF: one pixel of a screen at 96 dpi.
constexpr int kResolution = 96;
// The worksheet's chart area in page pixels; a chart drawer is clipped to it, and the board view
// is drawn at its size.
const QRectF kChartArea(kSheetMargin, kWorksheetChartTop, kWorksheetChartWidth, kWorksheetChartHeight);

// Written in the canvas font's family but bold and at the sheet's heading size, top-left within
// the margins, in the window-text colour.
void DrawHeading(QPainter& painter, const std::string& heading) {
    QFont font = CanvasFont();
    font.setPixelSize(kSheetHeadingPixels);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(CanvasColor(clWindowText)));
    painter.drawText(QRectF(kSheetMargin, kSheetMargin, kSheetWidth - 2 * kSheetMargin, kSheetHeadingHeight),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(heading));
}

// pages A4 pages, each drawn by drawPage(painter, canvas, index) under its heading.
QByteArray RenderSheets(const QString& title, std::size_t pages,
                        const std::function<std::string(std::size_t)>& heading,
                        const std::function<void(QPainter&, TCanvas&, std::size_t)>& drawPage) {
    // The painter and the writer live in the inner scope, painter last, so both have ended and
    // finished the document before the bytes are returned.
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 96 dpi one PDF unit is one sheet pixel, so the sheet's constants need no scaling.
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Stabplot"));
        // With no margins the painter's origin is the paper's corner, where the sheet's own
        // margins are measured from.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        for (std::size_t page = 0; page < pages; ++page) {
            // The writer begins the first page itself; newPage is only needed between pages.
            if (page > 0)
                writer.newPage();
            painter.fillRect(QRect(0, 0, kSheetWidth, kSheetHeight), Qt::white);
            DrawHeading(painter, heading(page));
            // Each page gets a fresh canvas, so no pen or position carries over from the previous
            // page.
            TVectorCanvas canvas(painter, QSize(kSheetWidth, kSheetHeight));
            drawPage(painter, canvas, page);
        }
    }
    return contents;
}

}  // namespace

QByteArray RenderTablesPdf(const TTableBook& book) {
    return RenderSheets(
        QStringLiteral("Tabellen der Binomialverteilung"), book.pages.size(),
        [](std::size_t) { return TablesHeading(); },
        [&book](QPainter&, TCanvas& canvas, std::size_t page) { DrawTablePage(canvas, book, page); });
}

QByteArray RenderWorksheetPdf(const TChartData& chart, bool blankColumns, char decimalSeparator,
                              const WorksheetChartDrawer& drawChart) {
    // Built once and used both as the document's title and as the page's heading.
    const std::string heading = WorksheetHeading(chart, decimalSeparator);
    return RenderSheets(
        QStringLiteral("Arbeitsblatt ") + QString::fromStdString(heading), 1,
        [&heading](std::size_t) { return heading; },
        [&](QPainter& painter, TCanvas& canvas, std::size_t) {
            // With a drawer the worksheet leaves its chart area to the drawer; without one it
            // draws the Stabdiagramm there.
            DrawWorksheet(canvas, chart, blankColumns, decimalSeparator,
                          drawChart ? TWorksheetChart::kLeftToTheWriter : TWorksheetChart::kStabdiagramm);
            if (drawChart) {
                // save and restore undo the clip and any transform the drawer sets, such as the
                // board view's translation.
                painter.save();
                painter.setClipRect(kChartArea);
                drawChart(painter, kChartArea);
                painter.restore();
            }
        });
}

QByteArray RenderWorksheetPdf(const TChartData& chart, const TBoardView& view, bool blankColumns,
                              char decimalSeparator) {
    // The page's heading is the figure's: it stands once.
    TBoardView onPage = view;
    // The figure's own heading is turned off in the copy, leaving the caller's view unchanged.
    onPage.heading = false;
    return RenderWorksheetPdf(chart, blankColumns, decimalSeparator,
                              [&](QPainter& painter, const QRectF& area) {
                                  // The figure is drawn from its own origin, so the painter is
                                  // moved to the area's corner and the canvas is given the area's
                                  // size.
                                  painter.translate(area.topLeft());
                                  TPainterFigureCanvas canvas(painter, area.size());
                                  DrawBoardView(canvas, chart, onPage, decimalSeparator);
                              });
}
