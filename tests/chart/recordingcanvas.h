/*
 * Records drawing calls as text lines in ops, in the order they are made, so tests can search for
 * or compare exact operations. Width and Height only return the size given to the constructor.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/runtime/graphics.h"

// A canvas that draws nothing and writes down every operation, one text each:
// "PenColor 0000FF", "PenWidth 3", "MoveTo 50 327", "LineTo 50 30", "Rectangle 0 0 593 377",
// "TextOut 10 294 0,02".
class RecordingCanvas final : public TCanvas {
public:
    RecordingCanvas(std::int32_t width, std::int32_t height) : width_(width), height_(height) {}

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void SetPenColor(TColor color) override {
        char text[32];
        // The color is written as at least six uppercase hex digits of its numeric value.
        std::snprintf(text, sizeof text, "PenColor %06X", static_cast<unsigned>(color));
        ops.push_back(text);
    }
    void SetPenWidth(std::int32_t width) override { ops.push_back("PenWidth " + std::to_string(width)); }
    void MoveTo(std::int32_t x, std::int32_t y) override { ops.push_back("MoveTo " + Point(x, y)); }
    void LineTo(std::int32_t x, std::int32_t y) override { ops.push_back("LineTo " + Point(x, y)); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        ops.push_back("Rectangle " + Point(x1, y1) + " " + Point(x2, y2));
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        ops.push_back("TextOut " + Point(x, y) + " " + text);
    }

    // Public, so tests can read and search it directly; the canvas only ever appends to it.
    std::vector<std::string> ops;

private:
    // Joins two coordinates with a single space, the form every recorded point takes.
    static std::string Point(std::int32_t x, std::int32_t y) {
        return std::to_string(x) + " " + std::to_string(y);
    }

    std::int32_t width_;
    std::int32_t height_;
};
