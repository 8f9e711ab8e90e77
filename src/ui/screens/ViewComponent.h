#pragma once
#include "platform/SceneObject.h"
#include "ui/screens/IView.h"

namespace Velmora::UI {

// A scene component that a screen manager sets up: a screen or a navigator.
class ViewComponent : public Host::Component {
public:
    virtual void Setup(IViewManager* viewManager) = 0;
};

}  // namespace Velmora::UI
