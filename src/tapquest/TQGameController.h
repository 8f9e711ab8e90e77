#pragma once
#include <vector>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "tapquest/ITQGameController.h"

namespace Host {
class World;
}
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

    // A puzzle is playing its solved sequence, or the scene is changing: its result is not
    // in the records yet.
    bool IsSolving() const;
    // Saves every adventure file now, or, while a puzzle is solving, as soon as it is done
    // (going to the background: the game keeps running).
    void SaveWhenSettled();
    // The game is about to end: nobody is watching, so a running solve is played to its end
    // in a few quick frames before everything is written.
    static void SaveBeforeExit(Host::World& world);

private:
    std::vector<ITQSubGameController*> m_subControllers;
    GamePersisters* m_persisters = nullptr;
    Core::VelEngine* m_engine = nullptr;
    bool m_pendingSave = false;
};

// An adventure sub-controller, found from a component of the scene (a condition, a view).
template <class T>
T* FindSubController(ISceneStarter& sceneStarter) {
    auto* game = sceneStarter.GetController<TQGameController>();
    return game ? game->GetSubController<T>() : nullptr;
}

}  // namespace Velmora::Tapquest
