#pragma once
// What the framework layers may ask of the particle system. The system itself lives with the
// game's effect services, above the puzzles and the adventure; they find it through the engine
// (`GetSystem<IParticleManager>()`) by this interface, so they never link the layer above them.
#include <string>
#include <vector>

namespace Velmora {

class IParticleManager {
public:
    virtual ~IParticleManager() = default;
    // An effect that is already playing is left as it is; an unknown id does nothing.
    virtual void PlayParticle(const std::string& id) = 0;
    virtual void PlayParticles(const std::vector<std::string>& ids) = 0;
    virtual void StopParticle(const std::string& id) = 0;
    // False for an unknown id.
    virtual bool IsPlaying(const std::string& id) const = 0;
    virtual void StopAll(bool shouldSavePrevious) = 0;
    virtual void PlayPreviousActive() = 0;
};

}  // namespace Velmora
