/*
 * Defines how a game's parts are driven: a sub-controller is started with the scene starter and
 * the game controller, through which it can look up its siblings by type, and is then given the
 * time step on updates.
 */
#pragma once
#include <vector>

namespace Velmora {
class ISceneStarter;
}

namespace Velmora::Tapquest {

class ITQSubGameController;

class ITQGameController {
public:
    virtual ~ITQGameController() = default;
    virtual const std::vector<ITQSubGameController*>& SubControllers() const = 0;

    // The first sub-controller that is a T, or null.
    template <class T>
    T* GetSubController() const {
        for (ITQSubGameController* c : SubControllers())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
};

class ITQSubGameController {
public:
    virtual ~ITQSubGameController() = default;
    virtual void StartSubGameController(ISceneStarter& sceneStarter, ITQGameController& gameController) = 0;
    virtual void UpdateSubGameController(float dt) = 0;
};

}  // namespace Velmora::Tapquest
