#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "tapquest/ITQGameController.h"

namespace Velmora {
class GamePersisters;
}

namespace Velmora::Tapquest {

// The scene controller of "Gameplay": starts and updates the adventure's sub-controllers,
// lets them find each other, and leads back to the main menu.
class TQGameController final : public Host::Component, public ISceneController, public ITQGameController {
public:
    void InitSceneController(ISceneStarter& sceneStarter) override;
    void StartSceneController(ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;
    const std::vector<ITQSubGameController*>& SubControllers() const override { return m_subControllers; }

    // Bound to a button: stops every effect, saves everything and goes to the menu.
    void ToMainMenu();

    GamePersisters* Persisters() const { return m_persisters; }

private:
    std::vector<ITQSubGameController*> m_subControllers;
    GamePersisters* m_persisters = nullptr;
    Core::VelEngine* m_engine = nullptr;
};

// An adventure sub-controller, found from a component of the scene (a condition, a view).
template <class T>
T* FindSubController(ISceneStarter& sceneStarter) {
    auto* game = sceneStarter.GetController<TQGameController>();
    return game ? game->GetSubController<T>() : nullptr;
}

}  // namespace Velmora::Tapquest
