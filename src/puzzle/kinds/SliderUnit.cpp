/*
 * Turns finger movement into a position m_t along a straight track and places the target from it.
 * Setup replaces unusable settings and derives m_t from where the target stands; swiping adds to
 * m_t, Place converts it into a point, and Judge compares that point with the correct place.
 * Judging happens when a swipe ends or a kept value is shown, not during the swipe.
 */
#include "puzzle/kinds/SliderUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora::Puzzle {

namespace {
bool Finite(Host::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

void SliderUnit::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_min", m_min);
    v("m_max", m_max);
    v("m_axis", m_axis);
    v("m_correctPos", m_correctPos);
    v("m_speed", m_speed);
    v("m_leeway", m_leeway);
}

void SliderUnit::SetupSwipe() {
    m_axisInt = static_cast<int>(m_axis);
    if (m_axisInt != 0 && m_axisInt != 1) {
        ContentError("has axis " + std::to_string(m_axisInt) + "; it reads the horizontal axis");
        m_axisInt = 0;
    }
    if (!std::isfinite(m_speed)) {
        ContentError("has no usable speed; it does not move");
        m_speed = 0.0f;
    }
    if (!std::isfinite(m_leeway) || m_leeway < 0.0f) {
        ContentError("has a leeway of " + std::to_string(m_leeway) + "; it needs 0 or more");
        m_leeway = 0.0f;
    }
    const float length = Host::Vector2::Distance(m_min, m_max);
    m_hasTrack = Finite(m_min) && Finite(m_max) && length > 0.0f && std::isfinite(length);
    if (!m_hasTrack) {
        // Nothing to divide by: the knob stays at its end and takes no swipe.
        ContentError("has a track whose two ends are the same point; it stays at its end");
        m_t = 0.0f;
        if (Finite(m_min)) Target()->anchoredPosition = m_min;
        return;
    }
    // A knob 50 units from m_min on a track 200 long starts at 0.25. The target itself is not
    // moved until the first Place.
    m_t = Host::Vector2::Distance(Target()->anchoredPosition, m_min) / length;
}

void SliderUnit::Place() {
    Target()->anchoredPosition = m_min + (m_max - m_min) * std::clamp(m_t, 0.0f, 1.0f);
}

void SliderUnit::Swiping(Host::Vector2 p, Host::Vector2) {
    if (!m_hasTrack || !AskProcessor()) return;
    // At a speed of 0.005, 40 units of finger travel add 0.2. From 0.9 that gives 1.1, with the
    // knob at m_max, and it only leaves the end once m_t is below 1 again.
    m_t += (m_axisInt == 0 ? p.x : p.y) * m_speed;
    Place();
}

void SliderUnit::EndSwipe() {
    Judge();
}

void SliderUnit::Judge() {
    m_hasSolved = Host::Vector2::Distance(Target()->anchoredPosition, m_correctPos) <= m_leeway;
}

std::vector<float> SliderUnit::Kept() const {
    // Past an end the knob stands at it; so it does after a restart.
    return {std::clamp(m_t, 0.0f, 1.0f)};
}

bool SliderUnit::Fits(const std::vector<float>& kept) const {
    // Show reads kept[0] unchecked and relies on this test. A value that is not a number fails
    // both comparisons.
    return m_hasTrack && Target() && kept.size() == 1 && kept[0] >= 0.0f && kept[0] <= 1.0f;
}

void SliderUnit::Show(const std::vector<float>& kept) {
    m_t = kept[0];
    Place();
    Judge();
}

void SliderUnit::ForceSolve() {
    m_hasSolved = true;
    if (!m_hasTrack || !Target()) return;
    // The track position of the correct place, so that the next swipe starts from there.
    const Host::Vector2 track = m_max - m_min;
    // Projection onto the track: from (0,0) to (200,0), a correct place of (50,10) gives 10000 /
    // 40000 = 0.25, and the knob goes to (50,0).
    const float along = ((m_correctPos.x - m_min.x) * track.x + (m_correctPos.y - m_min.y) * track.y) /
                        (track.x * track.x + track.y * track.y);
    m_t = std::clamp(along, 0.0f, 1.0f);
    Place();
}

}  // namespace Velmora::Puzzle
