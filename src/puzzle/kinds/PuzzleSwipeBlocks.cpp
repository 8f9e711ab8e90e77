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
}

bool PuzzleSwipeBlocks::HitsBlock(const Host::LayoutRect& rect, Host::Vector2 pos,
                                  const ISwipingUnit* except) const {
    for (const LinearSwipingUnit* unit : m_units) {
        if (!unit || unit == except || !unit->Target()) continue;
        if (LayoutRectExtensions::Intersects(rect, *unit->Target(), pos)) return true;
    }
    return false;
}

bool PuzzleSwipeBlocks::Process(ISwipingUnit& unit) {
    if (!CanPlay() || m_isTargetLerping || !unit.Target()) return false;
    const Host::Vector2 next = unit.NextSwipePos();
    // The whole step is refused when it would run into anything; it is never shortened.
    if (HitsBlock(*unit.Target(), next, &unit)) return false;
    if (m_target && LayoutRectExtensions::Intersects(*unit.Target(), m_target->Rect(), next)) return false;
    PlaySound(m_swipeSound, true);
    return true;
}

void PuzzleSwipeBlocks::UpdateVariant(float dt) {
    if (m_hasSolved || !m_canRun) return;
    Host::LayoutRect& target = m_target->Rect();
    Host::Vector2 candidate = target.anchoredPosition;
    (m_axisTarget == 0 ? candidate.x : candidate.y) += m_targetSpeed * dt;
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
    if (coordinate <= m_targetEnd) coordinate = m_targetEnd + 1.0f;
    m_target->Rect().anchoredPosition = at;
}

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
        if (const auto moves = MinimalBlockMoves(*setup))
            check.Warning("the sliding blocks are solvable, fewest moves: " + std::to_string(*moves));
        else
            check.Problem(
                "the sliding blocks cannot be solved: no way of sliding them lets the target pass its end");
    });
}

}  // namespace Velmora::Puzzle
