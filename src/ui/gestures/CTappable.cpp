/*
 * Finds or adds the element's event trigger and registers tap callbacks for its click event;
 * adding returns the adapter, so calls chain.
 */
#include "ui/gestures/CTappable.h"

namespace Velmora::UI {

CTappable::CTappable(Host::SceneObject& element) : m_eventTrigger(&Host::EventTrigger::FindOrAdd(element)) {}

CTappable& CTappable::AddTapEvent(TapCallback callback) {
    m_eventTrigger->AddListener(Host::PointerEventKind::Click, std::move(callback));
    return *this;
}

}  // namespace Velmora::UI
