#include "platform/window/panel.h"

#include <QPainter>

namespace {

// One bevel of 1 pixel along the edges of frame: top and left in one colour, bottom and
// right in the other. The bottom-left corner belongs to the left edge, the top-right
// corner to the right edge.
void DrawBevel(QPainter& painter, const QRect& frame, TPanel::TBevelCut bevel, const QPalette& palette) {
    if (bevel == TPanel::bvNone || frame.width() <= 0 || frame.height() <= 0)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor topLeft = bevel == TPanel::bvRaised ? light : shadow;
    const QColor bottomRight = bevel == TPanel::bvRaised ? shadow : light;
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), topLeft);
    painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height()), topLeft);
    painter.fillRect(QRect(frame.left() + 1, frame.bottom(), frame.width() - 1, 1), bottomRight);
    painter.fillRect(QRect(frame.right(), frame.top(), 1, frame.height()), bottomRight);
}

}  // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent) {}

void TPanel::setBevelOuter(TBevelCut bevel) {
    bevelOuter_ = bevel;
    update();
}

void TPanel::setBevelInner(TBevelCut bevel) {
    bevelInner_ = bevel;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect frame = rect();
    DrawBevel(painter, frame, bevelOuter_, palette());
    if (bevelOuter_ != bvNone)
        frame.adjust(1, 1, -1, -1);
    DrawBevel(painter, frame, bevelInner_, palette());
}
