/*
 * Turns its rect by a fixed step per accepted tap and judges the angle once the turn has ended. A
 * tap creates a tween with this unit as its target, and UpdateUnit drives it, with SetTargetData
 * writing the angle to the rect. While m_tweenRotation is set, further taps are dropped and
 * m_hasSolved is not recomputed.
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

// The tolerance grows with the larger value, about 0.00009 at 90. The tiny floor keeps it above
// zero, so that 0 still equals 0 under the strict comparison.
bool Approximately(float a, float b) {
    const float eps = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                               8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < eps;
}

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
    ListenForTaps();
}

void TapRotateUnit::OnUnitTapped(const Host::PointerEventData&) {
    if (m_tweenRotation || !AskProcessor()) return;
    const float from = LayoutRectExtensions::Rotation(*m_layoutRect);
    const float to = MathExtensions::ClampAngle(from + m_deltaRotation, 0.0f, 360.0f);
    // This form plays at once.
    m_tweenRotation = std::make_unique<Tween::CTween<Tween::TweenRotationData>>(
        this, Tween::TweenLerpData(from, to, m_speed, 0.0f));
}

void TapRotateUnit::UpdateUnit(float dt) {
    if (m_tweenRotation) {
        // A false result ends the turn: dropping the tween lets taps in again, and the angle is
        // judged from the next update on.
        if (!m_tweenRotation->UpdateTween(dt)) m_tweenRotation.reset();
        return;
    }
    const float current =
        MathExtensions::ClampAngle(LayoutRectExtensions::Rotation(*m_layoutRect), 0.0f, 360.0f);
    m_hasSolved = Approximately(current, m_correctRotation);
}

void TapRotateUnit::ForceSolve() {
    // The rect is fetched here too, so this also works before SetupUnit has run.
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
