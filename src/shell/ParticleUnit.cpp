#include "shell/ParticleUnit.h"

namespace Velmora {

void ParticleUnit::Setup() {
    m_particleSystems = GetComponentsInChildren<Host::ParticleEmitter>(true);
}

void ParticleUnit::SetPosition(Host::Vector3 pos) {
    Rect().SetWorldPosition(pos.XY());
}

void ParticleUnit::PlayParticle() {
    for (Host::ParticleEmitter* e : m_particleSystems) e->emissionEnabled = true;
    Object().SetActive(true);
    // Emitters that do not start on activation are started here.
    for (Host::ParticleEmitter* e : m_particleSystems)
        if (!e->IsPlaying() && e->IsActive()) e->Play();
}

void ParticleUnit::StopParticle() {
    // Emission stays on for the next play; deactivating ends the particles at once.
    for (Host::ParticleEmitter* e : m_particleSystems) e->emissionEnabled = true;
    Object().SetActive(false);
}

bool ParticleUnit::IsPlaying() const {
    for (const Host::ParticleEmitter* e : m_particleSystems)
        if (e->IsPlaying()) return true;
    return false;
}

void ParticleUnit::OnUpdate(float) {
    for (const Host::ParticleEmitter* e : m_particleSystems)
        if (e->IsAlive()) return;
    Object().SetActive(false);
}

void ParticleUnit::Fields(Host::FieldVisitor& v) {
    v("Id", Id);
}

}  // namespace Velmora
