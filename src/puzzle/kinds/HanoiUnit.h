#pragma once
#include "puzzle/PuzzleUnit.h"

namespace Velmora::Puzzle {

class HanoiStack;
class PuzzleHanoi;

// What the towers' processor judges: a disc let go after a drag.
class IHanoiDisc : public IPuzzleableUnit {
public:
    virtual void Setup(PuzzleHanoi& processor) = 0;
};

// One disc of the towers. The top disc of a peg follows the finger while the puzzle can be
// played and is judged where it is let go; any other disc stays where it rests.
class HanoiUnit : public PuzzleUnit<IHanoiDisc> {
public:
    void Setup(PuzzleHanoi& processor) override;
    void UpdateUnit(float) override {}

    void OnStartSwipe(UI::SwipeEventData swipeMov) override;
    void OnSwiping(UI::SwipeEventData swipeMov) override;
    void OnEndSwipe() override;

    // Takes the disc off the peg it lies on, if any.
    void RemoveFromStack();
    bool IsDragging() const { return m_dragging; }

    void Fields(Host::FieldVisitor& v) override { v("m_weight", m_weight); }

    int m_weight = 0;
    bool CanDrag = true;
    HanoiStack* CurStack = nullptr;
    Host::Vector2 StackedPos{};

private:
    PuzzleHanoi* m_hanoi = nullptr;
    bool m_dragging = false;
};

}  // namespace Velmora::Puzzle
