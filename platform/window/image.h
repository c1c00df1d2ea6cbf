#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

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
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE setStretch)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)

public:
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class RepaintingCanvas;

    void FitToPicture();

    QPixmap picture_;
    bool stretch_ = false;
    bool autoSize_ = false;
    std::unique_ptr<QImage> bitmap_;
    std::unique_ptr<RepaintingCanvas> canvas_;
};
