#pragma once

#include <QLabel>

// A text label. Its text, the Caption, is always plain text, never markup.
//
// Stored properties (set by uic through the setters): Caption, AutoSize (on by default),
// WordWrap (off by default), ShowAccelChar (on by default), FontPixelSize (pixels at
// 96 dpi) and FontColor.
//
// AutoSize: after each change of its text or font the label takes the size of its text,
// its left and top edges fixed: one line wide and high, or, with WordWrap, its width kept
// and its height grown or shrunk to the wrapped text. ShowAccelChar: an "&" marks the
// next letter, drawn underlined, and "&&" shows one "&".
class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TLabel(QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption);
    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    // Hides QLabel's setter, so that the label sizes itself anew.
    void setWordWrap(bool wrap);
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool show);
    int FontPixelSize() const;
    void setFontPixelSize(int pixels);
    QColor FontColor() const;
    void setFontColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int TextFlags() const;
    void FitToText();

    bool autoSize_ = true;
    bool showAccelChar_ = true;
    bool hasCaption_ = false;
};

// A message beside a field: dark red on the window's background. With keepRoom the room for two lines stays
// while it is hidden, so that the window does not jump when a message comes or goes.
void MakeFieldMessageLabel(QLabel& label, bool keepRoom);
