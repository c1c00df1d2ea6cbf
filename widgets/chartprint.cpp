#include "widgets/chartprint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>

#include "chart/diagramm.h"
#include "chart/probabilitytext.h"
#include "platform/canvas/canvasstyle.h"
#include "platform/canvas/vectorcanvas.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/numtext.h"

namespace {

// The chart's unit: one pixel of a screen at 96 dots per inch.
constexpr qreal kChartResolution = 96;
// The heading in the canvas font's family at 12 points, in the chart's units, and its gap
// above the chart.
constexpr int kHeadingPixels = 16;
constexpr qreal kHeadingGap = 12;

}  // namespace

QString PrintHeading(std::int32_t n, Real6 p) {
    return QStringLiteral("B(%1; %2)")
        .arg(QString::fromStdString(IntToStr(n)),
             QString::fromStdString(FormatSignificant(Real6ToExtended(p), DecimalSeparator())));
}

void PrintChart(QPrinter& printer, std::int32_t n, Real6 p, QSize chartSize, const QList<QRect>& marks,
                const QColor& markColor) {
    QPainter painter;
    if (!painter.begin(&printer) || printer.printerState() == QPrinter::Error)
        throw Exception("Der Drucker kann nicht angesprochen werden");
    try {
        // The painter starts at the printable area's corner; the chart is centred on the
        // whole sheet.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
        const QPointF centre = paper.center() - printable.topLeft();
        painter.translate(centre);
        const qreal scale = printer.resolution() / kChartResolution;
        painter.scale(scale, scale);
        painter.translate(-chartSize.width() / 2.0, -chartSize.height() / 2.0);

        QFont heading = CanvasFont();
        heading.setPixelSize(kHeadingPixels);
        heading.setStyleStrategy(QFont::PreferDefault);
        const QFontMetricsF metrics(heading);
        painter.setFont(heading);
        painter.setPen(QColor::fromRgb(CanvasColor(clWindowText)));
        painter.drawText(QRectF(0, -kHeadingGap - metrics.height(), chartSize.width(), metrics.height()),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, PrintHeading(n, p));

        TVectorCanvas canvas(painter, chartSize);
        DrawDistributionChart(canvas, n, p);
        // The bars' pixels are the chart's units here, so a mark covers its bar exactly.
        for (const QRect& mark : marks)
            painter.fillRect(QRectF(mark), markColor);
    } catch (...) {
        printer.abort();
        throw;
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw Exception("Das Diagramm konnte nicht gedruckt werden");
}

bool AskPrintSettings(QWidget& parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, &parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}
