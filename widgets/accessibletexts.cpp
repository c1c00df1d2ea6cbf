/*
 * Gives Qt widgets accessible names and descriptions: a field's description is rewritten whenever
 * the decimal separator changes, through an observer the field's destruction removes, and a chart
 * picture takes the chart's name and description, or those of no chart.
 */
#include "widgets/accessibletexts.h"

#include "chart/chartdescription.h"
#include "platform/runtime/decimalseparator.h"
#include "platform/window/edit.h"
#include "platform/window/image.h"
#include "platform/window/label.h"

#include <QPointer>

namespace {

// Sets each text only where it differs from the widget's current one.
void SetTexts(QWidget& widget, const QString& name, const QString& description) {
    if (widget.accessibleName() != name)
        widget.setAccessibleName(name);
    if (widget.accessibleDescription() != description)
        widget.setAccessibleDescription(description);
}

}  // namespace

void DescribeField(TLabel& label, TEdit& field, const QString& name,
                   std::function<std::string(char decimalSeparator)> description) {
    label.setBuddy(&field);
    // The guarded pointer becomes null once the field is destroyed, so a late call of update does
    // nothing.
    const QPointer<TEdit> target(&field);
    auto update = [target, name, description = std::move(description)] {
        if (target)
            SetTexts(*target, name, QString::fromStdString(description(DecimalSeparator())));
    };
    update();
    const std::size_t key = AddDecimalSeparatorObserver(update);
    // The key ties the observer's removal to the field's lifetime.
    QObject::connect(&field, &QObject::destroyed, [key] { RemoveDecimalSeparatorObserver(key); });
}

void DescribeChartPicture(TImage& image, const std::optional<TChartData>& chart) {
    const TChartDescription texts = chart ? DescribeChart(*chart, DecimalSeparator()) : DescribeNoChart();
    SetTexts(image, QString::fromStdString(texts.name), QString::fromStdString(texts.description));
}
