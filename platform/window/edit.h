#pragma once

#include <QLineEdit>

// A one-line edit field. It takes any text, of any length, unfiltered. When it gets the
// focus otherwise than by a mouse click (Tab, Shift+Tab, the form's first focus) it
// selects its whole text, so that typing replaces it; a click only places the caret, and
// returning to its window keeps the selection it had.
//
// Stored properties besides Qt's text: FontPixelSize (pixels at 96 dpi) and FontColor.
class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int FontPixelSize READ FontPixelSize WRITE setFontPixelSize)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)

public:
    explicit TEdit(QWidget* parent = nullptr);

    int FontPixelSize() const;
    void setFontPixelSize(int pixels);
    QColor FontColor() const;
    void setFontColor(const QColor& color);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The field lost the focus with its window (or to a pop-up) and will get it back.
    bool focusLeftWithWindow_ = false;
};
