#pragma once
// Widens or keeps a particle camera's field of view so effects designed for a 1.6:1 screen
// still fit a wider one.
#include "platform/SceneObject.h"
#include "platform/Widgets.h"

namespace Velmora {

class ParticleCameraScaler : public Host::Component {
public:
    void OnStart() override;
    void OnUpdate(float dt) override;
    // Adapts to a screen of this size; a size without area is skipped.
    void Adapt(int width, int height);
    void Fields(Host::FieldVisitor& v) override;

    Host::Camera* m_camera = nullptr;
    float m_defaultAspect = 1.6f;

private:
    float m_fov = 0.0f;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace Velmora
