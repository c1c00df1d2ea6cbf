#pragma once

#include <QFont>
#include <QRgb>

#include "platform/runtime/graphics.h"

// What every canvas of the program draws with, whatever its surface: the canvas font and
// the colours as the surfaces store them.

// "MS Sans Serif" 8 points (11 pixels at 96 dpi), or where that is not installed the
// first installed of Microsoft Sans Serif, Liberation Sans, Arimo, Arial, Helvetica and
// DejaVu Sans, else the system's sans-serif; regular, not antialiased. Needs a
// QGuiApplication.
QFont CanvasFont();

// A colour as an opaque 0xAARRGGBB value. The system's window-text colour is that of the
// application's palette; system colours without a counterpart there are black.
QRgb CanvasColor(TColor color);
