#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"

namespace Velmora {

// One per scene: collects the scene's controllers, initialises and starts them, then
// updates them every frame.
class SceneStarter : public Host::Component, public ISceneStarter {
public:
    Core::VelEngine* Engine() const override { return m_engine; }
    const std::vector<ISceneController*>& Controllers() const override { return m_controllers; }

    void OnStart() override;
    void OnUpdate(float dt) override;
    void Fields(Host::FieldVisitor& v) override;

    std::vector<Host::SceneObject*> m_sceneControllerObjs;

private:
    std::vector<ISceneController*> m_controllers;
    Core::VelEngine* m_engine = nullptr;
};

}  // namespace Velmora
