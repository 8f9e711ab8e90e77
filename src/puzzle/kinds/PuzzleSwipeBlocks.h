#pragma once
#include <optional>
#include <vector>

#include "puzzle/kinds/CSwipingUnit.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleSolvers.h"

namespace Velmora::Puzzle {

// What the blocks save: where each block (in m_units order) stands along its axis, and where
// the target stands along its own, once it is held up.
struct SwipeBlocksState {
    std::vector<float> m_along;
    float m_targetAt = 0.0f;

    void Fields(Host::FieldVisitor& v) {
        v("m_along", m_along);
        v("m_targetAt", m_targetAt);
    }
};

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
    // Each block's place along its axis.
    std::vector<float> Along() const;
    float& TargetAt() const;
    // The blocks and the target where they were left, when they fit their ranges and each other.
    void RestoreBlocks();
    bool Fits(const SwipeBlocksState& state) const;
    void Place(const std::vector<float>& along, float targetAt);
    // Keeps the blocks' places once no finger moves one and they changed since the last time.
    void SaveWhenLetGo();

    std::vector<float> m_saved;
    float m_savedTargetAt = 0.0f;

    int m_axisTarget = 0;
    bool m_isTargetLerping = false;
    bool m_hasSolved = false;
    bool m_canRun = true;
};

}  // namespace Velmora::Puzzle
