#pragma once
#include "platform/SceneObject.h"

namespace Host {
class Canvas;
}

namespace Velmora {

// Makes the scene's main camera the rendering camera of a canvas.
class CanvasCameraSetter : public Host::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void Fields(Host::FieldVisitor& v) override;

    Host::Canvas* m_canvas = nullptr;

private:
    bool Apply();
};

}  // namespace Velmora
