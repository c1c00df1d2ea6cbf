#pragma once

#include <QImage>

// A button glyph as it is drawn: the bitmap with every pixel of the colour of its
// bottom-left pixel made transparent.
QImage TransparentGlyph(const QImage& bitmap);
