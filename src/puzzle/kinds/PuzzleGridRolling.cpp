/*
 * Rolls a ball across a rectangular floor, stage after stage, and saves where it rests. A move
 * works out its whole path at once and sets the logical cell to the path's end; the per-frame
 * update then only moves the picture along it and settles the outcome when the path runs out.
 * Occupancy flags on the cells, rebuilt at every stage reset, decide where a roll stops and
 * whether a saved ball fits. Moves and forced solves touch the floor only once start-up has
 * accepted the content and filled m_floors. A separate content check applies the same stage rules
 * and counts the rolls needed.
 */
#include "puzzle/kinds/PuzzleGridRolling.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/GridPuzzleRules.h"
#include "puzzle/kinds/PuzzleKinds.h"

namespace Velmora::Puzzle {

PuzzleGridRolling::PuzzleGridRolling() = default;
PuzzleGridRolling::~PuzzleGridRolling() = default;

// Only content settings are listed here; the stage being played and the ball's cell travel
// separately, in GridRollingState.
void PuzzleGridRolling::Fields(Host::FieldVisitor& v) {
    v("m_target", m_target);
    v("m_width", m_width);
    v("m_floorGroup", m_floorGroup);
    v("m_objectGroup", m_objectGroup);
    v("m_obstacles", m_obstacles);
    v("m_goal", m_goal);
    v("m_stages", m_stages);
    v("m_rollSound", m_rollSound);
    v("m_rollDuration", m_rollDuration);
    v("m_resetDuration", m_resetDuration);
}

void PuzzleGridRolling::StartProcessor(ISceneStarter&) {
    std::vector<GridFloor*> floors;
    if (m_floorGroup) floors = m_floorGroup->GetComponentsInChildren<GridFloor>(true);
    std::string fault;
    if (!m_target || !m_floorGroup || !m_goal)
        fault = "no ball, floor or goal picture";
    else if (m_stages.empty())
        fault = "no stages";
    else if (m_width.m_row < 1 || m_width.m_col < 1 ||
             floors.size() != static_cast<size_t>(m_width.m_row) * static_cast<size_t>(m_width.m_col))
        fault = std::to_string(floors.size()) + " floor cells for a floor of " +
                std::to_string(m_width.m_row) + " x " + std::to_string(m_width.m_col);
    // Stops at the first stage with a fault, so the log names one stage even when several are
    // wrong.
    for (size_t i = 0; fault.empty() && i < m_stages.size(); ++i) {
        const GridRollingStage& s = m_stages[i];
        const GridRules::RollStage stage{s.m_initial, s.m_goal, s.m_obstacles};
        std::string stageFault = GridRules::CheckRollStage(stage, m_width);
        // ResetStage walks the pictures, not the obstacles, so an obstacle without a picture would
        // be neither shown nor marked as occupied.
        if (stageFault.empty() && s.m_obstacles.size() > m_obstacles.size())
            stageFault = std::to_string(s.m_obstacles.size()) + " obstacles but " +
                         std::to_string(m_obstacles.size()) + " obstacle pictures";
        if (!stageFault.empty()) fault = "stage " + std::to_string(i) + " with " + stageFault;
    }
    // Returning here leaves m_floors empty, which keeps IsStarted() false: the arrows then do
    // nothing and ForceSolve sets only its flag.
    if (!fault.empty()) {
        Host::Log::Error("PuzzleGridRolling " + Object().Path() + " has " + fault +
                         ": the puzzle does not start");
        return;
    }
    // The cells have to be stored before ResetStage, which finds them through Floor().
    m_floors = floors;
    for (GridFloor* floor : m_floors) floor->Setup();
    // The first stage is laid out before looking for a save, so without one the floor is already
    // playable.
    ResetStage();
    RestoreBall();
}

void PuzzleGridRolling::RestoreBall() {
    GridRollingState saved;
    if (!LoadState(saved)) return;
    // The stage number is checked before it becomes m_curStage, because CurStage() indexes
    // m_stages without a test.
    const bool onStage = saved.m_stage >= 0 && saved.m_stage < static_cast<std::int32_t>(m_stages.size());
    if (onStage) {
        m_curStage = saved.m_stage;
        // Sets the occupancy flags of the saved stage, against which the saved cell is tested
        // below.
        ResetStage();
    }
    // The ball rests on a free cell of its stage (or on the goal of a stage it finished).
    GridFloor* floor = onStage ? Floor(saved.m_ball) : nullptr;
    if (!floor || (floor->IsOccupied && !IsGoal(saved.m_ball.m_row, saved.m_ball.m_col))) {
        DropState("puts the ball where this floor has no room for it");
        // m_curStage may already hold the saved stage, so it goes back to the first one before the
        // layout is redone.
        m_curStage = 0;
        ResetStage();
        return;
    }
    // Comes after ResetStage, which has put the ball on the stage's initial cell.
    m_cur = saved.m_ball;
    m_target->Rect().anchoredPosition = GetFloorPos(m_cur);
}

void PuzzleGridRolling::SaveBall() {
    GridRollingState state{m_curStage, m_cur};
    SaveState(state);
}

GridFloor* PuzzleGridRolling::Floor(GridData g) const {
    // Each axis is tested on its own: on a 3 x 3 floor (3, 0) would otherwise give index 3, which
    // is the cell (0, 1).
    if (g.m_row < 0 || g.m_row >= m_width.m_row || g.m_col < 0 || g.m_col >= m_width.m_col) return nullptr;
    // m_row runs along a line of cells and m_col counts the lines, so with m_row 3 the cell (2, 1)
    // is child 2 + 1 * 3 = 5.
    return m_floors[static_cast<size_t>(g.m_row + g.m_col * m_width.m_row)];
}

Host::Vector2 PuzzleGridRolling::GetFloorPos(GridData gridData) const {
    const GridFloor* floor = Floor(gridData);
    return floor ? floor->Pos() : Host::Vector2();
}

bool PuzzleGridRolling::IsGoal(int r, int c) const {
    return CurStage().HasWin(GridData(r, c));
}

void PuzzleGridRolling::SetGroupAlpha(float alpha) {
    if (!m_objectGroup) return;
    if (auto* group = m_objectGroup->GetComponent<Host::AlphaGroup>()) group->alpha = alpha;
}

void PuzzleGridRolling::ResetStage() {
    const GridRollingStage& stage = CurStage();
    m_cur = stage.m_initial;
    m_target->Rect().anchoredPosition = GetFloorPos(m_cur);
    // Clears the marks of the stage before, which would otherwise still stop the ball.
    for (GridFloor* floor : m_floors) floor->IsOccupied = false;
    for (size_t i = 0; i < m_obstacles.size(); ++i) {
        Host::Image* picture = m_obstacles[i];
        if (!picture) continue;
        // All stages share one list of pictures: a stage with two obstacles out of four pictures
        // shows the first two and hides the rest.
        const bool used = i < stage.m_obstacles.size();
        picture->Object().SetActive(used);
        if (!used) continue;
        picture->Rect().anchoredPosition = GetFloorPos(stage.m_obstacles[i]);
        Floor(stage.m_obstacles[i])->IsOccupied = true;
    }
    m_goal->Rect().anchoredPosition = GetFloorPos(stage.m_goal);
    // The goal counts as occupied too, so code that tests IsOccupied must make an exception with
    // IsGoal, as OnMove and RestoreBall do.
    Floor(stage.m_goal)->IsOccupied = true;
    // Zero starts the fade rather than ending it; until it is over IsMoving() is true and the
    // arrows are refused.
    m_resetTime = 0.0f;
    SetGroupAlpha(0.0f);
}

void PuzzleGridRolling::OnMove(int deltaRow, int deltaCol) {
    if (!IsStarted() || !CanPlay() || IsMoving() || m_hasSolved) return;
    // Whatever an earlier move left of the fall-off mark belongs to that move, not to this one.
    m_shoulReset = false;
    std::vector<Host::Vector2> path;
    GridData pos = m_cur;
    GridData end = m_cur;
    bool fellOff = false;
    // The walk starts on the ball's own cell, so a path of one entry means no movement. From (0,
    // 0) to the right on a 3 x 3 floor, an obstacle at (2, 0) ends the roll at (1, 0); with no
    // obstacle or goal the path has three cells, then (3, 0) is off the floor and fellOff is set.
    // One delta must be non-zero, or the walk would not advance.
    while (GridFloor* floor = Floor(pos)) {
        if (floor->IsOccupied && !IsGoal(pos.m_row, pos.m_col)) break;
        path.push_back(floor->Pos());
        end = pos;
        // Stops before stepping on, so a ball that reaches a goal on the edge does not count as
        // fallen off.
        if (IsGoal(pos.m_row, pos.m_col)) break;
        pos = {pos.m_row + deltaRow, pos.m_col + deltaCol};
        if (!Floor(pos)) fellOff = true;
    }
    // Blocked at once, or pushed against the edge from the edge cell: no roll, no sound.
    if (path.size() < 2) return;
    // The logical cell is the destination from now on, while the picture is still on its way.
    m_cur = end;
    m_shoulReset = fellOff;
    m_pathwayable = std::make_unique<CPathwayable>(path, m_rollDuration);
    PlaySound(m_rollSound);
}

void PuzzleGridRolling::UpdateVariant(float dt) {
    if (m_pathwayable) {
        // The path advances per call and is not given dt; only the fade below runs on time.
        if (m_pathwayable->Moving(false)) {
            m_target->Rect().anchoredPosition = m_pathwayable->Cur();
        } else {
            m_pathwayable.reset();
            if (m_shoulReset) {
                m_shoulReset = false;
                ResetStage();
            } else {
                CheckWin();
            }
            // Saved after the outcome is settled, so the record holds the new start cell after a
            // fall or a won stage, not the end of the roll.
            SaveBall();
        }
    }
    if (m_resetTime) {
        *m_resetTime += dt;
        // A duration of zero or less finishes the fade at once; with 0.1 and 0.05 elapsed, alpha
        // is 0.5.
        const float t = m_resetDuration > 0.0f ? std::min(*m_resetTime / m_resetDuration, 1.0f) : 1.0f;
        SetGroupAlpha(t);
        if (t >= 1.0f) m_resetTime.reset();
    }
}

void PuzzleGridRolling::CheckWin() {
    if (!CurStage().HasWin(m_cur)) return;
    ++m_curStage;
    if (m_curStage >= static_cast<int>(m_stages.size())) {
        // Steps back to the last stage so that CurStage() stays valid: with three stages the index
        // goes from 2 to 3 and back to 2, and the ball stays on the goal.
        m_curStage = static_cast<int>(m_stages.size()) - 1;
        m_hasSolved = true;
        return;
    }
    ResetStage();
}

void PuzzleGridRolling::ForceSolve() {
    m_hasSolved = true;
    if (!IsStarted()) return;
    m_pathwayable.reset();
    m_shoulReset = false;
    m_curStage = static_cast<int>(m_stages.size()) - 1;
    // Places the last stage's obstacles and goal, but also puts the ball on its start and begins a
    // fade, so the lines below must follow to undo both.
    ResetStage();
    m_cur = CurStage().m_goal;
    m_target->Rect().anchoredPosition = GetFloorPos(m_cur);
    m_resetTime.reset();
    SetGroupAlpha(1.0f);
}

namespace {

// Every stage of the rolling floor must bring the ball to its goal.
void CheckGridRolling(PuzzleGridRolling& rolling, Host::ContentCheck& check) {
    if (rolling.m_floorGroup) {
        const size_t floors = rolling.m_floorGroup->GetComponentsInChildren<GridFloor>(true).size();
        // A negative product becomes 0 before the cast, which would otherwise turn it into a huge
        // count.
        const size_t wanted = static_cast<size_t>(std::max(0, rolling.m_width.m_row * rolling.m_width.m_col));
        if (floors != wanted)
            check.Problem(std::to_string(floors) + " floor cells for a floor of " + std::to_string(wanted));
    }
    if (rolling.m_stages.empty()) check.Problem("no stages");
    int total = 0;
    for (size_t i = 0; i < rolling.m_stages.size(); ++i) {
        const GridRollingStage& s = rolling.m_stages[i];
        const GridRules::RollStage stage{s.m_initial, s.m_goal, s.m_obstacles};
        const std::string where = "stage " + std::to_string(i) + ": ";
        // The tests run in this order so that rolls are searched for only on a stage that passed
        // the others.
        if (const std::string fault = GridRules::CheckRollStage(stage, rolling.m_width); !fault.empty()) {
            check.Problem(where + fault);
        } else if (s.m_obstacles.size() > rolling.m_obstacles.size()) {
            check.Problem(where + std::to_string(s.m_obstacles.size()) + " obstacles but " +
                          std::to_string(rolling.m_obstacles.size()) + " obstacle pictures");
        } else if (const auto rolls = GridRules::MinimalRolls(stage, rolling.m_width)) {
            total += *rolls;
        } else {
            check.Problem(where + "no rolls bring the ball to its goal");
        }
    }
    // The total leaves out failed stages, so it is reported only when there are no problems;
    // stages of 4 and 3 rolls give 7.
    if (check.Problems().empty())
        check.Warning("solvable in " + std::to_string(total) + " rolls at least over " +
                      std::to_string(rolling.m_stages.size()) + " stages");
}

}  // namespace

void RegisterGridRolling(Host::ComponentRegistry& r) {
    r.Register<PuzzleGridRolling>("PuzzleGridRolling");
    r.Register<GridFloor>("GridFloor");
    r.AddCheck<PuzzleGridRolling>("PuzzleGridRolling", CheckGridRolling);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowLeft", &PuzzleGridRolling::OnArrowLeft);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowRight", &PuzzleGridRolling::OnArrowRight);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowUp", &PuzzleGridRolling::OnArrowUp);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowDown", &PuzzleGridRolling::OnArrowDown);
}

}  // namespace Velmora::Puzzle
