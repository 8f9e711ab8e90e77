#include "puzzle/kinds/HanoiUnit.h"

#include "puzzle/kinds/HanoiStack.h"
#include "puzzle/kinds/PuzzleHanoi.h"

namespace Velmora::Puzzle {

void HanoiUnit::Setup(PuzzleHanoi& processor) {
    BindProcessor(processor);
    m_hanoi = &processor;
    ListenForSwipes(Object());
    CurStack = nullptr;
    CanDrag = true;
}

void HanoiUnit::RemoveFromStack() {
    if (CurStack) CurStack->RemoveStack(*this);
}

// A disc is picked up only while the puzzle can be played, so a solved or busy tower never
// has a disc left floating where it was dropped.
void HanoiUnit::OnStartSwipe(UI::SwipeEventData) {
    m_dragging = CanDrag && m_hanoi && m_hanoi->CanMove();
    if (m_dragging) Object().SetAsLastSibling();
}

void HanoiUnit::OnSwiping(UI::SwipeEventData swipeMov) {
    if (m_dragging) Rect().SetWorldPosition(swipeMov.Pos);
}

void HanoiUnit::OnEndSwipe() {
    if (!m_dragging) return;
    m_dragging = false;
    // Refused, or play was forbidden during the drag: back to where it lay.
    if (!AskProcessor()) Rect().anchoredPosition = StackedPos;
}

}  // namespace Velmora::Puzzle
