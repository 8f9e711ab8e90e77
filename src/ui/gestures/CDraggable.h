#pragma once
// Moves a UI rectangle with the finger, optionally along one axis. The rectangle's anchored
// position is set to the pointer's place relative to the centre of the UI root, so a
// draggable is anchored at the centre of a parent that covers the whole root.
#include "platform/LayoutRect.h"
#include "ui/gestures/CSwipeable.h"
#include "ui/gestures/DragAxis.h"

namespace Velmora::UI {

class CDraggable : public ISwipeListener {
public:
    CDraggable(Host::LayoutRect& target, DragAxis dragAxis, IDraggableListener* listener);
    CDraggable(const CDraggable&) = delete;
    CDraggable& operator=(const CDraggable&) = delete;

    bool IsDragging() const { return m_swipeable.IsSwiping; }
    // Screen position -> anchored position along the drag axis; nothing when not draggable.
    void SetDrag(Host::Vector2 screenPosition);

    void OnStartSwipe(SwipeEventData data) override;
    void OnSwiping(SwipeEventData data) override;
    void OnEndSwipe() override;

    bool IsDraggable = true;
    Host::LayoutRect* m_layoutRect;
    Host::LayoutRect* m_canvasRt;  // the UI root's rectangle; null without a canvas scaler
    DragAxis m_dragAxis;
    IDraggableListener* m_listener;
    CSwipeable m_swipeable;
};

}  // namespace Velmora::UI
