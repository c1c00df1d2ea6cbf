#pragma once

#include <cstdint>

// A printed A4 page (210 × 297 mm) in the units of the drawing, pixels of a screen at 96
// dots per inch, as the worksheet and the tables of the distribution fill it.
inline constexpr std::int32_t kSheetWidth = 793;
inline constexpr std::int32_t kSheetHeight = 1122;
// 15 mm on every side, inside what every printer reaches.
inline constexpr std::int32_t kSheetMargin = 57;
// The heading stands in the top kSheetHeadingHeight pixels inside the margin, left-aligned
// at its top, in the canvas font's family at kSheetHeadingPixels and bold, which the page's
// writer sets; the drawing of the page leaves that band free.
inline constexpr std::int32_t kSheetHeadingHeight = 40;
inline constexpr std::int32_t kSheetHeadingPixels = 22;
