/*
 * Drives a target that pushes on by itself until a block stands in its way, and accepts swipes
 * only while it is held up. Each frame UpdateVariant first sees whether there is anything to save,
 * then tries one step of the target; the moving flag it sets decides whether Process may say yes.
 * Positions live in the layout rectangles themselves, and saving and restoring read and write them
 * there. At start the axis is settled and the target checked before anything is restored, as
 * restoring relies on both. A content check hands the same layout to MinimalBlockMoves.
 */
#include "puzzle/kinds/PuzzleSwipeBlocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "ui/LayoutRectExtensions.h"

namespace Velmora::Puzzle {

void PuzzleSwipeBlocks::Fields(Host::FieldVisitor& v) {
    v("m_units", m_units);
    v("m_target", m_target);
    v("m_targetEnd", m_targetEnd);
    v("m_targetAxis", m_targetAxis);
    v("m_swipeSound", m_swipeSound);
    v("m_targetSpeed", m_targetSpeed);
}

void PuzzleSwipeBlocks::StartProcessor(ISceneStarter&) {
    const std::string where = "PuzzleSwipeBlocks " + Object().Path();
    for (LinearSwipingUnit* unit : m_units)
        if (unit) unit->Setup(*this);
    m_axisTarget = static_cast<int>(m_targetAxis);
    if (m_axisTarget != 0 && m_axisTarget != 1) {
        Host::Log::Error(where + " has target axis " + std::to_string(m_axisTarget) +
                         "; it moves horizontally");
        m_axisTarget = 0;
    }
    // Stays true only with a target, a positive finite speed and a finite end; otherwise
    // UpdateVariant does nothing and no saved state is loaded.
    m_canRun = true;
    if (!m_target) {
        Host::Log::Error(where + " has no m_target to free");
        m_canRun = false;
    }
    if (!std::isfinite(m_targetSpeed) || m_targetSpeed <= 0.0f || !std::isfinite(m_targetEnd)) {
        Host::Log::Error(where +
                         " needs a positive m_targetSpeed and a finite m_targetEnd; the target stays");
        m_canRun = false;
    }
    if (!m_canRun) return;
    RestoreBlocks();
    // Taken after restoring, so the first frame finds nothing moved and does not save again what
    // was just loaded.
    m_saved = Along();
    m_savedTargetAt = TargetAt();
}

namespace {
float& AlongOf(Host::LayoutRect& rect, int axis) {
    return axis == 0 ? rect.anchoredPosition.x : rect.anchoredPosition.y;
}
// A missing block or rectangle reads as 0, which keeps the list from Along() index for index with
// m_units.
float AlongOf(const LinearSwipingUnit* block) {
    Host::LayoutRect* rect = block ? block->Target() : nullptr;
    return rect ? AlongOf(*rect, block->AxisIndex()) : 0.0f;
}
}  // namespace

// Returns a reference into the target's rectangle, so assigning to it moves the target. m_target
// must be set.
float& PuzzleSwipeBlocks::TargetAt() const {
    return AlongOf(m_target->Rect(), m_axisTarget);
}

std::vector<float> PuzzleSwipeBlocks::Along() const {
    std::vector<float> along;
    for (const LinearSwipingUnit* block : m_units) along.push_back(AlongOf(block));
    return along;
}

// `along` needs an entry for each unit; RestoreBlocks passes only lists that Fits has measured or
// Along() has built.
void PuzzleSwipeBlocks::Place(const std::vector<float>& along, float targetAt) {
    for (size_t i = 0; i < m_units.size(); ++i)
        if (Host::LayoutRect* rect = m_units[i] ? m_units[i]->Target() : nullptr)
            AlongOf(*rect, m_units[i]->AxisIndex()) = along[i];
    TargetAt() = targetAt;
}

// Every block on its track, the target between its start and its end, nothing on anything.
bool PuzzleSwipeBlocks::Fits(const SwipeBlocksState& state) const {
    // TargetAt() still gives the start from content here, because this runs before Place. Overlaps
    // are not looked at; RestoreBlocks tests them once the pieces are placed.
    if (state.m_along.size() != m_units.size() || !std::isfinite(state.m_targetAt) ||
        state.m_targetAt < TargetAt() || state.m_targetAt > m_targetEnd)
        return false;
    for (size_t i = 0; i < m_units.size(); ++i) {
        const LinearSwipingUnit* block = m_units[i];
        if (!block || !block->Target() || !std::isfinite(state.m_along[i]) ||
            state.m_along[i] < block->m_min || state.m_along[i] > block->m_max)
            return false;
    }
    return true;
}

void PuzzleSwipeBlocks::RestoreBlocks() {
    SwipeBlocksState saved;
    if (!LoadState(saved)) return;
    // The layout from content, remembered before Place overwrites it, to go back to if the saved
    // one is refused.
    const std::vector<float> content = Along();
    const float start = TargetAt();
    bool fits = Fits(saved);
    if (fits) Place(saved.m_along, saved.m_targetAt);
    // HitsBlock reads the rectangles where they stand, so all pieces have to be placed before any
    // is tested. Target() can be dereferenced because Fits has refused missing blocks.
    for (size_t i = 0; fits && i < m_units.size(); ++i) {
        const Host::LayoutRect& rect = *m_units[i]->Target();
        fits = !HitsBlock(rect, rect.anchoredPosition, m_units[i]) &&
               !LayoutRectExtensions::Intersects(rect, m_target->Rect(), rect.anchoredPosition);
    }
    if (fits) return;
    Place(content, start);
    DropState("puts blocks off their tracks or on each other");
}

void PuzzleSwipeBlocks::SaveWhenLetGo() {
    // Asked every frame: it compares, and builds the record only when something has moved and
    // come to rest.
    if (m_isTargetLerping) return;
    // An exact comparison will do: resting pieces keep the very values stored in the last
    // snapshot.
    bool moved = TargetAt() != m_savedTargetAt;
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (m_units[i] && m_units[i]->IsSwiping()) return;
        moved = moved || i >= m_saved.size() || AlongOf(m_units[i]) != m_saved[i];
    }
    if (!moved) return;
    // The snapshot is renewed along with the save, so a layout at rest is written once and not
    // every frame.
    m_saved = Along();
    m_savedTargetAt = TargetAt();
    SwipeBlocksState state{m_saved, m_savedTargetAt};
    SaveState(state);
}

// Uses the size of `rect` but the position `pos`, so a step can be tried before it is made. A null
// `except` tests against every block.
bool PuzzleSwipeBlocks::HitsBlock(const Host::LayoutRect& rect, Host::Vector2 pos,
                                  const ISwipingUnit* except) const {
    for (const LinearSwipingUnit* unit : m_units) {
        if (!unit || unit == except || !unit->Target()) continue;
        if (LayoutRectExtensions::Intersects(rect, *unit->Target(), pos)) return true;
    }
    return false;
}

// Moves nothing itself; it only answers whether the step is free, and sounds the swipe if so.
bool PuzzleSwipeBlocks::Process(ISwipingUnit& unit) {
    if (!CanPlay() || m_isTargetLerping || !unit.Target()) return false;
    const Host::Vector2 next = unit.NextSwipePos();
    // The whole step is refused when it would run into anything; it is never shortened.
    if (HitsBlock(*unit.Target(), next, &unit)) return false;
    // The target is tested on its own, as HitsBlock goes through m_units only.
    if (m_target && LayoutRectExtensions::Intersects(*unit.Target(), m_target->Rect(), next)) return false;
    PlaySound(m_swipeSound, true);
    return true;
}

void PuzzleSwipeBlocks::UpdateVariant(float dt) {
    if (m_hasSolved || !m_canRun) return;
    // Comes before the step, so it sees the moving flag of the previous frame. Once solved, the
    // return above ends saving too, and the escaped position is not stored.
    SaveWhenLetGo();
    Host::LayoutRect& target = m_target->Rect();
    Host::Vector2 candidate = target.anchoredPosition;
    (m_axisTarget == 0 ? candidate.x : candidate.y) += m_targetSpeed * dt;
    // A blocked step is dropped whole, so the target may rest up to one step short of the block:
    // at speed 400 and dt 0.016 that is 6.4 units. The step is tried again each frame, so the
    // target sets off once the way is clear.
    if (HitsBlock(target, candidate, nullptr)) {
        m_isTargetLerping = false;
        return;
    }
    m_isTargetLerping = true;
    target.anchoredPosition = candidate;
    if ((m_axisTarget == 0 ? candidate.x : candidate.y) > m_targetEnd) m_hasSolved = true;
}

void PuzzleSwipeBlocks::ForceSolve() {
    m_hasSolved = true;
    m_isTargetLerping = false;
    if (!m_target || !m_canRun) return;
    Host::Vector2 at = m_target->Rect().anchoredPosition;
    float& coordinate = m_axisTarget == 0 ? at.x : at.y;
    // UpdateVariant counts the target as through only beyond the end, so it is put one unit past:
    // an end of 300 gives 301. A target already past stays where it is.
    if (coordinate <= m_targetEnd) coordinate = m_targetEnd + 1.0f;
    m_target->Rect().anchoredPosition = at;
}

// Reads the content fields, not m_axisTarget, so it does not depend on StartProcessor having run.
// An axis other than 1 counts as 0, as it does for the target at start.
std::optional<BlocksSetup> PuzzleSwipeBlocks::Setup() const {
    if (!m_target) return std::nullopt;
    BlocksSetup setup;
    setup.targetPos = m_target->Rect().anchoredPosition;
    setup.targetSize = LayoutRectExtensions::Size(m_target->Rect());
    setup.targetAxis = static_cast<int>(m_targetAxis) == 1 ? 1 : 0;
    setup.targetEnd = m_targetEnd;
    for (const LinearSwipingUnit* block : m_units) {
        if (!block || !block->m_target) return std::nullopt;
        const Host::LayoutRect& r = block->m_target->Rect();
        const int axis = static_cast<int>(block->m_axis) == 1 ? 1 : 0;
        // The range is put in ascending order, because the search finds no stops for a block whose
        // min exceeds its max.
        setup.blocks.push_back({r.anchoredPosition, LayoutRectExtensions::Size(r), axis,
                                std::min(block->m_min, block->m_max), std::max(block->m_min, block->m_max)});
    }
    return setup;
}

void RegisterSwipeBlocks(Host::ComponentRegistry& r) {
    r.Register<PuzzleSwipeBlocks>("PuzzleSwipeBlocks");
    r.AddCheck<PuzzleSwipeBlocks>("PuzzleSwipeBlocks", [](PuzzleSwipeBlocks& blocks,
                                                          Host::ContentCheck& check) {
        const auto setup = blocks.Setup();
        if (!setup) {
            check.Problem("the sliding blocks need a target and sliding blocks (LinearSwipingUnit) as units");
            return;
        }
        // A solvable layout is reported as well, as a warning that carries the fewest moves; only
        // an empty result becomes a problem.
        if (const auto moves = MinimalBlockMoves(*setup))
            check.Warning("the sliding blocks are solvable, fewest moves: " + std::to_string(*moves));
        else
            check.Problem(
                "the sliding blocks cannot be solved: no way of sliding them lets the target pass its end");
    });
}

}  // namespace Velmora::Puzzle
