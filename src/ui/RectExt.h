#pragma once
#include "platform/Math.h"

namespace Velmora::RectExt {

// Overlap of two rectangles whose x, y are their centres. Touching edges overlap.
inline bool Intersects(const Host::Rect& r1, const Host::Rect& r2) {
    return r1.x - r1.width / 2 <= r2.x + r2.width / 2 && r1.x + r1.width / 2 >= r2.x - r2.width / 2 &&
           r1.y + r1.height / 2 >= r2.y - r2.height / 2 && r1.y - r1.height / 2 <= r2.y + r2.height / 2;
}

}  // namespace Velmora::RectExt
