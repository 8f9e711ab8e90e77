/*
 * Turns raw swipe events into calls on the hooks that a concrete unit overrides. Setup binds the
 * processor, attaches the gesture to the target and then runs the unit's own set-up; a unit
 * without a target stops after the error, and its handlers do nothing.
 */
#include "puzzle/kinds/CSwipingUnit.h"

#include "platform/Log.h"

namespace Velmora::Puzzle {

void CSwipingUnit::Setup(IPuzzleableProcessor<ISwipingUnit>& processor) {
    BindProcessor(processor);
    if (!m_target) {
        ContentError("has no m_target to swipe");
        return;
    }
    // Taken before SetupSwipe, so a unit's own set-up can already read or replace it.
    m_nextSwipePos = m_target->Rect().anchoredPosition;
    ListenForSwipes(*m_target);
    SetupSwipe();
}

void CSwipingUnit::ContentError(const std::string& what) const {
    Host::Log::Error(std::string(UnitName()) + " " + Object().Path() + " " + what);
}

Host::Vector2 CSwipingUnit::FingerFromTarget(Host::Vector2 screenPos) const {
    const Host::LayoutRect& target = m_target->Rect();
    const Host::LayoutRect* parent = target.ParentRect();
    const Host::Vector2 local = parent ? parent->WorldToLocal(screenPos) : screenPos;
    // Both points are in the parent's space, so the target's own rotation does not turn the
    // result: a finger at (30, 10) and a target at (10, 10) give (20, 0).
    return local - target.LocalPosition();
}

void CSwipingUnit::OnStartSwipe(UI::SwipeEventData swipeMov) {
    if (!m_target) return;
    m_isSwiping = true;
    StartSwipe(FingerFromTarget(swipeMov.Pos));
}

void CSwipingUnit::OnSwiping(UI::SwipeEventData swipeMov) {
    if (!m_target) return;
    Swiping(FingerFromTarget(swipeMov.Pos), swipeMov.Delta);
}

void CSwipingUnit::OnEndSwipe() {
    if (!m_target) return;
    // Cleared before the hook, so EndSwipe already sees IsSwiping as false.
    m_isSwiping = false;
    EndSwipe();
}

}  // namespace Velmora::Puzzle
