/*
 * Computes where a window's frame goes. FittedFramePlace pulls a stored frame back onto the
 * available area one axis at a time. PlaceBeside tries four fixed places around an owner and falls
 * back to FittedFramePlace. PlaceBesideWithin takes the first side whose room holds a minimum size
 * and shrinks the frame to fit that room.
 */
#include "platform/window/placement.h"

#include <algorithm>

namespace {

// The start of an extent of the given length placed at start, along an axis whose area
// runs from first to first + areaLength.
int FittedStart(int start, int length, int first, int areaLength) {
    // A frame at least as long as the area starts at its first pixel: one 1200 wide in an area
    // 1000 wide starts at the area's left edge.
    if (length >= areaLength)
        return first;
    // Otherwise clamped so that the end stays inside: start 900, length 200 and area 0 to 1000
    // give 800.
    return std::clamp(start, first, first + areaLength - length);
}

// Along the side it shares with the owner, a window starts at the owner's edge and is
// pushed back inside the area where it would stick out.
int Along(int start, int extent, int low, int high) {
    // high is inclusive, like QRect::right(), and low wins where the extent exceeds the area:
    // start 700, extent 400 and area 0 to 999 give 600.
    return std::max(low, std::min(start, high - extent + 1));
}

}  // namespace

QPoint FittedFramePlace(const QRect& storedFrame, const QRect& available) {
    // An empty area gives no bounds, so the stored place stays.
    if (available.isEmpty() || available.contains(storedFrame))
        return storedFrame.topLeft();
    return {FittedStart(storedFrame.x(), storedFrame.width(), available.x(), available.width()),
            FittedStart(storedFrame.y(), storedFrame.height(), available.y(), available.height())};
}

QPoint PlaceBeside(const QRect& owner, QSize frame, const QRect& available, int gap) {
    const QPoint candidates[] = {
        {owner.right() + 1 + gap, Along(owner.top(), frame.height(), available.top(), available.bottom())},
        {Along(owner.left(), frame.width(), available.left(), available.right()), owner.bottom() + 1 + gap},
        {owner.left() - gap - frame.width(),
         Along(owner.top(), frame.height(), available.top(), available.bottom())},
        {Along(owner.left(), frame.width(), available.left(), available.right()),
         owner.top() - gap - frame.height()},
    };
    for (const QPoint& place : candidates)
        if (available.contains(QRect(place, frame)))
            return place;
    return FittedFramePlace(QRect(candidates[0], frame), available);
}

std::optional<QRect> PlaceBesideWithin(const QRect& owner, QSize frame, QSize least, const QRect& available,
                                       int gap) {
    enum Side { kRight, kBelow, kLeft, kAbove };
    const struct {
        Side side;
        // Each room spans the whole available height (width), from the gap beside the owner to the
        // area's edge.
        QRect room;
    } rooms[] = {
        {kRight, QRect(QPoint(owner.right() + 1 + gap, available.top()), available.bottomRight())},
        {kBelow, QRect(QPoint(available.left(), owner.bottom() + 1 + gap), available.bottomRight())},
        {kLeft, QRect(available.topLeft(), QPoint(owner.left() - gap - 1, available.bottom()))},
        {kAbove, QRect(available.topLeft(), QPoint(available.right(), owner.top() - gap - 1))},
    };
    for (const auto& [side, room] : rooms) {
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        // Grown to least, then cut to the room, which the check above guarantees still holds
        // least.
        const QSize size = frame.expandedTo(least).boundedTo(room.size());
        const int x = side == kRight  ? room.left()
                      : side == kLeft ? room.right() + 1 - size.width()
                                      : Along(owner.left(), size.width(), room.left(), room.right());
        const int y = side == kBelow   ? room.top()
                      : side == kAbove ? room.bottom() + 1 - size.height()
                                       : Along(owner.top(), size.height(), room.top(), room.bottom());
        return QRect(QPoint(x, y), size);
    }
    return std::nullopt;
}
