#include "platform/window/placement.h"

#include <algorithm>

namespace {

// The start of an extent of the given length placed at start, along an axis whose area
// runs from first to first + areaLength.
int FittedStart(int start, int length, int first, int areaLength) {
    if (length >= areaLength)
        return first;
    return std::clamp(start, first, first + areaLength - length);
}

}  // namespace

QPoint FittedFramePlace(const QRect& storedFrame, const QRect& available) {
    if (available.isEmpty() || available.contains(storedFrame))
        return storedFrame.topLeft();
    return {FittedStart(storedFrame.x(), storedFrame.width(), available.x(), available.width()),
            FittedStart(storedFrame.y(), storedFrame.height(), available.y(), available.height())};
}

QPoint PlaceBeside(const QRect& owner, QSize frame, const QRect& available, int gap) {
    // Along the side it shares with the owner, a candidate starts at the owner's edge and is
    // pushed back inside the area where it would stick out.
    const auto along = [](int start, int extent, int low, int high) {
        return std::max(low, std::min(start, high - extent + 1));
    };
    const QPoint candidates[] = {
        {owner.right() + 1 + gap, along(owner.top(), frame.height(), available.top(), available.bottom())},
        {along(owner.left(), frame.width(), available.left(), available.right()), owner.bottom() + 1 + gap},
        {owner.left() - gap - frame.width(),
         along(owner.top(), frame.height(), available.top(), available.bottom())},
        {along(owner.left(), frame.width(), available.left(), available.right()),
         owner.top() - gap - frame.height()},
    };
    for (const QPoint& place : candidates)
        if (available.contains(QRect(place, frame)))
            return place;
    return FittedFramePlace(QRect(candidates[0], frame), available);
}
