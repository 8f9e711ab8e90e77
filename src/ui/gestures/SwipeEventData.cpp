#include "ui/gestures/SwipeEventData.h"

#include <cmath>

namespace Velmora::UI {
namespace {
int Sign(float v) {
    return v > 0.0f ? 1 : v < 0.0f ? -1 : 0;
}
}  // namespace

int SwipeEventData::Axis() const {
    return std::fabs(Delta.x) > std::fabs(Delta.y) ? 0 : 1;
}

int SwipeEventData::Direction() const {
    if (std::fabs(Delta.x) > std::fabs(Delta.y)) return Sign(Delta.x);
    // Screen y grows upwards; a swipe towards the bottom is "down", +1.
    return -Sign(Delta.y);
}

}  // namespace Velmora::UI
