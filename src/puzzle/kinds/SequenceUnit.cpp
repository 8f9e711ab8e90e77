/*
 * Passes a tap to the sequence processor and answers an accepted one with the unit's tweens, which
 * UpdateUnit must keep advancing for IsPlaying to end.
 */
#include "puzzle/kinds/SequenceUnit.h"

namespace Velmora::Puzzle {

SequenceUnit::SequenceUnit() = default;
SequenceUnit::~SequenceUnit() = default;

void SequenceUnit::SetupSequenceUnit(IPuzzleableProcessor<ISequenceUnit>& processor, int idx) {
    BindProcessor(processor);
    m_sequenceIndex = idx;
    ListenForTaps();
    // Created once, so a repeated setup does not add the object's tweens twice.
    if (!m_tweener) {
        m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
        m_tweener->AddTween(&Object(), nullptr, true);
    }
}

bool SequenceUnit::IsPlaying() const {
    return m_tweener && m_tweener->IsPlaying();
}

void SequenceUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (IsPlaying() || !AskProcessor()) return;
    if (m_tweener) m_tweener->PlayTween(m_tapTweenId, false);
}

void SequenceUnit::UpdateUnit(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

}  // namespace Velmora::Puzzle
