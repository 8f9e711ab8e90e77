#pragma once
// Switches the particle cameras, so effects hide while a full-screen view covers the scene.
#include <vector>

#include "core/ICameraManager.h"
#include "core/ISystem.h"
#include "platform/SceneObject.h"

namespace Velmora {

class CameraManager : public Host::Component, public ISystem, public ICameraManager {
public:
    void InitSystem() override {}
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    void ShowParticleCamera(bool flag) override {
        for (Host::SceneObject* o : m_particleCameraObjs)
            if (o) o->SetActive(flag);
    }
    void Fields(Host::FieldVisitor& v) override { v("m_particleCameraObjs", m_particleCameraObjs); }

    std::vector<Host::SceneObject*> m_particleCameraObjs;
};

}  // namespace Velmora
