/*
 * Starts the solve effect when solving begins, then answers each poll with whether it has ended,
 * using the particle manager found in setup.
 */
#include "puzzle/observers/PuzzleableParticles.h"

#include "core/IParticleManager.h"
#include "core/VelEngine.h"

namespace Velmora::Puzzle {

void PuzzleableParticles::SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity&) {
    Core::VelEngine* engine = sceneStarter.Engine();
    m_particleManager = engine ? engine->GetSystem<IParticleManager>() : nullptr;
}

void PuzzleableParticles::OnPuzzleableStartSolved() {
    if (m_particleManager && !m_solveParticleId.empty()) m_particleManager->PlayParticle(m_solveParticleId);
}

// True means nothing is left to wait for; false holds the solving pause while the effect plays.
bool PuzzleableParticles::OnPuzzleableSolving() {
    // Without a particle system there is no effect to wait for.
    return !m_particleManager || !m_particleManager->IsPlaying(m_solveParticleId);
}

}  // namespace Velmora::Puzzle
