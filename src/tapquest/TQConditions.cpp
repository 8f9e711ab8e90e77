/*
 * Plays particles and sounds as puzzle entities start, show or hide. Both components remember
 * their own entity's id in InitObserver, subscribe to that entity, and reduce each message to a
 * flag that plays or stops the effect.
 */
#include "tapquest/TQConditions.h"

#include <algorithm>

#include "audio/SfxManager.h"
#include "core/IParticleManager.h"
#include "core/VelEngine.h"
#include "puzzle/PuzzleSfx.h"

namespace Velmora::Tapquest {

void PuzzleEntityParticle::InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) {
    m_puzEntId = puzzleEntity.PuzEntityData().m_id;
    puzzleEntity.AddPuzzleEntityObserver(this);
    Core::VelEngine* engine = sceneStarter.Engine();
    m_particleManager = engine ? engine->GetSystem<IParticleManager>() : nullptr;
}

void PuzzleEntityParticle::ReceiveMessage(Puzzle::StartPuzzleEntityEv ev) {
    // The start of another entity passes false, which stops the particles if m_stopOnSwitch is
    // set.
    Show(ev.m_id == m_puzEntId);
}

void PuzzleEntityParticle::ReceiveMessage(Puzzle::WillShowPuzzleEntityEv ev) {
    // Messages about other entities are ignored here, so only this entity's own showing or hiding
    // counts.
    if (ev.m_puzzleId == m_puzEntId) Show(ev.m_isShow);
}

void PuzzleEntityParticle::Show(bool flag) {
    if (!m_particleManager) return;
    if (flag)
        m_particleManager->PlayParticles(m_particleIds);
    else if (m_stopOnSwitch)
        m_particleManager->StopAll(false);
}

void PuzzleEntitySound::InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) {
    m_puzEntId = puzzleEntity.PuzEntityData().m_id;
    puzzleEntity.AddPuzzleEntityObserver(this);
    m_sfxManager = Puzzle::PuzzleSfx::Find(sceneStarter);
}

void PuzzleEntitySound::ReceiveMessage(Puzzle::StartPuzzleEntityEv ev) {
    Play(ev.m_id == m_puzEntId);
}

void PuzzleEntitySound::ReceiveMessage(NextSceneEv ev) {
    // A next scene found in the list plays the sound; one that is not listed stops it.
    Play(std::find(m_unstoppableSceneIds.begin(), m_unstoppableSceneIds.end(), ev.m_sceneId) !=
         m_unstoppableSceneIds.end());
}

void PuzzleEntitySound::Play(bool flag) {
    // An empty sound name turns the component off for both playing and stopping.
    if (!m_sfxManager || m_onEnterSound.m_sfxName.empty()) return;
    if (flag)
        m_sfxManager->PlaySound(m_onEnterSound, true);
    else
        m_sfxManager->StopAudioByName(m_onEnterSound.m_sfxName, false, 1.0f);
}

}  // namespace Velmora::Tapquest
