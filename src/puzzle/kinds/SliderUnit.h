#pragma once
#include <vector>

#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// A knob on a straight track from m_min to m_max (anchored positions). Each swipe step moves
// it towards the finger by m_speed of the track per unit of the finger's distance along
// m_axis; the track position is kept unclamped, so a knob pushed on past an end leaves it only
// once the finger has come back as far. Solved when a swipe ends within m_leeway of
// m_correctPos. A track whose two ends are one point is an error: the knob stays at its end.
class SliderUnit : public CSwipingUnit, public IPuzzleableSolveCondition {
public:
    bool HasSolved() const override { return m_hasSolved; }
    // Puts the knob at its correct place on the track.
    void ForceSolve() override;

    float TrackPosition() const { return m_t; }

    // Where the knob stands on its track, 0 at m_min to 1 at m_max.
    std::vector<float> Kept() const override;
    bool Fits(const std::vector<float>& kept) const override;
    void Show(const std::vector<float>& kept) override;

    void Fields(Host::FieldVisitor& v) override;

    Host::Vector2 m_min{};
    Host::Vector2 m_max{};
    SwipeAxis m_axis = SwipeAxis::Horizontal;
    Host::Vector2 m_correctPos{};
    float m_speed = 0.005f;
    float m_leeway = 25.0f;

protected:
    const char* UnitName() const override { return "SliderUnit"; }
    void SetupSwipe() override;
    void Swiping(Host::Vector2 deltaFromPos, Host::Vector2 deltaFromLast) override;
    void EndSwipe() override;

private:
    void Place();
    void Judge();

    int m_axisInt = 0;
    float m_t = 0.0f;
    bool m_hasSolved = false;
    bool m_hasTrack = true;
};

}  // namespace Velmora::Puzzle
