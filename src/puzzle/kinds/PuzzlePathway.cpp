/*
 * m_pressable reports the held button to OnPress, and each accepted call moves the piece one step
 * through Process(). UpdateVariant then tests the piece against the obstacles; a hit sets
 * m_shouldReset, which blocks Process() and makes UpdateVariant walk the same path backwards until
 * the start is reached. Both directions share one CPathwayable, so the way back begins where the
 * piece was hit. m_pathwayable exists only after a successful start, and IsStarted tests for it.
 */
#include "puzzle/kinds/PuzzlePathway.h"

#include "platform/Log.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

void PathwayObstacle::Setup() {
    m_onTimer = std::make_unique<Chrono::Timer>(m_onTime);
    m_offTimer = std::make_unique<Chrono::Timer>(m_offTime);
    m_isOn = true;
}

// The on timer runs first, and the off timer advances only once it has run out. Both are reset
// together when the off time ends, so the obstacle shows again on the next update. Before Setup
// there are no timers and nothing happens.
void PathwayObstacle::UpdateObstacle(float dt) {
    if (!m_onTimer) return;
    if (m_onTimer->UpdateTimer(dt)) {
        if (m_image) m_image->color.a = 1.0f;
        m_isOn = true;
        return;
    }
    if (m_image) m_image->color.a = 0.0f;
    m_isOn = false;
    if (!m_offTimer->UpdateTimer(dt)) {
        m_onTimer->Reset();
        m_offTimer->Reset();
    }
}

// A hidden obstacle does not collide, even with the piece on top of it.
bool PathwayObstacle::IsColliding(const Host::LayoutRect& rect) const {
    return m_isOn && LayoutRectExtensions::Intersects(Rect(), rect);
}

PuzzlePathway::PuzzlePathway() = default;
PuzzlePathway::~PuzzlePathway() = default;

void PuzzlePathway::Fields(Host::FieldVisitor& v) {
    v("m_movingObj", m_movingObj);
    v("m_wayPoints", m_wayPoints);
    v("m_obstacles", m_obstacles);
    v("m_button", m_button);
    v("m_moveSound", m_moveSound);
    v("m_hitSound", m_hitSound);
}

void PuzzlePathway::StartProcessor(ISceneStarter&) {
    const char* fault = !m_movingObj             ? "no moving piece"
                        : !m_button              ? "no hold button"
                        : m_wayPoints.size() < 2 ? "fewer than two way points"
                                                 : nullptr;
    if (fault) {
        // Without a path the walk would be over before it began and the puzzle solved at the
        // first press: it does not start instead.
        Host::Log::Error("PuzzlePathway " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        return;
    }
    m_pathwayable = std::make_unique<CPathwayable>(m_wayPoints, kSpeed);
    m_pressable = std::make_unique<UI::CPressable>(m_button->Object(), this);
    for (PathwayObstacle* obstacle : m_obstacles)
        if (obstacle) obstacle->Setup();
}

void PuzzlePathway::SetButtonAlpha(float alpha) {
    if (m_button) m_button->color.a = alpha;
}

void PuzzlePathway::OnPress() {
    // A refused press must leave the button visible and make no sound, so this comes first.
    if (!Process()) return;
    SetButtonAlpha(0.0f);
    // OnPress can come again before the release; m_pressing keeps the sound to the first accepted
    // call of a hold.
    if (!m_pressing) PlaySound(m_moveSound, true);
    m_pressing = true;
}

void PuzzlePathway::OnReleasePress() {
    SetButtonAlpha(1.0f);
    m_pressing = false;
}

bool PuzzlePathway::Process() {
    if (!IsStarted() || !CanPlayPath()) return false;
    // The button answers only while the puzzle may be played (not during a transition).
    if (m_puzzleable && m_puzzleable->IsBusy()) return false;
    // The end is noticed by the call that finds no step left, so solving takes one more accepted
    // press call after the last step.
    if (!m_pathwayable->Moving(false)) {
        m_hasSolved = true;
        return false;
    }
    m_movingObj->Rect().anchoredPosition = m_pathwayable->Cur();
    return true;
}

void PuzzlePathway::UpdateVariant(float dt) {
    if (!IsStarted()) return;
    // Presses are handled before the collision test, so a step made now is tested in the same
    // frame.
    m_pressable->Update(dt);
    for (PathwayObstacle* obstacle : m_obstacles)
        if (obstacle) obstacle->UpdateObstacle(dt);
    // Returning from this branch skips the collision test, so obstacles cannot hit the piece on
    // its way back.
    if (m_shouldReset) {
        // The last step back lands on the start itself, so the piece is shown where the walk is.
        if (!m_pathwayable->Moving(true)) m_shouldReset = false;
        m_movingObj->Rect().anchoredPosition = m_pathwayable->Cur();
        return;
    }
    // Without this, an obstacle touching the end of the path could send a solved piece back.
    if (m_hasSolved) return;
    for (PathwayObstacle* obstacle : m_obstacles) {
        if (obstacle && obstacle->IsColliding(m_movingObj->Rect())) {
            m_shouldReset = true;
            PlaySound(m_hitSound);
            break;
        }
    }
}

void PuzzlePathway::ForceSolve() {
    m_hasSolved = true;
    // A run back still in progress would otherwise pull the piece away from the end on the next
    // update.
    m_shouldReset = false;
    if (m_movingObj && !m_wayPoints.empty()) m_movingObj->Rect().anchoredPosition = m_wayPoints.back();
}

}  // namespace Velmora::Puzzle
