/*
 * Turns swipe events on a UI element into movement of its rectangle and into drag calls for a
 * listener. The constructor looks up the UI root and subscribes to the element's CSwipeable; each
 * swipe step then passes through SetDrag, which converts the pointer's position. IsDraggable is
 * read anew at every event.
 */
#include "ui/gestures/CDraggable.h"

#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Widgets.h"

namespace Velmora::UI {
namespace {
// The topmost object counts as the UI root only if it carries a canvas scaler; otherwise the
// result is null and SetDrag does nothing.
Host::LayoutRect* UiRootRect(Host::LayoutRect& target) {
    Host::SceneObject* root = target.Owner()->Root();
    auto* scaler = root->GetComponent<Host::CanvasScaler>();
    return scaler ? &root->Rect() : nullptr;
}
}  // namespace

CDraggable::CDraggable(Host::LayoutRect& target, DragAxis dragAxis, IDraggableListener* listener)
    : m_layoutRect(&target),
      m_canvasRt(UiRootRect(target)),
      m_dragAxis(dragAxis),
      m_listener(listener),
      m_swipeable(*target.Owner()) {
    m_swipeable.Listener = this;
    if (!m_canvasRt)
        Host::Log::Error("draggable " + target.Owner()->Path() +
                         " has no canvas scaler at the root of its hierarchy");
}

void CDraggable::SetDrag(Host::Vector2 screenPosition) {
    if (!IsDraggable || !m_canvasRt) return;
    const Host::Vector2 v = Host::EventSystem::ScreenToViewport(screenPosition);
    const Host::Vector2 size = m_canvasRt->Size();
    // Shifts the origin from the corner to the centre: on a root of 1000 by 500, viewport (0.75,
    // 0.5) becomes (250, 0).
    const Host::Vector2 p{v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
    switch (m_dragAxis) {
        case DragAxis::Both:
            m_layoutRect->anchoredPosition = p;
            break;
        case DragAxis::Horizontal:
            // Only one coordinate is written, so the other keeps its place.
            m_layoutRect->anchoredPosition.x = p.x;
            break;
        case DragAxis::Vertical:
            m_layoutRect->anchoredPosition.y = p.y;
            break;
        default:
            break;  // not an axis: the rectangle stays
    }
}

void CDraggable::OnStartSwipe(SwipeEventData) {
    if (IsDraggable && m_listener) m_listener->OnBeginDrag();
}

void CDraggable::OnSwiping(SwipeEventData data) {
    if (!IsDraggable) return;
    // Moves first, so the listener finds the rectangle at its new position.
    SetDrag(data.Pos);
    if (m_listener) m_listener->OnDragging();
}

void CDraggable::OnEndSwipe() {
    if (IsDraggable && m_listener) m_listener->OnEndDrag();
}

}  // namespace Velmora::UI
