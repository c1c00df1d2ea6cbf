/*
 * Converts a bitmap to ARGB32 and makes each pixel of the bottom-left pixel's colour fully
 * transparent.
 */
#include "platform/window/glyph.h"

QImage TransparentGlyph(const QImage& bitmap) {
    QImage glyph = bitmap.convertToFormat(QImage::Format_ARGB32);
    // A null image has no corner pixel to read.
    if (glyph.isNull())
        return glyph;
    const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
    for (int y = 0; y < glyph.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(glyph.scanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
            if (line[x] == transparent)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return glyph;
}
