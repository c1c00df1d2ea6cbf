/*
 * Implements the image control, which shows its stored picture until Canvas() is first called and
 * from then on only the bitmap drawn through a RepaintingCanvas, with Stretch no longer used. Each
 * paint lays the overlay rectangles and the focus frame over whichever of the two was drawn.
 * Tooltip events go to the installed ToolTipSource, called inside RunHandler.
 */
#include "platform/window/image.h"

#include "platform/canvas/bitmapcanvas.h"
#include "platform/runtime/graphics.h"
#include "platform/window/eventbinding.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// The canvas of the control's bitmap: draws through a TBitmapCanvas and marks the
// control for repainting after each drawing operation.
class TImage::RepaintingCanvas final : public TCanvas {
public:
    // Holds references only: the TImage owns the bitmap and declares bitmap_ before canvas_, so
    // the canvas is destroyed first and never outlives its bitmap.
    RepaintingCanvas(TImage& owner, QImage& bitmap) : owner_(owner), canvas_(bitmap) {}

    std::int32_t Width() const override { return canvas_.Width(); }
    std::int32_t Height() const override { return canvas_.Height(); }
    // Pen changes draw nothing, so only the drawing calls below mark the control for repainting.
    void SetPenColor(TColor color) override { canvas_.SetPenColor(color); }
    void SetPenWidth(std::int32_t width) override { canvas_.SetPenWidth(width); }
    void MoveTo(std::int32_t x, std::int32_t y) override { canvas_.MoveTo(x, y); }
    void LineTo(std::int32_t x, std::int32_t y) override {
        canvas_.LineTo(x, y);
        owner_.update();
    }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        canvas_.Rectangle(x1, y1, x2, y2);
        owner_.update();
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        canvas_.TextOut(x, y, text);
        owner_.update();
    }

private:
    TImage& owner_;
    TBitmapCanvas canvas_;
};

TImage::TImage(QWidget* parent) : QWidget(parent) {}

TImage::~TImage() = default;

void TImage::setPicture(const QPixmap& picture) {
    picture_ = picture;
    FitToPicture();
    update();
}

void TImage::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

void TImage::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToPicture();
}

void TImage::FitToPicture() {
    // deviceIndependentSize divides by the pixmap's pixel ratio: a 64×64 pixmap at ratio 2 gives a
    // 32×32 control. A null picture leaves the size as it is.
    if (autoSize_ && !picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
}

TCanvas& TImage::Canvas() {
    if (!canvas_) {
        // Sized to the control at this moment and to its pixel ratio; later resizes never change
        // it.
        bitmap_ = std::make_unique<QImage>(CreateBitmapSurface(size(), devicePixelRatioF()));
        canvas_ = std::make_unique<RepaintingCanvas>(*this, *bitmap_);
        // The new blank bitmap replaces any picture on the screen at once.
        update();
    }
    return *canvas_;
}

const QImage* TImage::Bitmap() const {
    return bitmap_.get();
}

void TImage::SetOverlay(const QList<QRect>& rectangles, const QColor& color) {
    // An unchanged overlay skips the repaint.
    if (rectangles == overlay_ && color == overlayColor_)
        return;
    overlay_ = rectangles;
    overlayColor_ = color;
    update();
}

QString TImage::ToolTipAt(QPoint position) const {
    return toolTipSource_ ? toolTipSource_(position) : QString();
}

bool TImage::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && toolTipSource_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        RunHandler([&] {
            const QString text = ToolTipAt(help->pos());
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
        });
        // Handled here even when the text is empty, so QWidget's own tooltip handling does not
        // run.
        return true;
    }
    return QWidget::event(event);
}

void TImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (bitmap_) {
        painter.drawImage(QPoint(0, 0), *bitmap_);
    } else if (!picture_.isNull()) {
        if (stretch_)
            painter.drawPixmap(rect(), picture_);
        else
            painter.drawPixmap(QPoint(0, 0), picture_);
    }
    if (bitmap_ && bitmap_->devicePixelRatio() != 1) {
        // In the bitmap's own pixels, where its canvas drew the bars they cover.
        painter.save();
        // Scaling by the inverse ratio makes one unit one bitmap pixel: at ratio 2, a unit is half
        // a logical pixel.
        painter.scale(1 / bitmap_->devicePixelRatio(), 1 / bitmap_->devicePixelRatio());
        for (const QRect& rectangle : overlay_)
            painter.fillRect(BitmapLinePixels(*bitmap_, rectangle), overlayColor_);
        painter.restore();
    } else {
        for (const QRect& rectangle : overlay_)
            painter.fillRect(rectangle, overlayColor_);
    }
    if (hasFocus()) {
        // Over the white margin that every drawing leaves along the edges, so that no
        // part of the chart is hidden.
        const int width = kFocusFrameWidth;
        QPen pen(palette().color(QPalette::Active, QPalette::Highlight), width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen width so that the stroke lies wholly inside the control: width 2
        // gives an inset of 1 on each side.
        painter.drawRect(QRectF(rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
    }
}
