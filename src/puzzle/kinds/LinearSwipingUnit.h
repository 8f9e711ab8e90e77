#pragma once
#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// A sliding block for PuzzleSwipeBlocks: it follows the finger along m_axis within
// [m_min, m_max], one whole step per swipe event, and only where its processor lets it go.
class LinearSwipingUnit : public CSwipingUnit {
public:
    void Fields(Host::FieldVisitor& v) override;

    float m_min = 0.0f;
    float m_max = 0.0f;
    SwipeAxis m_axis = SwipeAxis::Horizontal;

    int AxisIndex() const { return m_axisInt; }

protected:
    const char* UnitName() const override { return "LinearSwipingUnit"; }
    void SetupSwipe() override;
    void Swiping(Host::Vector2 deltaFromPos, Host::Vector2 deltaFromLast) override;

private:
    int m_axisInt = 0;
};

}  // namespace Velmora::Puzzle
