/*
 * Turns taps on a rotary dial into digits and checks them one by one against a code. A tap yields
 * a digit, through DigitAt or a tap area, and Tween starts the turn; when that completes,
 * OnDialled judges the digit and ShowEntered redraws the display. m_tweenRotation doubles as the
 * busy flag, so taps are dropped until UpdateUnit releases it. m_entered holds what the player
 * sees while m_sequence tracks the match, so a change to one has to consider the other.
 */
#include "puzzle/kinds/TapDialUnit.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "platform/Log.h"
#include "puzzle/kinds/TapDialUnitTapArea.h"
#include "ui/LayoutRectExtensions.h"
#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

namespace {
// Seconds of turn per degree, both ways.
constexpr float kSecondsPerDegree = 0.002f;
// Seconds a wrong attempt stays on the display.
constexpr float kWrongShownFor = 1.4f;
}  // namespace

TapDialUnit::TapDialUnit() = default;
TapDialUnit::~TapDialUnit() = default;

void TapDialUnit::Fields(Host::FieldVisitor& v) {
    v("m_correctDigits", m_correctDigits);
    v("m_maxDigit", m_maxDigit);
    v("m_isUsingTapArea", m_isUsingTapArea);
    v("m_rotationAngle", m_rotationAngle);
    v("m_display", m_display);
}

void TapDialUnit::SetupUnit() {
    m_rectTranform = &Rect();
    m_canvasRt = LayoutRectExtensions::GetRootScalerRect(Rect(), true);
    if (!m_canvasRt) m_canvasRt = &Object().Root()->Rect();
    if (m_isUsingTapArea) {
        m_tapArea = GetComponentsInChildren<TapDialUnitTapArea>(true);
        for (TapDialUnitTapArea* area : m_tapArea) area->InitTapDialUnitTapArea(*this);
    } else {
        ListenForTaps();
    }
    if (m_correctDigits.empty()) Host::Log::Error("TapDialUnit " + Object().Path() + " has no code to dial");
    m_sequence.AddSequences(std::span<const int>(m_correctDigits));
    ShowEntered();
}

int TapDialUnit::DigitAt(Host::Vector2 screenPos, float* angle) const {
    if (m_maxDigit <= 0) {
        Host::Log::Error("TapDialUnit " + Object().Path() + " has no sectors (m_maxDigit " +
                         std::to_string(m_maxDigit) + "), tap ignored");
        return -1;
    }
    const Host::Vector2 local =
        LayoutRectExtensions::ScreenToAnchoredPos(*m_canvasRt, screenPos) - m_rectTranform->anchoredPosition;
    const float theta = MathExtensions::AngleBetween(local.x, local.y, 0.0f);
    const float sector = 360.0f / static_cast<float>(m_maxDigit);
    // Sectors count from 1 and the last one is 0. With m_maxDigit 10 a sector is 36 degrees: a tap
    // at 100 gives floor(2.8) + 1 = 3, while 330 gives 9 + 1 = 10, which becomes 0.
    int digit = static_cast<int>(std::floor(theta / sector)) + 1;
    if (digit >= m_maxDigit) digit = 0;
    if (angle) *angle = theta;
    return digit;
}

void TapDialUnit::OnUnitTapped(const Host::PointerEventData& data) {
    if (m_tweenRotation) return;
    float theta = 0.0f;
    // A dial without sectors cannot say which digit was meant: judged before the processor, so
    // a useless tap does not even sound.
    const int digit = DigitAt(data.position, &theta);
    if (digit < 0 || !AskProcessor()) return;
    // The dial turns clockwise by the tapped angle, so 100 degrees becomes a turn to -100 lasting
    // 0.2 seconds each way.
    Tween(-theta, theta * kSecondsPerDegree, digit);
}

void TapDialUnit::TapAreaTapped(int digit) {
    if (m_tweenRotation) return;
    if (digit < 0 || static_cast<size_t>(digit) >= m_rotationAngle.size()) {
        Host::Log::Error("TapDialUnit " + Object().Path() + " has no angle for digit " +
                         std::to_string(digit) + ", tap ignored");
        return;
    }
    if (!AskProcessor()) return;
    const float angle = m_rotationAngle[static_cast<size_t>(digit)];
    // The angles here are negative, so the factor is negated to keep the duration positive: -90
    // gives 0.18 seconds.
    Tween(angle, angle * -kSecondsPerDegree, digit);
}

void TapDialUnit::Tween(float angle, float duration, int digit) {
    m_tweenRotation = std::make_unique<Tween::CTweenRotation>(Tween::CTweenRotation::Params{
        .object = &Object(),
        .id = std::string(),
        .type = Tween::TargetType::LayoutRect,
        .data = {Tween::RotationData(angle, duration, Tween::Easing::Linear, 0.0f)},
        .loop = Tween::LoopData(1, Tween::Loop::Yoyo)});
    m_tweenRotation->SetCompleteCallback([this, digit] { OnDialled(digit); });
    m_tweenRotation->Start();
}

void TapDialUnit::UpdateUnit(float dt) {
    if (m_tweenRotation && !m_tweenRotation->UpdateTween(dt)) m_tweenRotation.reset();
    // Zero or less means no wrong attempt is waiting to clear, so the time runs down only while
    // positive and the display is wiped once.
    if (m_clearIn > 0.0f && (m_clearIn -= dt) <= 0.0f) {
        m_entered.clear();
        ShowEntered();
    }
}

void TapDialUnit::ForceSolve() {
    m_clearIn = 0.0f;
    m_entered = m_correctDigits;
    ShowEntered();
}

std::vector<std::int32_t> TapDialUnit::Kept() const {
    if (m_clearIn > 0.0f) return {};
    return {m_entered.begin(), m_entered.end()};
}

// A start of the code, short of the whole of it.
bool TapDialUnit::Fits(const std::vector<std::int32_t>& kept) const {
    // The size test comes first because std::equal is given no end for the code and would read
    // past it. For the code 7 3 5, an empty list, 7 and 7 3 fit; 3 and the full 7 3 5 do not.
    return kept.size() < m_correctDigits.size() &&
           std::equal(kept.begin(), kept.end(), m_correctDigits.begin());
}

void TapDialUnit::Show(const std::vector<std::int32_t>& kept) {
    m_clearIn = 0.0f;
    m_entered.assign(kept.begin(), kept.end());
    m_sequence.ResetSequences();
    // Replaying the digits brings the matcher to the same place as the display, so after 7 3 the
    // next digit is judged as the third.
    for (const int digit : m_entered) m_sequence.IsMatchPeek(digit);
    ShowEntered();
}

void TapDialUnit::OnDialled(int digit) {
    // A wrong attempt still on show gives way to the new one.
    if (m_clearIn > 0.0f) {
        m_clearIn = 0.0f;
        m_entered.clear();
    }
    m_entered.push_back(digit);
    const bool matched = m_sequence.IsMatchPeek(digit);
    // A count of 0 straight after a match is taken to mean that the code is complete.
    if (matched && m_sequence.Count() == 0) {
        m_hasSolved = true;
    } else if (!matched && !m_correctDigits.empty() && digit == m_correctDigits.front()) {
        // A wrong digit that happens to open the code starts a new attempt.
        m_sequence.IsMatchPeek(digit);
        // For the code 7 3 5, dialling 7 and then 7 leaves a single 7 on show, and no unsolved
        // feedback is sent.
        m_entered.assign(1, digit);
    } else if (!matched) {
        // The player sees what was dialled, and the puzzle says the code was wrong.
        m_clearIn = kWrongShownFor;
        if (auto* puzzleable = Object().GetComponentInParent<IPuzzleableCore>())
            puzzleable->BroadcastUnsolved();
    }
    ShowEntered();
}

void TapDialUnit::ShowEntered() {
    if (!m_display) return;
    m_shown.clear();
    // Taking the larger size keeps every dialled digit visible even when there are more of them
    // than the code has.
    const size_t places = std::max(m_correctDigits.size(), m_entered.size());
    for (size_t i = 0; i < places; ++i) {
        if (i) m_shown += "  ";
        m_shown += i < m_entered.size() ? std::to_string(m_entered[i]) : std::string("\u2013");
    }
    m_display->text = m_shown;
}

}  // namespace Velmora::Puzzle
