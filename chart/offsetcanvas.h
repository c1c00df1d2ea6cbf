#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/graphics.h"

// A part of another canvas as a canvas of its own: width × height pixels whose top-left
// corner lies at (left, top) of the canvas below, so that a drawing made for a whole canvas,
// such as the chart, takes its place on a page. It does not clip: a drawing that keeps to its
// own size stays inside the part.
class TOffsetCanvas final : public TCanvas {
public:
    TOffsetCanvas(TCanvas& base, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
        : base_(base), left_(left), top_(top), width_(width), height_(height) {}

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void SetPenColor(TColor color) override { base_.SetPenColor(color); }
    void SetPenWidth(std::int32_t width) override { base_.SetPenWidth(width); }
    void MoveTo(std::int32_t x, std::int32_t y) override { base_.MoveTo(left_ + x, top_ + y); }
    void LineTo(std::int32_t x, std::int32_t y) override { base_.LineTo(left_ + x, top_ + y); }
    void Rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
        base_.Rectangle(left_ + x1, top_ + y1, left_ + x2, top_ + y2);
    }
    void TextOut(std::int32_t x, std::int32_t y, const std::string& text) override {
        base_.TextOut(left_ + x, top_ + y, text);
    }

private:
    TCanvas& base_;
    std::int32_t left_, top_, width_, height_;
};
