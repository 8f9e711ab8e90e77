#pragma once
#include <vector>

namespace Velmora::Core {
class VelEngine;
}

namespace Velmora {

class ISceneStarter;

// A per-scene top-level coordinator, driven by the scene's starter.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual void InitSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void StartSceneController(ISceneStarter& sceneStarter) = 0;
    virtual void UpdateSceneController(float dt) = 0;
};

class ISceneStarter {
public:
    virtual ~ISceneStarter() = default;
    virtual Core::VelEngine* Engine() const = 0;
    // The scene's controllers in insertion order.
    virtual const std::vector<ISceneController*>& Controllers() const = 0;

    // The first controller of this scene that is a T, or null.
    template <class T>
    T* GetController() const {
        for (ISceneController* c : Controllers())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
};

}  // namespace Velmora
