#pragma once

class QColor;
class QWidget;

// The fonts of the stored forms are those of the system the program was designed on.
// Where a family is missing here, a metric-compatible one stands in, the same on every
// machine: Liberation Sans for "Arial", and for "MS Sans Serif", the window font, whose
// text height of 13 pixels at 96 dpi it matches at 11 pixels.
void InstallFontSubstitutes();

// A control's font size as the stored forms give it: the character height in pixels at
// 96 dpi, without internal leading (Qt's pixel size). The family and style stay.
void SetFontPixelSize(QWidget& control, int pixels);

// A control's text colour: the colour of its foreground role while the control is enabled.
void SetTextColor(QWidget& control, const QColor& color);
QColor TextColor(const QWidget& control);
