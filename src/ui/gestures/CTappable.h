#pragma once
// Turns the element's pointer clicks into tap callbacks. Whether a press counts as a click is
// the event system's rule; the adapter adds none of its own.
#include <functional>

#include "platform/EventTrigger.h"

namespace Velmora::UI {

class CTappable {
public:
    using TapCallback = std::function<void(const Host::PointerEventData&)>;

    explicit CTappable(Host::SceneObject& element);

    // Every callback added fires on each click, in the order added.
    CTappable& AddTapEvent(TapCallback callback);

    Host::EventTrigger* m_eventTrigger;
};

}  // namespace Velmora::UI
