#pragma once
// A swipe on the element: begin-drag, each drag step and end-drag, with the pointer's delta
// and position. When a swipe starts (the drag threshold) is the event system's rule.
#include <memory>

#include "platform/SceneObject.h"
#include "ui/gestures/GestureListeners.h"

namespace Velmora::UI {

class CSwipeable {
public:
    explicit CSwipeable(Host::SceneObject& element);
    CSwipeable(const CSwipeable&) = delete;
    CSwipeable& operator=(const CSwipeable&) = delete;

    ISwipeListener* Listener = nullptr;
    bool IsSwiping = false;

private:
    std::shared_ptr<CSwipeable*> m_alive = std::make_shared<CSwipeable*>(this);
};

}  // namespace Velmora::UI
