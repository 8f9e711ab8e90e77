#pragma once
#include <optional>

#include "puzzle/kinds/CSwipingUnit.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleSolvers.h"

namespace Velmora::Puzzle {

// Sliding blocks: the target block moves by itself along m_targetAxis (positive direction) at
// m_targetSpeed until a block stands in its way; the player slides the blocks (linear swiping
// units, listed as m_units) to clear its path, but only while the target is held up. The
// puzzle is solved once the target passes m_targetEnd. Rectangles overlap when they touch.
class PuzzleSwipeBlocks : public PuzzleProcessor<ISwipingUnit, LinearSwipingUnit>,
                          public IPuzzleableSolveCondition {
public:
    bool Process(ISwipingUnit& unit) override;
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    // Shows the target escaped, at its end.
    void ForceSolve() override;

    bool IsTargetMoving() const { return m_isTargetLerping; }
    // The set-up as content gives it, for the solvability search; nothing when a piece is
    // missing or is not a sliding block.
    std::optional<BlocksSetup> Setup() const;

    void Fields(Host::FieldVisitor& v) override;

    Host::SceneObject* m_target = nullptr;
    float m_targetEnd = 0.0f;
    SwipeAxis m_targetAxis = SwipeAxis::Horizontal;
    SfxData m_swipeSound;
    float m_targetSpeed = 400.0f;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // Would `rect` placed at `pos` overlap any block but `except`?
    bool HitsBlock(const Host::LayoutRect& rect, Host::Vector2 pos, const ISwipingUnit* except) const;

    int m_axisTarget = 0;
    bool m_isTargetLerping = false;
    bool m_hasSolved = false;
    bool m_canRun = true;
};

}  // namespace Velmora::Puzzle
