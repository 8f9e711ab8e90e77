/*
 * Sends the player to another scene on a tap, leaving the decision to a navigator that holds the
 * event, the entity and the puzzle. InitObserver must run before StartVariant, which otherwise has
 * no navigator to give the puzzle to.
 */
#include "tapquest/TQNextSceneNavigator.h"

#include "puzzle/PuzzleSfx.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Tapquest {

TQNextSceneNavigator::TQNextSceneNavigator() = default;
TQNextSceneNavigator::~TQNextSceneNavigator() = default;

void TQNextSceneNavigator::InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) {
    m_sfxManager = Puzzle::PuzzleSfx::Find(sceneStarter);
    m_navigator = std::make_unique<Puzzle::CPuzzleNavigator<NextSceneEv>>(m_event, puzzleEntity);
    m_tapObject = std::make_unique<UI::CTappable>(Object());
    m_tapObject->AddTapEvent([this](const Host::PointerEventData&) { OnTap(); });
}

void TQNextSceneNavigator::StartVariant(ISceneStarter&, Puzzle::IPuzzleableCore& puzzleable) {
    if (m_navigator) m_navigator->SetPuzzleable(&puzzleable);
}

bool TQNextSceneNavigator::OnTap() {
    // A refused tap returns here, so the sound plays only when navigation succeeds.
    if (!m_navigator || !m_navigator->Navigate()) return false;
    Puzzle::PuzzleSfx::Play(m_sfxManager, m_navigateSound, false);
    return true;
}

}  // namespace Velmora::Tapquest
