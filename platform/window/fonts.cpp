/*
 * Applies the stored forms' font settings: missing families get substitutes, and the setters copy
 * the control's font or palette, change one value and set the copy back, so family and style are
 * kept.
 */
#include "platform/window/fonts.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

void InstallFontSubstitutes() {
    // Qt uses a substitute only when the named family is not installed.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void SetFontPixelSize(QWidget& control, int pixels) {
    QFont font = control.font();
    font.setPixelSize(pixels);
    control.setFont(font);
}

void SetTextColor(QWidget& control, const QColor& color) {
    // A disabled control keeps the style's greyed text.
    QPalette palette = control.palette();
    palette.setColor(QPalette::Active, control.foregroundRole(), color);
    palette.setColor(QPalette::Inactive, control.foregroundRole(), color);
    control.setPalette(palette);
}

QColor TextColor(const QWidget& control) {
    return control.palette().color(control.foregroundRole());
}
