/*
 * Implements the edit field: font size and colour go through the helpers in fonts.h, and the focus
 * handlers share a flag so that only focus gained by keyboard or first focus selects all text.
 */
#include "platform/window/edit.h"

#include "platform/window/fonts.h"

#include <QFocusEvent>

#include <limits>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    // Lifts QLineEdit's default limit of 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
}

int TEdit::FontPixelSize() const {
    return font().pixelSize();
}

void TEdit::setFontPixelSize(int pixels) {
    SetFontPixelSize(*this, pixels);
}

QColor TEdit::FontColor() const {
    return TextColor(*this);
}

void TEdit::setFontColor(const QColor& color) {
    SetTextColor(*this, color);
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool returning = focusLeftWithWindow_;
    // Cleared at once, so that only the first focus-in after a window switch keeps the old
    // selection.
    focusLeftWithWindow_ = false;
    if (event->reason() != Qt::MouseFocusReason && !returning)
        selectAll();
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    focusLeftWithWindow_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    QLineEdit::focusOutEvent(event);
}
