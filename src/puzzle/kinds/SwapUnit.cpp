/*
 * Lets a piece trade its place data with another piece and judges it by the index it holds. Setup
 * records the starting place; taps are passed to the processor, and SetSwapData moves the piece at
 * once. The tweens only show selection, and ForceSolve reaches the solved arrangement by
 * exchanging places, so no two pieces end up with the same one.
 */
#include "puzzle/kinds/SwapUnit.h"

#include <algorithm>

#include "puzzle/kinds/PuzzleSwapping.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

SwapUnit::SwapUnit() = default;
SwapUnit::~SwapUnit() = default;

void SwapUnit::SetupSwapUnit(PuzzleSwapping& processor, int index) {
    BindProcessor(processor);
    m_swapping = &processor;
    m_swapData = CommonSwapData(index, Rect().anchoredPosition, LayoutRectExtensions::Rotation(Rect()));
    if (!m_tweener) {
        m_tweener = std::make_unique<Tween::CTweenChainer>(Tween::TweenerType::Simultaneous);
        m_tweener->AddTween(&Object(), nullptr, true);
    }
    ListenForTaps();
}

void SwapUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (m_tweener && m_tweener->IsPlaying()) return;
    AskProcessor();
}

void SwapUnit::SetSwapData(const CommonSwapData& data) {
    m_swapData = data;
    Rect().anchoredPosition = data.m_pos;
    // The rotation is kept in m_swapData even when it is not applied, so it passes on with the
    // place at the next swap.
    if (!m_rotationRemain) LayoutRectExtensions::SetRotation(Rect(), data.m_rotation);
}

void SwapUnit::SetIsSelected(bool selected) {
    m_isSelected = selected;
    if (m_tweener) m_tweener->PlayTween(selected ? SelectedTweenId : UnselectedTweenId, false);
}

bool SwapUnit::HasSolved() const {
    return std::find(m_correctOrders.begin(), m_correctOrders.end(), m_swapData.m_index) !=
           m_correctOrders.end();
}

void SwapUnit::ForceSolve() {
    if (m_correctOrders.empty() || HasSolved() || !m_swapping) return;
    // Exchange places with the piece that holds a correct place of this one, preferring a
    // holder that is not in place itself, so identical pieces do not push each other out.
    SwapUnit* chosen = nullptr;
    for (int place : m_correctOrders)
        for (SwapUnit* other : m_swapping->Units()) {
            if (!other || other == this || other->m_swapData.m_index != place) continue;
            // With correct places 2 and 3, where the holder of 2 is in place and the holder of 3
            // is not, the holder of 3 is chosen.
            if (!chosen || (chosen->HasSolved() && !other->HasSolved())) chosen = other;
        }
    if (!chosen) return;
    // A copy is needed because the next call overwrites m_swapData.
    const CommonSwapData mine = m_swapData;
    SetSwapData(chosen->m_swapData);
    chosen->SetSwapData(mine);
}

void SwapUnit::UpdateUnit(float dt) {
    if (m_tweener) m_tweener->Update(dt);
}

}  // namespace Velmora::Puzzle
