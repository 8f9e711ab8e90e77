#pragma once
#include "platform/EventTrigger.h"

namespace Velmora::EventTriggerExt {

// Appends a new entry (kind, a callback list holding `callback`) to the element's event list;
// existing entries are never reused or replaced, so callbacks fire in the order added.
inline void AddEventTriggerListener(Host::EventTrigger& trigger, Host::PointerEventKind kind,
                                    Host::EventTrigger::Callback callback) {
    trigger.AddListener(kind, std::move(callback));
}

}  // namespace Velmora::EventTriggerExt
