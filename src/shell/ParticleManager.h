/*
 * Declares the system that finds particle units by id and plays or stops them. The list and the
 * map are filled together in InitSystem and point at the same units. StopAll can set playing units
 * aside for PlayPreviousActive.
 */
#pragma once
// Plays and stops named particle effects; every scene change stops them all.
#include <map>
#include <string>
#include <vector>

#include "core/IParticleManager.h"
#include "core/ISystem.h"
#include "platform/SceneObject.h"

namespace Velmora {

class ParticleUnit;

class ParticleManager : public Host::Component, public ISystem, public IParticleManager {
public:
    void InitSystem() override;
    void StartSystem(Core::VelEngine&) override {}
    void UpdateSystem(float) override {}
    // Passing false means a scene change adds nothing to the units waiting to be resumed.
    void OnChangeScene(int) override { StopAll(false); }

    ParticleUnit* GetParticleUnit(const std::string& id) const;
    void PlayParticles(const std::vector<std::string>& ids) override;
    void PlayParticle(const std::string& id) override;
    void StopParticle(const std::string& id) override;
    bool IsPlaying(const std::string& id) const override;
    void StopAll(bool shouldSavePrevious) override;
    void PlayPreviousActive() override;

    const std::vector<ParticleUnit*>& Units() const { return m_particles; }

private:
    // Holds every unit found, also one whose repeated id kept it out of the map.
    std::vector<ParticleUnit*> m_particles;
    std::map<std::string, ParticleUnit*> m_particleDict;
    std::vector<ParticleUnit*> m_previousActiveParticles;
};

}  // namespace Velmora
