/*
 * Draws a classroom view of a chart on a widget and presents it to screen readers as a named,
 * described graphic. The constructor installs an accessibility factory once, which gives Qt a
 * Graphic-role interface for each TBoardPicture, reading its name and description from the
 * widget's own accessible texts. SetChart stores the chart and view, renews those texts through
 * Describe and schedules a repaint. paintEvent and Render then draw through the figure canvas with
 * the decimal separator current at that moment.
 */
#include "widgets/boardpicture.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "platform/canvas/figurepainter.h"
#include "platform/runtime/decimalseparator.h"

namespace {

class BoardPictureInterface final : public QAccessibleWidget {
public:
    explicit BoardPictureInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return widget()->accessibleName();
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }
};

// Qt asks each installed factory with the class name it looks up. Any object that is not a
// TBoardPicture gets nullptr, so Qt's own interfaces still serve every other widget.
QAccessibleInterface* BoardPictureFactory(const QString& className, QObject* object) {
    // The class has no meta-object of its own: it is asked for as a QWidget.
    if (className == QLatin1String("QWidget") && object && object->isWidgetType())
        if (auto* picture = dynamic_cast<TBoardPicture*>(object))
            return new BoardPictureInterface(picture);
    return nullptr;
}

}  // namespace

TBoardPicture::TBoardPicture(QWidget* parent) : QWidget(parent) {
    // The function-local static runs the lambda on the first construction alone, so the factory is
    // installed once however many pictures are made.
    static const bool installed = [] {
        QAccessible::installFactory(BoardPictureFactory);
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Describe();
}

void TBoardPicture::SetChart(const TChartData& chart, const TBoardView& view) {
    chart_ = chart;
    view_ = view;
    Describe();
    update();
}

void TBoardPicture::Render(QPainter& painter, QSizeF size) const {
    if (!chart_)
        return;
    TPainterFigureCanvas canvas(painter, size);
    DrawBoardView(canvas, *chart_, view_, DecimalSeparator());
}

QSize TBoardPicture::sizeHint() const {
    return {960, 540};
}

QSize TBoardPicture::minimumSizeHint() const {
    return {320, 240};
}

void TBoardPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!chart_) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    Render(painter, QSizeF(size()));
}

void TBoardPicture::Describe() {
    const TChartDescription texts =
        chart_ ? DescribeBoardView(*chart_, view_, DecimalSeparator())
               : TChartDescription{"Tafelansicht", "Es ist kein Diagramm gezeichnet."};
    const QString name = QString::fromStdString(texts.name);
    const QString description = QString::fromStdString(texts.description);
    // Each set announces a change to assistive technology, so a text that is equal to the current
    // one is not set again.
    if (accessibleName() != name)
        setAccessibleName(name);
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}
