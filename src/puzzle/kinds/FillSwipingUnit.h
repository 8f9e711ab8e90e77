#pragma once
#include <vector>

#include "platform/Widgets.h"
#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// A gauge that fills as the finger moves down or left along its axis (0.001 of the gauge per
// unit the gauge is drawn in, a screen pixel at the reference size) and empties the other way. Solved while
// no swipe is going on and the fill is within m_leeway of m_correctFillAmount.
class FillSwipingUnit : public CSwipingUnit, public IPuzzleableSolveCondition {
public:
    bool HasSolved() const override;
    // Sets the gauge to its correct fill.
    void ForceSolve() override;

    float Fill() const { return m_slideImg ? m_slideImg->fillAmount : 0.0f; }

    // How full the gauge is.
    std::vector<float> Kept() const override;
    bool Fits(const std::vector<float>& kept) const override;
    void Show(const std::vector<float>& kept) override;

    void Fields(Host::FieldVisitor& v) override;

    Host::Image* m_slideImg = nullptr;
    float m_correctFillAmount = 1.0f;
    SwipeAxis m_axis = SwipeAxis::Vertical;
    float m_leeway = 0.25f;

protected:
    const char* UnitName() const override { return "FillSwipingUnit"; }
    void SetupSwipe() override;
    void Swiping(Host::Vector2 deltaFromPos, Host::Vector2 deltaFromLast) override;
    void EndSwipe() override { AskProcessor(); }

private:
    int m_axisInt = 1;
};

}  // namespace Velmora::Puzzle
