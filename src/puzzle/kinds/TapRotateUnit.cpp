/*
 * Turns a piece by a fixed step per tap and reports it solved when its resting angle matches.
 * SetupUnit works out in advance the angles that successive taps lead to, so a saved state can be
 * one index, m_turns, into m_round. A tap moves the index and starts a tween on the piece itself,
 * and UpdateUnit compares angles once that tween is gone. Fits and Show rely on m_round, so
 * SetupUnit has to come first.
 */
#include "puzzle/kinds/TapRotateUnit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tween/TweenLerpData.h"
#include "ui/LayoutRectExtensions.h"
#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

namespace {

// The tolerance grows with the angles, about 0.00018 at 180. The tiny floor lets 0 equal 0, which
// the strict comparison would otherwise reject.
bool Approximately(float a, float b) {
    const float eps = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < eps;
}

// A piece whose turns never come round again is given this many places at most.
constexpr size_t kMostTurns = 1000;

}  // namespace

TapRotateUnit::TapRotateUnit() = default;
TapRotateUnit::~TapRotateUnit() = default;

void TapRotateUnit::Fields(Host::FieldVisitor& v) {
    v("m_correctRotation", m_correctRotation);
    v("m_deltaRotation", m_deltaRotation);
    v("m_speed", m_speed);
}

void TapRotateUnit::SetupUnit() {
    m_layoutRect = &Rect();
    m_round.assign(1, LayoutRectExtensions::Rotation(*m_layoutRect));
    m_roundsBackTo = 0;
    while (m_round.size() < kMostTurns) {
        const float next = Turned(m_round.back());
        const auto again = std::find_if(m_round.begin(), m_round.end(),
                                        [next](float at) { return Approximately(at, next); });
        if (again != m_round.end()) {
            // A start of 45 with steps of 90 gives 45, 135, 225, 315 and then 45 again, so the
            // index goes back to 0. It is later than 0 when the start angle itself never recurs.
            m_roundsBackTo = static_cast<size_t>(again - m_round.begin());
            break;
        }
        m_round.push_back(next);
    }
    m_turns = 0;
    ListenForTaps();
}

void TapRotateUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (m_tweenRotation || !AskProcessor()) return;
    const float from = LayoutRectExtensions::Rotation(*m_layoutRect);
    const float to = Turned(from);
    const auto next = static_cast<size_t>(m_turns) + 1;
    // The index moves as the turn starts, so Kept already names the angle the piece is turning to.
    m_turns = static_cast<int>(next < m_round.size() ? next : m_roundsBackTo);
    // This form plays at once.
    m_tweenRotation = std::make_unique<Tween::CTween<Tween::TweenRotationData>>(
        this, Tween::TweenLerpData(from, to, m_speed, 0.0f));
}

float TapRotateUnit::Turned(float from) const {
    return MathExtensions::ClampAngle(from + m_deltaRotation, 0.0f, 360.0f);
}

std::vector<std::int32_t> TapRotateUnit::Kept() const {
    return {m_turns};
}

bool TapRotateUnit::Fits(const std::vector<std::int32_t>& kept) const {
    return kept.size() == 1 && kept[0] >= 0 && static_cast<size_t>(kept[0]) < m_round.size();
}

void TapRotateUnit::Show(const std::vector<std::int32_t>& kept) {
    m_turns = kept[0];
    LayoutRectExtensions::SetRotation(*m_layoutRect, m_round[static_cast<size_t>(m_turns)]);
}

void TapRotateUnit::UpdateUnit(float dt) {
    if (m_tweenRotation) {
        if (!m_tweenRotation->UpdateTween(dt)) m_tweenRotation.reset();
        // The angle is not judged during a turn, nor in the update that ends it, so passing over
        // the correct angle does not count.
        return;
    }
    const float current =
        MathExtensions::ClampAngle(LayoutRectExtensions::Rotation(*m_layoutRect), 0.0f, 360.0f);
    // m_correctRotation is compared as it stands, so content has to give it within 0 to 360; -90
    // would not match 270.
    m_hasSolved = Approximately(current, m_correctRotation);
}

void TapRotateUnit::ForceSolve() {
    if (!m_layoutRect) m_layoutRect = &Rect();
    LayoutRectExtensions::SetRotation(*m_layoutRect, m_correctRotation);
}

Tween::TweenRotationData& TapRotateUnit::GetTargetData(Tween::TweenRotationData& data) {
    data.TargetData = {Rect().localEulerAngles.z};
    return data;
}

void TapRotateUnit::SetTargetData(Tween::TweenRotationData& data) {
    if (data.TargetData.size() > 0) LayoutRectExtensions::SetRotation(Rect(), data.TargetData[0]);
}

}  // namespace Velmora::Puzzle
