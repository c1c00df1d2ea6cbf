#include "output/chartpdf.h"

#include <QBuffer>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "chart/diagramm.h"
#include "output/chartexport.h"
#include "platform/canvas/vectorcanvas.h"

namespace {

// The unit of the drawing: one pixel of a screen at 96 dots per inch.
constexpr int kResolution = 96;

QByteArray PointsText(double points) {
    return QByteArray::number(points, 'f', 2);
}

// Qt writes the page's box in whole points, rounded, and places the drawing from the top
// of that box down; a chart of w × h pixels measures 0,75·w × 0,75·h points, which may end
// in a quarter point. The box becomes the chart's own, its top where Qt put it, written
// in the bytes of the rounded one so that the document's cross-reference offsets stay.
void SetExactMediaBox(QByteArray& document, QSize size) {
    static const QByteArray kStart = QByteArrayLiteral("/MediaBox [0 0 ");
    const qsizetype start = document.indexOf(kStart);
    if (start < 0 || document.indexOf(kStart, start + 1) >= 0)
        return;
    const qsizetype end = document.indexOf(']', start);
    if (end < 0)
        return;
    const QList<QByteArray> box = document.mid(start + kStart.size(), end - start - kStart.size()).split(' ');
    bool ok = box.size() == 2;
    const double top = ok ? box[1].toDouble(&ok) : 0;
    if (!ok)
        return;
    const double width = size.width() * 72.0 / kResolution, height = size.height() * 72.0 / kResolution;
    QByteArray exact =
        "/MediaBox [0 " + PointsText(top - height) + ' ' + PointsText(width) + ' ' + PointsText(top) + ']';
    const qsizetype length = end + 1 - start;
    if (exact.size() > length)
        return;
    exact.append(length - exact.size(), ' ');
    document.replace(start, length, exact);
}

}  // namespace

QByteArray RenderChartPdf(std::int32_t n, Real6 p, QSize size, const TSimulatedBars* bars) {
    const QSize extent(std::max(size.width(), 1), std::max(size.height(), 1));
    QByteArray contents;
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(ChartTitle(n, p));
        writer.setCreator(QStringLiteral("Stabplot"));
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(extent.width(), extent.height()) / kResolution,
                                                   QPageSize::Inch, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        TVectorCanvas canvas(painter, extent);
        DrawChartWithSimulation(canvas, n, p, bars);
    }
    SetExactMediaBox(contents, extent);
    return contents;
}
