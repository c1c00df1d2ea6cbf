#pragma once

#include <QPoint>
#include <QRect>

// Where a window's frame goes when it is first shown at its stored place: there, where the
// frame lies wholly inside the screen's available area; otherwise moved so that as much of
// it as can be lies inside, along each axis on its own: a frame that fits into the area's
// width (height) is pushed back inside it, a wider (higher) one starts at the area's left
// (top) edge. The frame's top-left corner, where the title bar and system menu begin, is
// thus always on the area. Returns the frame's new top-left corner.
QPoint FittedFramePlace(const QRect& storedFrame, const QRect& available);
