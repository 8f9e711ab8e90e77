/*
 * Plays one list of sounds at each of three moments: a try at the unsolved puzzle, the start of
 * solving and its end. Setup finds the manager that all three share.
 */
#include "puzzle/observers/PuzzleableSounds.h"

#include "puzzle/PuzzleSfx.h"

namespace Velmora::Puzzle {

void PuzzleableSounds::SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity&) {
    m_sfxManager = PuzzleSfx::Find(sceneStarter);
}

void PuzzleableSounds::PlayUnique(const std::vector<SfxData>& sounds) {
    // The whole list is requested in one call; no sound waits for the one before it.
    for (const SfxData& sfx : sounds) PuzzleSfx::Play(m_sfxManager, sfx, true);
}

void PuzzleableSounds::OnPuzzleableUnsolved() {
    PlayUnique(m_onUnsolved);
}
void PuzzleableSounds::OnPuzzleableStartSolved() {
    PlayUnique(m_onStartSolve);
}
void PuzzleableSounds::OnPuzzleableDoneSolving() {
    PlayUnique(m_onDoneSolve);
}

void PuzzleableSounds::Fields(Host::FieldVisitor& v) {
    v("m_onUnsolved", m_onUnsolved);
    v("m_onStartSolve", m_onStartSolve);
    v("m_onDoneSolve", m_onDoneSolve);
}

}  // namespace Velmora::Puzzle
