#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

// The formats a chart is saved in: PNG, the bitmap pixel for pixel, and SVG and PDF, the
// chart drawn anew as vector lines and text.
enum class TImageFormat { kPng, kSvg, kPdf };

// The format a file name's ending names, ".png", ".svg" or ".pdf" in any case; nothing for
// any other name.
inline std::optional<TImageFormat> ImageFormatOfFileName(std::string_view name) {
    const auto endsWith = [name](std::string_view suffix) {
        return name.size() > suffix.size() &&
               std::equal(suffix.begin(), suffix.end(),
                          name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    };
    if (endsWith(".png"))
        return TImageFormat::kPng;
    if (endsWith(".svg"))
        return TImageFormat::kSvg;
    if (endsWith(".pdf"))
        return TImageFormat::kPdf;
    return std::nullopt;
}

// The format a name given on a command line names, "png", "svg" or "pdf" in lower case; nothing
// for any other name.
inline std::optional<TImageFormat> ImageFormatOfName(std::string_view name) {
    if (name == "png")
        return TImageFormat::kPng;
    if (name == "svg")
        return TImageFormat::kSvg;
    if (name == "pdf")
        return TImageFormat::kPdf;
    return std::nullopt;
}

// The ending of a format's files, with its point.
constexpr std::string_view FileNameSuffix(TImageFormat format) {
    switch (format) {
        case TImageFormat::kSvg:
            return ".svg";
        case TImageFormat::kPdf:
            return ".pdf";
        case TImageFormat::kPng:
            break;
    }
    return ".png";
}
