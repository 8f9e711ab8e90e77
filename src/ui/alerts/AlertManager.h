#pragma once
// The engine system that owns the alert window, so one window serves every scene.
#include "core/ISystem.h"
#include "platform/SceneObject.h"
#include "ui/alerts/AlertWindow.h"

namespace Velmora {

class AlertManager final : public Host::Component, public ISystem {
public:
    void InitSystem() override {}
    void StartSystem(Core::VelEngine& gameEngine) override;
    void UpdateSystem(float) override {}
    void OnChangeScene(int) override {}

    AlertWindow* Window() const { return m_alertWindow; }

    void Fields(Host::FieldVisitor& v) override;

    AlertWindow* m_alertWindow = nullptr;

private:
    Core::VelEngine* m_gameEngine = nullptr;
};

}  // namespace Velmora
