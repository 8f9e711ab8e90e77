#pragma once

namespace Velmora::Core {
class VelEngine;
}

namespace Velmora {

// A global service owned by the engine; lives for the whole process.
class ISystem {
public:
    virtual ~ISystem() = default;
    // First phase, right after creation; must not rely on any other system.
    virtual void InitSystem() = 0;
    // Second phase, once every system exists; may look peers up.
    virtual void StartSystem(Core::VelEngine& gameEngine) = 0;
    virtual void UpdateSystem(float dt) = 0;
    // After each engine scene has been loaded, with its build index.
    virtual void OnChangeScene(int index) = 0;
};

}  // namespace Velmora
