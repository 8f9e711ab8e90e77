#pragma once
// A ball on a floor of cells, pushed with four arrow buttons: it rolls until an obstacle stops
// it, it reaches the goal, or it leaves the floor (then the stage starts over). Reaching the goal
// of every stage in turn solves the puzzle. The floor's cells come from the children of
// m_floorGroup in order: child i lies at m_row = i mod width (to the right), m_col = i div width
// (downwards).
#include <memory>
#include <optional>
#include <vector>

#include "core/GridData.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/CPathwayable.h"

namespace Velmora::Puzzle {

// One floor cell.
class GridFloor : public Host::Component {
public:
    void Setup() { IsOccupied = false; }
    Host::Vector2 Pos() const { return Rect().anchoredPosition; }
    bool IsOccupied = false;
};

struct GridRollingStage {
    GridData m_initial;
    GridData m_goal;
    std::vector<GridData> m_obstacles;

    bool HasWin(GridData target) const { return target == m_goal; }
    void Fields(Host::FieldVisitor& v) {
        v("m_initial", m_initial);
        v("m_goal", m_goal);
        v("m_obstacles", m_obstacles);
    }
};

// What the floor saves: the stage being played and the cell the ball rests on.
struct GridRollingState {
    std::int32_t m_stage = 0;
    GridData m_ball;

    void Fields(Host::FieldVisitor& v) {
        v("m_stage", m_stage);
        v("m_ball", m_ball);
    }
};

// The floor cells take no input of their own; the processor's input is its four arrows.
class PuzzleGridRolling : public PuzzleProcessor<GridFloor>, public IPuzzleableSolveCondition {
public:
    PuzzleGridRolling();
    ~PuzzleGridRolling() override;

    void UpdateVariant(float dt) override;
    bool Process(GridFloor&) override { return false; }
    bool HasSolved() const override { return m_hasSolved; }
    // Shows the ball on the last stage's goal and takes no more rolls.
    void ForceSolve() override;

    void OnArrowLeft() { OnMove(-1, 0); }
    void OnArrowRight() { OnMove(1, 0); }
    void OnArrowUp() { OnMove(0, -1); }
    void OnArrowDown() { OnMove(0, 1); }
    void OnMove(int deltaRow, int deltaCol);
    Host::Vector2 GetFloorPos(GridData gridData) const;
    void ResetStage();
    void CheckWin();
    bool IsGoal(int r, int c) const;
    bool IsMoving() const { return m_pathwayable != nullptr || m_resetTime.has_value(); }
    bool IsStarted() const { return !m_floors.empty(); }
    int CurStageIndex() const { return m_curStage; }
    GridData Cur() const { return m_cur; }

    void Fields(Host::FieldVisitor& v) override;

    Host::SceneObject* m_target = nullptr;
    GridData m_width{3, 3};
    Host::SceneObject* m_floorGroup = nullptr;
    Host::SceneObject* m_objectGroup = nullptr;
    std::vector<Host::Image*> m_obstacles;
    Host::Image* m_goal = nullptr;
    std::vector<GridRollingStage> m_stages;
    SfxData m_rollSound;
    // Path progress per frame, a share of one cell step.
    float m_rollDuration = 0.5f;
    float m_resetDuration = 0.1f;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    const GridRollingStage& CurStage() const { return m_stages[static_cast<size_t>(m_curStage)]; }
    GridFloor* Floor(GridData g) const;
    void SetGroupAlpha(float alpha);
    // The stage and the ball as saved, when they fit the floor.
    void RestoreBall();
    void SaveBall();

    std::vector<GridFloor*> m_floors;
    GridData m_cur;
    std::unique_ptr<CPathwayable> m_pathwayable;
    int m_curStage = 0;
    bool m_shoulReset = false;
    // Seconds into the stage-start fade, while it runs.
    std::optional<float> m_resetTime;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
