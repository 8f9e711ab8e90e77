/*
 * Turns a knob towards the finger and judges its angle when the swipe ends. SetupSwipe first
 * brings the content values into a range the check can work with. During a swipe only the rotation
 * changes; m_hasSolved keeps its last result until EndSwipe, Show or ForceSolve sets it again.
 */
#include "puzzle/kinds/CircularSwipingUnit.h"

#include <cmath>
#include <string>

#include "ui/LayoutRectExtensions.h"
#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

void CircularSwipingUnit::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_angleOffset", m_angleOffset);
    v("m_correctRotation", m_correctRotation);
    v("m_leeway", m_leeway);
}

void CircularSwipingUnit::SetupSwipe() {
    if (!std::isfinite(m_correctRotation)) {
        ContentError("has no usable correct rotation; it takes any rotation");
        m_correctRotation = -1.0f;
    } else if (m_correctRotation >= 360.0f) {
        ContentError("has a correct rotation of " + std::to_string(m_correctRotation) +
                     " beyond a full turn; it is read modulo 360");
        // CheckSolved reduces the knob's angle below 360, so a correct rotation of 450 has to
        // become 90 to be comparable.
        m_correctRotation = std::fmod(m_correctRotation, 360.0f);
    }
    if (!std::isfinite(m_leeway) || m_leeway < 0.0f) {
        ContentError("has a leeway of " + std::to_string(m_leeway) + "; it needs 0 or more");
        m_leeway = 0.0f;
    }
    if (!std::isfinite(m_angleOffset)) m_angleOffset = 0.0f;
    // A knob that already stands within its leeway counts as solved before any swipe.
    CheckSolved();
}

void CircularSwipingUnit::Swiping(Host::Vector2 p, Host::Vector2) {
    if (!AskProcessor()) return;
    // The finger on the knob's very centre has no direction: the knob stays as it is.
    if (p.x == 0.0f && p.y == 0.0f) return;
    // The angle comes from the finger's position, not from its movement, so the knob jumps to the
    // finger at the first step.
    LayoutRectExtensions::SetRotation(*Target(), MathExtensions::AngleBetween(p.x, p.y, m_angleOffset));
}

void CircularSwipingUnit::EndSwipe() {
    // When the processor refuses, the earlier verdict stands.
    if (AskProcessor()) CheckSolved();
}

void CircularSwipingUnit::CheckSolved() {
    if (m_correctRotation < 0.0f) {
        m_hasSolved = true;
        return;
    }
    if (!Target()) return;
    float rotation = MathExtensions::ClampAngle(LayoutRectExtensions::Rotation(*Target()), 0.0f, 360.0f);
    // A full turn of 360 becomes 0, the same direction.
    rotation = std::fmod(rotation, 360.0f);
    // The bound is exclusive: with a correct rotation of 90 and a leeway of 10, 80.5 is accepted
    // and 100 is not.
    m_hasSolved = std::fabs(m_correctRotation - rotation) < m_leeway;
}

std::vector<float> CircularSwipingUnit::Kept() const {
    return {Target() ? Target()->localEulerAngles.z : 0.0f};
}

bool CircularSwipingUnit::Fits(const std::vector<float>& kept) const {
    return Target() && kept.size() == 1 && std::isfinite(kept[0]);
}

// Call only with values that Fits has accepted; neither the target nor the list's size is checked
// here.
void CircularSwipingUnit::Show(const std::vector<float>& kept) {
    LayoutRectExtensions::SetRotation(*Target(), kept[0]);
    CheckSolved();
}

void CircularSwipingUnit::ForceSolve() {
    // Set directly instead of through CheckSolved, so the result does not depend on the leeway or
    // on having a target.
    m_hasSolved = true;
    if (m_correctRotation >= 0.0f && Target())
        LayoutRectExtensions::SetRotation(*Target(), m_correctRotation);
}

}  // namespace Velmora::Puzzle
