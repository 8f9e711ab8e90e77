/*
 * Animates one cup with two countdown timers, one for the fade of the lifted picture and one for
 * the slide. Setup has to run first, as it fetches the images that the fade works on. Flip and
 * SetSwapData start the timers, UpdateUnit runs them down, and zero means at rest.
 */
#include "puzzle/kinds/MonteUnit.h"

#include "platform/Random.h"
#include "puzzle/kinds/PuzzleMonte.h"

namespace Velmora::Puzzle {

namespace {
constexpr float kOpenSeconds = 0.5f;
constexpr float kMinMoveSeconds = 0.25f;
constexpr float kMaxMoveSeconds = 0.4f;
}  // namespace

void MonteUnit::Setup(PuzzleMonte& processor) {
    BindProcessor(processor);
    m_cupImage = GetComponent<Host::Image>();
    m_openImage = m_open ? m_open->GetComponent<Host::Image>() : nullptr;
    ListenForTaps();
    Flip(m_isTarget);
    // The set-up shows its state at once.
    m_flipLeft = 0.0f;
    ShowFlip(m_isOpen ? 1.0f : 0.0f);
}

void MonteUnit::ShowFlip(float openAlpha) {
    if (m_openImage) m_openImage->color.a = openAlpha;
    if (m_cupImage) m_cupImage->color.a = m_isOpen ? 0.0f : 1.0f;
}

void MonteUnit::Flip(bool isOpen) {
    m_isOpen = isOpen;
    m_flipLeft = isOpen ? kOpenSeconds : 0.0f;
    ShowFlip(0.0f);
}

void MonteUnit::SetSwapData(const Host::Vector2& data) {
    Object().SetAsLastSibling();
    // The slide starts from wherever the cup is now, so a new target given halfway causes no jump.
    m_moveFrom = Rect().anchoredPosition;
    m_moveTo = data;
    m_moveDuration = Host::Random().Range(kMinMoveSeconds, kMaxMoveSeconds);
    m_moveLeft = m_moveDuration;
}

void MonteUnit::UpdateUnit(float dt) {
    if (m_flipLeft > 0.0f) {
        m_flipLeft -= dt;
        ShowFlip(m_flipLeft > 0.0f ? 1.0f - m_flipLeft / kOpenSeconds : 1.0f);
        if (m_flipLeft <= 0.0f) m_flipLeft = 0.0f;
    }
    if (m_moveLeft > 0.0f) {
        m_moveLeft -= dt;
        // With 0.1 of 0.4 seconds left, t is 0.75; past the end it is exactly 1, so the cup lands
        // on m_moveTo.
        const float t = m_moveLeft > 0.0f ? 1.0f - m_moveLeft / m_moveDuration : 1.0f;
        Rect().anchoredPosition = m_moveFrom + (m_moveTo - m_moveFrom) * t;
        if (m_moveLeft <= 0.0f) m_moveLeft = 0.0f;
    }
}

}  // namespace Velmora::Puzzle
