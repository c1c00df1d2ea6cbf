#pragma once

#include "graphics.h"

// The contrast of two colours as the Web Content Accessibility Guidelines 2.1 measure it,
// for checking that texts and graphics stand out from their background.

// The relative luminance of an RGB colour (the low three bytes; a system colour's mark is
// ignored): the sRGB channels linearised and weighted 0.2126, 0.7152, 0.0722. 0 for black,
// 1 for white.
double RelativeLuminance(TColor color);

// (L1 + 0.05) / (L2 + 0.05), L1 the lighter colour's relative luminance: from 1 (equal
// colours) to 21 (black on white), whichever of the two is the foreground.
double ContrastRatio(TColor a, TColor b);

// The least contrast ratios: text, large text and graphical objects.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr double kGraphicsContrast = 3.0;

// Large text: at least 18 points, or 14 points in bold; a point is 4/3 pixels at 96 dpi.
constexpr bool IsLargeText(double pixels, bool bold) {
    const double points = pixels * 0.75;
    return points >= 18.0 || (bold && points >= 14.0);
}
