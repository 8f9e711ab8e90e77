/*
 * Turns pointer-down and pointer-up events into a held state, which Update reports as a press on
 * each call while it lasts. The event callbacks hold a weak handle, and do nothing once the
 * adapter has gone.
 */
#include "ui/gestures/CPressable.h"

#include "platform/EventTrigger.h"

namespace Velmora::UI {

CPressable::CPressable(Host::SceneObject& element, IPressableListener* listener) : m_listener(listener) {
    auto& trigger = Host::EventTrigger::FindOrAdd(element);
    std::weak_ptr<CPressable*> self = m_alive;
    trigger.AddListener(Host::PointerEventKind::Up, [self](const Host::PointerEventData&) {
        auto p = self.lock();
        if (!p) return;
        (*p)->m_onDown = false;
        // The held flag is already cleared here, so IsDown is false inside the listener's call.
        if ((*p)->m_listener) (*p)->m_listener->OnReleasePress();
    });
    trigger.AddListener(Host::PointerEventKind::Down, [self](const Host::PointerEventData&) {
        if (auto p = self.lock()) (*p)->m_onDown = true;
    });
}

void CPressable::Update(float) {
    if (m_onDown && m_listener) m_listener->OnPress();
}

}  // namespace Velmora::UI
