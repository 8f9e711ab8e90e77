#pragma once
// A press held over frames: OnPress once per owner update while the pointer is down on the
// element, OnReleasePress on every pointer-up that reaches it.
#include <memory>

#include "platform/SceneObject.h"
#include "ui/gestures/GestureListeners.h"

namespace Velmora::UI {

class CPressable {
public:
    CPressable(Host::SceneObject& element, IPressableListener* listener);
    CPressable(const CPressable&) = delete;
    CPressable& operator=(const CPressable&) = delete;

    // The owner calls it once per frame.
    void Update(float dt);
    bool IsDown() const { return m_onDown; }

    bool m_onDown = false;
    IPressableListener* m_listener;

private:
    // The element's entries outlive the adapter; they go quiet once it is gone.
    std::shared_ptr<CPressable*> m_alive = std::make_shared<CPressable*>(this);
};

}  // namespace Velmora::UI
