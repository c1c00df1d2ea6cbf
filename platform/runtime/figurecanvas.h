#pragma once

#include <span>
#include <string>

#include "graphics.h"

// A drawing surface for figures that scale to any size: coordinates and sizes in fractional
// pixels (origin top-left, y downwards), filled areas with patterns that stay apart in grey
// scale, strokes of any width and dash, and text of any size. The chart of the main window
// keeps to TCanvas, whose operations its pixels are defined by; the board views draw here.

struct TFigurePoint {
    double x = 0;
    double y = 0;
    bool operator==(const TFigurePoint&) const = default;
};

// How an area is filled: wholly, or with lines in the colour over what lies beneath.
enum class TFigureFill {
    Solid,
    Hatched,       // parallel lines rising to the right
    BackHatched,   // parallel lines falling to the right
    CrossHatched,  // both
};

struct TFigureFillStyle {
    TColor color = clBlack;
    TFigureFill fill = TFigureFill::Solid;
    double spacing = 8;    // between the lines of a pattern
    double lineWidth = 1;  // of the lines of a pattern
};

enum class TFigureDash { Solid, Dashed, Dotted };

struct TFigureStroke {
    TColor color = clBlack;
    double width = 1;
    TFigureDash dash = TFigureDash::Solid;
};

// Where the point given to Text lies on the text's box.
enum class TFigureAnchor { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleRight, BottomLeft, BottomCenter };

struct TFigureTextStyle {
    double pixels = 12;  // the font's height
    bool bold = false;
    TColor color = clBlack;
    TFigureAnchor anchor = TFigureAnchor::TopLeft;
};

class TFigureCanvas {
public:
    virtual ~TFigureCanvas() = default;

    virtual double Width() const = 0;
    virtual double Height() const = 0;

    // The rectangle from (x, y) of width × height.
    virtual void FillRect(double x, double y, double width, double height, const TFigureFillStyle& style) = 0;
    // The polygon through the points (closed from the last back to the first).
    virtual void FillPolygon(std::span<const TFigurePoint> points, const TFigureFillStyle& style) = 0;
    // A line through the points in turn, with flat ends; the corners of a short line are
    // mitred, a long one (a sampled curve) is joined flatly.
    virtual void Polyline(std::span<const TFigurePoint> points, const TFigureStroke& stroke) = 0;
    // A filled circle.
    virtual void Dot(TFigurePoint centre, double radius, TColor color) = 0;
    // One line of text (UTF-8) in the sans-serif canvas font, on no background.
    virtual void Text(TFigurePoint at, const std::string& text, const TFigureTextStyle& style) = 0;
};
