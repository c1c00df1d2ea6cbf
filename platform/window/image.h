#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class TCanvas;

// An image control. It shows either a picture or a drawing surface, and nothing of its
// own (its form's background) while it has neither.
//
// Stored properties (set by uic through the setters): Picture, shown at the top-left
// corner; Stretch, the picture scaled to the control's size without keeping its
// proportions; AutoSize, the control takes the picture's size.
//
// Canvas(): the drawing surface. The first call creates a white bitmap of the control's
// size at that moment and one canvas on it; both live as long as the control, which from
// then on shows that bitmap unscaled from its top-left corner, whatever its size later.
// Each drawing operation marks the control for repainting.
//
// An overlay (rectangles in one colour), a focus frame and a tooltip are the control's own:
// the overlay, and while the control has the focus a frame of kFocusFrameWidth pixels in
// the highlight colour along its edges, are painted over the bitmap on the screen and
// never into it, so the bitmap stays as drawn. Each overlay rectangle covers the pixels
// that the bitmap's canvas gives a vertical line over it (BitmapLinePixels), so that a
// rectangle over a bar covers the bar at every pixel ratio.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

public:
    static constexpr int kFocusFrameWidth = 2;

    explicit TImage(QWidget* parent = nullptr);
    ~TImage() override;

    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& picture);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);

    TCanvas& Canvas();
    // The drawing surface's bitmap; null until Canvas() was first called.
    const QImage* Bitmap() const;

    // Rectangles filled with color over the bitmap or picture; an empty list paints none.
    void SetOverlay(const QList<QRect>& rectangles, const QColor& color);
    const QList<QRect>& Overlay() const { return overlay_; }
    QColor OverlayColor() const { return overlayColor_; }

    // The tooltip text for a position in the control; an empty text shows no tooltip.
    using ToolTipSource = std::function<QString(QPoint position)>;
    void SetToolTipSource(ToolTipSource source) { toolTipSource_ = std::move(source); }
    QString ToolTipAt(QPoint position) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class RepaintingCanvas;

    void FitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    std::unique_ptr<QImage> bitmap_;
    std::unique_ptr<RepaintingCanvas> canvas_;
    QList<QRect> overlay_;
    QColor overlayColor_;
    ToolTipSource toolTipSource_;
};
