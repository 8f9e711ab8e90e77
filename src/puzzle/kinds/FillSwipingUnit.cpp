#include "puzzle/kinds/FillSwipingUnit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Velmora::Puzzle {

namespace {
// Of the gauge per unit of finger travel, in the units the room is drawn in (a pixel of the
// 1920 x 1080 reference); down and left fill it.
constexpr float kFillPerUnit = -0.001f;
}  // namespace

void FillSwipingUnit::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_slideImg", m_slideImg);
    v("m_correctFillAmount", m_correctFillAmount);
    v("m_axis", m_axis);
    v("m_leeway", m_leeway);
}

void FillSwipingUnit::SetupSwipe() {
    m_axisInt = static_cast<int>(m_axis);
    if (m_axisInt != 0 && m_axisInt != 1) {
        ContentError("has axis " + std::to_string(m_axisInt) + "; it reads the vertical axis");
        m_axisInt = 1;
    }
    if (!m_slideImg) ContentError("has no m_slideImg to fill");
    if (!std::isfinite(m_correctFillAmount) || m_correctFillAmount < 0.0f || m_correctFillAmount > 1.0f) {
        ContentError("has a correct fill of " + std::to_string(m_correctFillAmount) + " outside 0 to 1");
        m_correctFillAmount =
            std::isfinite(m_correctFillAmount) ? std::clamp(m_correctFillAmount, 0.0f, 1.0f) : 1.0f;
    }
    if (!std::isfinite(m_leeway) || m_leeway < 0.0f) {
        ContentError("has a leeway of " + std::to_string(m_leeway) + "; it needs 0 or more");
        m_leeway = 0.0f;
    }
}

void FillSwipingUnit::Swiping(Host::Vector2, Host::Vector2 d) {
    if (!m_slideImg || !AskProcessor()) return;
    // The finger moves in screen pixels; taken in the room's own units, the same stroke over the
    // drawn glass fills it as far on a phone held upright as on a wide screen.
    const Host::Vector2 scale = m_target ? m_target->Rect().LossyScale() : Host::Vector2{1, 1};
    const float travel =
        m_axisInt == 0 ? d.x / (scale.x != 0.0f ? scale.x : 1.0f) : d.y / (scale.y != 0.0f ? scale.y : 1.0f);
    const float step = travel * kFillPerUnit;
    m_slideImg->fillAmount = std::clamp(m_slideImg->fillAmount + step, 0.0f, 1.0f);
}

bool FillSwipingUnit::HasSolved() const {
    // With a target of 1 and a leeway of 0.25, a fill of 0.8 passes and 0.75 does not.
    return m_slideImg && !IsSwiping() && std::fabs(m_slideImg->fillAmount - m_correctFillAmount) < m_leeway;
}

std::vector<float> FillSwipingUnit::Kept() const {
    return {Fill()};
}

bool FillSwipingUnit::Fits(const std::vector<float>& kept) const {
    return m_slideImg && kept.size() == 1 && kept[0] >= 0.0f && kept[0] <= 1.0f;
}

void FillSwipingUnit::Show(const std::vector<float>& kept) {
    m_slideImg->fillAmount = kept[0];
}

void FillSwipingUnit::ForceSolve() {
    if (m_slideImg) m_slideImg->fillAmount = m_correctFillAmount;
}

}  // namespace Velmora::Puzzle
