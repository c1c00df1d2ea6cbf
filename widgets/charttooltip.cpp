#include "widgets/charttooltip.h"

#include "chart/evaluationview.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/runtime/graphics.h"
#include "platform/window/image.h"

QString ChartToolTipText(const TChartData& chart, QSize canvasSize, QPoint position, char decimalSeparator) {
    return QString::fromStdString(ChartToolTipText(chart, canvasSize.width(), canvasSize.height(),
                                                   position.x(), position.y(), decimalSeparator));
}

void AttachChartToolTip(TImage& image, std::function<std::optional<TChartData>()> chart) {
    // Also while the evaluation window is the active one, beside the chart it explains: Qt
    // asks the window that holds the picture area.
    image.window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    image.SetToolTipSource([&image, chart = std::move(chart)](QPoint position) {
        if (image.Bitmap() == nullptr)
            return QString();
        const std::optional<TChartData> shown = chart();
        if (!shown)
            return QString();
        TCanvas& canvas = image.Canvas();
        return ChartToolTipText(*shown, QSize(canvas.Width(), canvas.Height()), position, DecimalSeparator());
    });
}
