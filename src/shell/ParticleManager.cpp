/*
 * Indexes the particle units below this object by id, then plays and stops them through that
 * index. InitSystem has to run first, because every later call reads what it builds. An id that is
 * not in the index is ignored without a message.
 */
#include "shell/ParticleManager.h"

#include "platform/Log.h"
#include "shell/ParticleUnit.h"

namespace Velmora {

void ParticleManager::InitSystem() {
    m_particles = GetComponentsInChildren<ParticleUnit>(true);
    m_particleDict.clear();
    for (ParticleUnit* unit : m_particles) {
        unit->Setup();
        // A unit with a repeated id stays in m_particles, so StopAll still reaches it although no
        // lookup by id does.
        if (!m_particleDict.emplace(unit->Id, unit).second)
            Host::Log::ContentError("particle id '" + unit->Id + "' is used twice (" + unit->Object().Path() +
                                    "); the first is kept");
    }
}

ParticleUnit* ParticleManager::GetParticleUnit(const std::string& id) const {
    auto it = m_particleDict.find(id);
    return it == m_particleDict.end() ? nullptr : it->second;
}

void ParticleManager::PlayParticles(const std::vector<std::string>& ids) {
    for (const auto& id : ids) PlayParticle(id);
}

void ParticleManager::PlayParticle(const std::string& id) {
    if (ParticleUnit* unit = GetParticleUnit(id); unit && !unit->IsPlaying()) unit->PlayParticle();
}

void ParticleManager::StopParticle(const std::string& id) {
    if (ParticleUnit* unit = GetParticleUnit(id)) unit->StopParticle();
}

bool ParticleManager::IsPlaying(const std::string& id) const {
    const ParticleUnit* unit = GetParticleUnit(id);
    return unit && unit->IsPlaying();
}

void ParticleManager::StopAll(bool shouldSavePrevious) {
    for (ParticleUnit* unit : m_particles) {
        // Asked before the stop below, which deactivates the unit. Units are appended, so those
        // saved by an earlier call wait here too until PlayPreviousActive.
        if (shouldSavePrevious && unit->IsPlaying()) m_previousActiveParticles.push_back(unit);
        unit->StopParticle();
    }
}

void ParticleManager::PlayPreviousActive() {
    for (ParticleUnit* unit : m_previousActiveParticles) unit->PlayParticle();
    m_previousActiveParticles.clear();
}

}  // namespace Velmora
