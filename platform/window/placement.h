#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Where a window's frame goes when it is first shown at its stored place: there, where the
// frame lies wholly inside the screen's available area; otherwise moved so that as much of
// it as can be lies inside, along each axis on its own: a frame that fits into the area's
// width (height) is pushed back inside it, a wider (higher) one starts at the area's left
// (top) edge. The frame's top-left corner, where the title bar and system menu begin, is
// thus always on the area. Returns the frame's new top-left corner.
QPoint FittedFramePlace(const QRect& storedFrame, const QRect& available);

// Where a window of frame size `frame` goes beside the window whose frame is `owner`, so that
// the owner stays in sight: to its right, else below it, to its left or above it, `gap`
// pixels away, the first of these that lies wholly inside the available area, aligned with
// the owner's top (left) edge where it can be. Where none fits, to the right of the owner,
// pushed back inside the area as FittedFramePlace does. Returns the frame's top-left corner.
QPoint PlaceBeside(const QRect& owner, QSize frame, const QRect& available, int gap);

// Where a window that can be made smaller, down to the frame size `least`, goes beside the
// owner so that it covers none of it: on the first side, in PlaceBeside's order, where the
// room between the owner's frame (`gap` pixels away) and the edge of the available area
// holds `least`; there as large as `frame` where the room allows, aligned as PlaceBeside
// aligns. Returns the frame's place and size; nothing where no side has the room.
std::optional<QRect> PlaceBesideWithin(const QRect& owner, QSize frame, QSize least, const QRect& available,
                                       int gap);
