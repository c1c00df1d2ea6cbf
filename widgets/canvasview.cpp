/*
 * Paints by drawing into a fresh bitmap at the widget's size and pixel ratio and copying it onto
 * the widget. Without a drawer the blank bitmap is shown.
 */
#include "widgets/canvasview.h"

#include <QPainter>

#include "platform/canvas/bitmapcanvas.h"
#include "platform/window/eventbinding.h"

TCanvasView::TCanvasView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TCanvasView::SetDrawer(Drawer drawer) {
    drawer_ = std::move(drawer);
    update();
}

void TCanvasView::paintEvent(QPaintEvent*) {
    QImage bitmap = CreateBitmapSurface(size(), devicePixelRatioF());
    if (drawer_) {
        TBitmapCanvas canvas(bitmap);
        RunHandler([&] { drawer_(canvas); });
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), bitmap);
}
