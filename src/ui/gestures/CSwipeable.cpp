/*
 * Translates an element's drag events into start, move and end calls on a swipe listener, passing
 * on the pointer's delta and position for the first two. The listener is optional and looked up at
 * each event, so it can be set after construction, as CDraggable does.
 */
#include "ui/gestures/CSwipeable.h"

#include "platform/EventTrigger.h"

namespace Velmora::UI {

CSwipeable::CSwipeable(Host::SceneObject& element) {
    auto& trigger = Host::EventTrigger::FindOrAdd(element);
    // The callbacks capture this weak handle instead of the adapter itself, and skip the event
    // when it no longer locks.
    std::weak_ptr<CSwipeable*> self = m_alive;
    trigger.AddListener(Host::PointerEventKind::BeginDrag, [self](const Host::PointerEventData& e) {
        auto p = self.lock();
        if (!p) return;
        CSwipeable& s = **p;
        // Set before the call, so the listener already sees a swipe in progress.
        s.IsSwiping = true;
        if (s.Listener) s.Listener->OnStartSwipe(SwipeEventData(e.delta, e.position));
    });
    trigger.AddListener(Host::PointerEventKind::Drag, [self](const Host::PointerEventData& e) {
        auto p = self.lock();
        if (p && (*p)->Listener) (*p)->Listener->OnSwiping(SwipeEventData(e.delta, e.position));
    });
    trigger.AddListener(Host::PointerEventKind::EndDrag, [self](const Host::PointerEventData&) {
        auto p = self.lock();
        if (!p) return;
        if ((*p)->Listener) (*p)->Listener->OnEndSwipe();
        // The listener may have dropped this adapter's owner.
        if (auto again = self.lock()) (*again)->IsSwiping = false;
    });
}

}  // namespace Velmora::UI
