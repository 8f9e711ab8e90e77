#pragma once
// What the framework layers may ask of the camera system: the adventure hides the particle
// camera while one of its full-screen views covers the room. The system lives with the game's
// effect services, above the adventure, so it is found through the engine by this interface.

namespace Velmora {

class ICameraManager {
public:
    virtual ~ICameraManager() = default;
    virtual void ShowParticleCamera(bool flag) = 0;
};

}  // namespace Velmora
