#pragma once
#include "platform/Math.h"

namespace Velmora::UI {

// One pointer step of a swipe, in screen pixels (origin bottom-left, y up).
struct SwipeEventData {
    Host::Vector2 Delta{};  // movement since the previous pointer event
    Host::Vector2 Pos{};    // where the pointer is

    SwipeEventData() = default;
    SwipeEventData(Host::Vector2 delta, Host::Vector2 pos) : Delta(delta), Pos(pos) {}

    // 0 horizontal when |x| beats |y|, else 1 vertical (a tie counts as vertical). The
    // numbers match the swiping puzzles' axes.
    int Axis() const;
    // Horizontal: +1 right, -1 left. Vertical: +1 down, -1 up. 0 when the deciding part is 0.
    int Direction() const;
};

}  // namespace Velmora::UI
