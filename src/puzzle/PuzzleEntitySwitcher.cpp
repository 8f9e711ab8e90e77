/*
 * Turns a tap into a switch event sent through the entity. InitObserver builds the navigator and
 * the tap handler; StartVariant then adds the puzzleable that guards the way, and without one only
 * a busy entity blocks the tap.
 */
#include "puzzle/PuzzleEntitySwitcher.h"

namespace Velmora::Puzzle {

PuzzleEntitySwitcher::PuzzleEntitySwitcher() = default;
PuzzleEntitySwitcher::~PuzzleEntitySwitcher() = default;

void PuzzleEntitySwitcher::InitObserver(IPuzzleEntity& puzzleEntity, ISceneStarter&) {
    m_navigator.emplace(m_event, puzzleEntity);
    // A repeated InitObserver replaces the navigator but keeps one tap handler.
    if (!m_tapObject) {
        m_tapObject = std::make_unique<UI::CTappable>(Object());
        m_tapObject->AddTapEvent([this](const Host::PointerEventData& data) { OnTap(data); });
    }
}

void PuzzleEntitySwitcher::StartVariant(ISceneStarter&, IPuzzleableCore& puzzleable) {
    // Entity listeners are initialised before any puzzleable, so the navigator exists here.
    if (m_navigator) m_navigator->SetPuzzleable(&puzzleable);
}

void PuzzleEntitySwitcher::OnTap(const Host::PointerEventData&) {
    if (m_navigator) m_navigator->Navigate();
}

}  // namespace Velmora::Puzzle
