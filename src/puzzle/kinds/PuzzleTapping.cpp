#include "puzzle/kinds/PuzzleTapping.h"

#include "puzzle/PuzzleSfx.h"

namespace Velmora::Puzzle {

void PuzzleTapping::StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) {
    m_puzzleable = &puzzleable;
    m_tappingUnits = GetComponentsInChildren<ITappingUnit>(true);
    for (ITappingUnit* unit : m_tappingUnits) unit->SetupTappingUnit(*this);
    m_sfxManager = PuzzleSfx::Find(sceneStarter);
}

void PuzzleTapping::UpdateVariant(float dt) {
    for (ITappingUnit* unit : m_tappingUnits) unit->UpdateUnit(dt);
}

bool PuzzleTapping::Process(ITappingUnit&) {
    if (!m_puzzleable || !m_puzzleable->CanPlay()) return false;
    // The sound belongs to the tap, so it starts before the unit changes.
    PuzzleSfx::Play(m_sfxManager, m_tapSound, false);
    return true;
}

}  // namespace Velmora::Puzzle
