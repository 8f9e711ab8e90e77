/*
 * Flips a two-state switch on each accepted tap and plays the tween for its new side. m_current
 * changes at once, while the chainer catches up in UpdateUnit; until it stops playing, further
 * taps are ignored and HasSolved stays false.
 */
#include "puzzle/kinds/TapToggleUnit.h"

namespace Velmora::Puzzle {

TapToggleUnit::TapToggleUnit() = default;
TapToggleUnit::~TapToggleUnit() = default;

void TapToggleUnit::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_selectTweenId", m_selectTweenId);
    v("m_unselectTweenId", m_unselectTweenId);
}

void TapToggleUnit::SetupUnit() {
    // Guarded so that a second setup does not add the same object to the chainer twice.
    if (!m_tweener) {
        m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
        m_tweener->AddTween(&Object(), nullptr, true);
    }
    ListenForTaps();
}

void TapToggleUnit::OnUnitTapped(const Host::PointerEventData&) {
    if ((m_tweener && m_tweener->IsPlaying()) || !AskProcessor()) return;
    m_current = !m_current;
    PlayTweenable();
}

void TapToggleUnit::PlayTweenable() {
    if (m_tweener) m_tweener->PlayTween(m_current ? m_selectTweenId : m_unselectTweenId, false);
}

void TapToggleUnit::UpdateUnit(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

std::vector<std::int32_t> TapToggleUnit::Kept() const {
    return {m_current ? 1 : 0};
}

bool TapToggleUnit::Fits(const std::vector<std::int32_t>& kept) const {
    return kept.size() == 1 && (kept[0] == 0 || kept[0] == 1);
}

void TapToggleUnit::Show(const std::vector<std::int32_t>& kept) {
    // Expects a list that passed Fits, since the entry is read unchecked.
    m_current = kept[0] == 1;
    // A switch starts unflipped; a flipped one takes its flipped look as it comes on screen.
    if (m_current) PlayTweenable();
}

bool TapToggleUnit::IsSettling() const {
    return m_tweener && m_tweener->IsPlaying();
}

bool TapToggleUnit::HasSolved() const {
    // Before SetupUnit there is no chainer, and the position alone decides.
    return m_current == m_target && !(m_tweener && m_tweener->IsPlaying());
}

}  // namespace Velmora::Puzzle
