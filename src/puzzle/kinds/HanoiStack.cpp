/*
 * Keeps each peg's pile together with the discs' own CurStack and CanDrag, which must agree with
 * it. AddStack carries out a whole move, including removal from the old peg, and refuses before
 * changing anything. Setup must run first, since positions build on m_firstStackPos; the discs are
 * not owned.
 */
#include "puzzle/kinds/HanoiStack.h"

#include <algorithm>

#include "puzzle/kinds/HanoiUnit.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

void HanoiStack::Setup() {
    const Host::Vector2 at = Rect().anchoredPosition;
    // At y 0 with height 200 and a lift of 75, the lowest disc sits at -25.
    m_firstStackPos = Host::Vector2{at.x, at.y - LayoutRectExtensions::Height(Rect()) * 0.5f} + m_offset;
}

float HanoiStack::Distance(const Host::LayoutRect& rect) const {
    return Host::Vector2::Distance(rect.anchoredPosition, Rect().anchoredPosition);
}

bool HanoiStack::Contains(const HanoiUnit& unit) const {
    return std::find(m_stack.begin(), m_stack.end(), &unit) != m_stack.end();
}

bool HanoiStack::AddStack(HanoiUnit& unit) {
    if (Contains(unit)) return false;
    if (!m_stack.empty() && m_stack.back()->m_weight < unit.m_weight) return false;
    // Also frees the disc beneath on the old peg.
    unit.RemoveFromStack();
    for (HanoiUnit* disc : m_stack) disc->CanDrag = false;
    // Must precede push_back, or the disc's own height would be added.
    SetPos(unit);
    unit.StackedPos = unit.Rect().anchoredPosition;
    m_stack.push_back(&unit);
    unit.CurStack = this;
    unit.CanDrag = true;
    return true;
}

void HanoiStack::RemoveStack(HanoiUnit& unit) {
    // A moved disc is always the top one.
    if (m_stack.empty() || m_stack.back() != &unit) return;
    m_stack.pop_back();
    unit.CurStack = nullptr;
    if (!m_stack.empty()) m_stack.back()->CanDrag = true;
}

void HanoiStack::SetPos(HanoiUnit& unit) const {
    float y = m_firstStackPos.y;
    for (const HanoiUnit* disc : m_stack) y += LayoutRectExtensions::Height(disc->Rect());
    unit.Rect().anchoredPosition = {m_firstStackPos.x, y};
}

void HanoiStack::Clear() {
    // CanDrag and positions stay as they were until AddStack sets them again.
    for (HanoiUnit* disc : m_stack) disc->CurStack = nullptr;
    m_stack.clear();
}

}  // namespace Velmora::Puzzle
