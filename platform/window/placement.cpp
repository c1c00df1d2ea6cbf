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
