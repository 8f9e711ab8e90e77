/*
 * Steps a piece along a path of way points for each OnPress that Process accepts, and sends it
 * back when it touches an obstacle that shows. Each frame UpdateVariant updates the press gesture,
 * then blinks the obstacles and tests for a touch. m_pathwayable holds where the walk stands, and
 * in play the piece's anchoredPosition is copied from it. It also marks a successful start:
 * without it UpdateVariant and Process do nothing. CheckPathway replays the same walk on the
 * content to see whether some timing gets through.
 */
#include "puzzle/kinds/PuzzlePathway.h"

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

void PathwayObstacle::Setup() {
    m_onTimer = std::make_unique<Chrono::Timer>(m_onTime);
    m_offTimer = std::make_unique<Chrono::Timer>(m_offTime);
    m_isOn = true;
}

// The timers run one after the other: the obstacle shows while the on-timer runs, and once that
// has run out each call counts the off-timer instead. When the off-timer ends, both are reset
// together and the cycle begins again with the on-time. Before Setup there are no timers and the
// call changes nothing.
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

// m_isOn decides, not the image: an obstacle without an image still blinks and can still send the
// piece back.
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
    // The first fault found is the one logged. Returning on it leaves m_pathwayable and
    // m_pressable null, which is why their users ask IsStarted() first.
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
    RestorePiece();
}

void PuzzlePathway::RestorePiece() {
    PathwayState saved;
    if (!LoadState(saved)) return;
    if (!m_pathwayable->Place(saved.m_segment, saved.m_along)) {
        DropState("puts the piece off its path of " + std::to_string(m_wayPoints.size()) + " way points");
        return;
    }
    m_movingObj->Rect().anchoredPosition = m_pathwayable->Cur();
}

// Each step sets m_moved and saving clears it, so a rest is written once and not every frame.
// Places passed on the run back are not saved.
void PuzzlePathway::SaveWhenAtRest() {
    if (!m_moved || m_pressing || m_shouldReset) return;
    m_moved = false;
    PathwayState state{m_pathwayable->CurIdx(), m_pathwayable->CurT()};
    SaveState(state);
}

void PuzzlePathway::SetButtonAlpha(float alpha) {
    if (m_button) m_button->color.a = alpha;
}

void PuzzlePathway::OnPress() {
    if (!Process()) return;
    SetButtonAlpha(0.0f);
    // m_pressing is still false only at the first step of a hold, so further calls while it lasts
    // do not start the sound again.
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
    // In play this is the only way to solve the puzzle: a forward step that finds no path left.
    // The piece is not moved on that call.
    if (!m_pathwayable->Moving(false)) {
        m_hasSolved = true;
        return false;
    }
    m_movingObj->Rect().anchoredPosition = m_pathwayable->Cur();
    m_moved = true;
    return true;
}

void PuzzlePathway::UpdateVariant(float dt) {
    if (!IsStarted()) return;
    // The press comes first, so the touch test below sees this frame's place and this frame's
    // obstacles. If the press ends the path, m_hasSolved returns before that test, and an obstacle
    // at the end cannot send the piece back.
    m_pressable->Update(dt);
    for (PathwayObstacle* obstacle : m_obstacles)
        if (obstacle) obstacle->UpdateObstacle(dt);
    if (m_shouldReset) {
        // The last step back lands on the start itself, so the piece is shown where the walk is.
        if (!m_pathwayable->Moving(true)) m_shouldReset = false;
        m_movingObj->Rect().anchoredPosition = m_pathwayable->Cur();
        return;
    }
    if (m_hasSolved) return;
    SaveWhenAtRest();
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
    // A run back still going would pull the piece off the end on the next frame.
    m_shouldReset = false;
    if (m_movingObj && !m_wayPoints.empty()) m_movingObj->Rect().anchoredPosition = m_wayPoints.back();
}

namespace {

// How long the check lets a player try: a minute of frames at 60 a second.
constexpr float kCheckFrameTime = 1.0f / 60.0f;
constexpr int kCheckFrames = 3600;

// Whether an obstacle shows at `time` since the start: on for m_onTime, then off for m_offTime.
bool ShowsAt(const PathwayObstacle& obstacle, float time) {
    // With one second on and one off the cycle is 2: time 2.5 leaves 0.5 and shows, time 1.5
    // hides. Without an off-time the obstacle shows all the time, and the early return also keeps
    // fmod from dividing by zero.
    const float cycle = obstacle.m_onTime + std::max(0.0f, obstacle.m_offTime);
    if (obstacle.m_offTime <= 0.0f || cycle <= 0.0f) return true;
    return std::fmod(time, cycle) <= obstacle.m_onTime;
}

// Some way of holding and letting go brings the piece past the obstacles to the end.
void CheckPathway(PuzzlePathway& pathway, Host::ContentCheck& check) {
    if (!pathway.m_movingObj) check.Problem("no moving piece (m_movingObj)");
    if (!pathway.m_button) check.Problem("no hold button (m_button)");
    if (pathway.m_wayPoints.size() < 2) check.Problem("fewer than two way points (m_wayPoints)");
    for (size_t i = 0; i < pathway.m_obstacles.size(); ++i)
        if (!pathway.m_obstacles[i]) check.Problem("m_obstacles[" + std::to_string(i) + "] is empty");
    if (!check.Problems().empty()) return;
    // Every place the piece stands, step by step, and what it touches there.
    Host::LayoutRect& piece = pathway.m_movingObj->Rect();
    // The check moves the real piece to test its rectangle, so its place is kept here and put back
    // after the walk.
    const Host::Vector2 home = piece.anchoredPosition;
    CPathwayable walk(pathway.m_wayPoints, PuzzlePathway::kSpeed);
    std::vector<std::vector<const PathwayObstacle*>> touched;
    // Each pass records a place before stepping on: touched[0] is the start, and a walk of three
    // successful steps gives four entries.
    for (bool more = true; more;) {
        piece.anchoredPosition = walk.Cur();
        touched.emplace_back();
        for (const PathwayObstacle* obstacle : pathway.m_obstacles)
            if (LayoutRectExtensions::Intersects(obstacle->Rect(), piece)) touched.back().push_back(obstacle);
        more = walk.Moving(false);
    }
    piece.anchoredPosition = home;
    // danger[step][frame] is true when a piece on that step at that frame touches an obstacle that
    // shows. Frame 90, for example, is 1.5 seconds after the start.
    std::vector<std::vector<bool>> danger(touched.size(), std::vector<bool>(kCheckFrames, false));
    for (size_t step = 0; step < touched.size(); ++step)
        for (int frame = 0; frame < kCheckFrames; ++frame)
            for (const PathwayObstacle* obstacle : touched[step])
                if (ShowsAt(*obstacle, static_cast<float>(frame) * kCheckFrameTime))
                    danger[step][static_cast<size_t>(frame)] = true;
    if (!PathCanBeWalked(danger, kCheckFrames))
        check.Problem(
            "no way of holding the button brings the piece past the obstacles to the end of its path");
}

}  // namespace

void RegisterPathway(Host::ComponentRegistry& r) {
    r.Register<PuzzlePathway>("PuzzlePathway");
    r.Register<PathwayObstacle>("PathwayObstacle");
    r.AddCheck<PuzzlePathway>("PuzzlePathway", CheckPathway);
}

}  // namespace Velmora::Puzzle
