#pragma once
#include <vector>

#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// A knob that turns to point at the finger. Solved when, at the end of a swipe, it rests
// within m_leeway degrees of m_correctRotation (the difference is not wrapped round 360); a
// negative correct rotation takes any rotation as correct.
class CircularSwipingUnit : public CSwipingUnit, public IPuzzleableSolveCondition {
public:
    bool HasSolved() const override { return m_hasSolved; }
    // Turns the knob to its correct rotation.
    void ForceSolve() override;

    // The knob's angle.
    std::vector<float> Kept() const override;
    bool Fits(const std::vector<float>& kept) const override;
    void Show(const std::vector<float>& kept) override;

    void Fields(Host::FieldVisitor& v) override;

    float m_angleOffset = 0.0f;
    float m_correctRotation = 0.0f;
    float m_leeway = 10.0f;

protected:
    const char* UnitName() const override { return "CircularSwipingUnit"; }
    void SetupSwipe() override;
    void Swiping(Host::Vector2 deltaFromPos, Host::Vector2 deltaFromLast) override;
    void EndSwipe() override;

private:
    void CheckSolved();
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
