#pragma once
// One named particle effect: an object holding one or more emitters.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/ParticleEmitter.h"
#include "platform/SceneObject.h"

namespace Velmora {

class ParticleUnit : public Host::Component {
public:
    void Setup();
    void SetPosition(Host::Vector3 pos);
    void PlayParticle();
    void StopParticle();
    bool IsPlaying() const;

    // A one-shot effect switches itself off after its last particle.
    void OnUpdate(float dt) override;
    void Fields(Host::FieldVisitor& v) override;

    const std::vector<Host::ParticleEmitter*>& Emitters() const { return m_particleSystems; }

    std::string Id;

private:
    std::vector<Host::ParticleEmitter*> m_particleSystems;
};

}  // namespace Velmora
