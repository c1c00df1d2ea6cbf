#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

#include "platform/runtime/graphics.h"

// A picture drawn on the program's bitmap canvas at the control's size and the screen's
// pixel ratio, anew at each painting: for the small charts of a window whose layout sizes
// them. The drawer is called as an event handler: an error that leaves it is shown in the
// default error box and leaves the picture white. For a screen reader it is a picture,
// named and described by its accessibleName and accessibleDescription.
class TCanvasView : public QWidget {
public:
    explicit TCanvasView(QWidget* parent = nullptr);

    using Drawer = std::function<void(TCanvas& canvas)>;
    // What the picture shows; repaints it.
    void SetDrawer(Drawer drawer);

    QSize sizeHint() const override { return {360, 200}; }
    QSize minimumSizeHint() const override { return {200, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawer drawer_;
};
