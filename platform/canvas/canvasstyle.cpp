/*
 * CanvasFont picks the first installed family from a fixed list, matched in any case, falling back
 * to the generic sans-serif, at a fixed 11 pixels without antialiasing. CanvasColor turns a colour
 * code into an opaque QRgb: codes with the high bit set are system colours identified by their low
 * byte; other codes hold red, green and blue in their three low bytes.
 */
#include "platform/canvas/canvasstyle.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>

#include <algorithm>

namespace {

constexpr TColor kSystemColorFlag = 0x80000000;
constexpr TColor kSystemColorWindowText = 8;  // the index in clWindowText

}  // namespace

QFont CanvasFont() {
    static const char* const kFamilies[] = {
        "MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial",
        "Helvetica",     "DejaVu Sans"};
    const QStringList installed = QFontDatabase::families();
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(QStringLiteral("Sans Serif"));
    for (const char* family : kFamilies) {
        if (installed.contains(QLatin1String(family), Qt::CaseInsensitive)) {
            font.setFamily(QLatin1String(family));
            break;
        }
    }
    // 8 points at 96 dots per inch, rounded to whole pixels as the form designer does.
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QRgb CanvasColor(TColor color) {
    // Without a QGuiApplication even the window-text colour is black.
    if (color & kSystemColorFlag) {
        if ((color & 0xFF) == kSystemColorWindowText && qGuiApp)
            return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText).rgb() |
                   0xFF000000u;
        return 0xFF000000u;
    }
    // The low byte is red, e.g. 0x0000FF gives 0xFFFF0000.
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}
