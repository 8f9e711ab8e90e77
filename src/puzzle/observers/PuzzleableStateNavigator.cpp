#include "puzzle/observers/PuzzleableStateNavigator.h"

#include "puzzle/IPuzzleEntity.h"

namespace Velmora::Puzzle {

void PuzzleableStateNavigator::SetupStateObserver(ISceneStarter&, IPuzzleEntity& puzzleEntity) {
    m_puzzleEntity = &puzzleEntity;
}

void PuzzleableStateNavigator::Send(const SwitchPuzzleEntityEv& ev) {
    if (m_puzzleEntity && !ev.m_id.empty()) m_puzzleEntity->BroadcastPuzzleEntityEvent(ev);
}

void PuzzleableStateNavigator::OnPuzzleableUnsolved() {
    Send(m_onUnsolveToPuzEnt);
}

// The puzzleable is no longer busy by now, so the container takes the switch unless something
// else in the entity still is.
void PuzzleableStateNavigator::OnPuzzleableDoneSolving() {
    Send(m_onSolveToPuzEnt);
}

}  // namespace Velmora::Puzzle
