#include "puzzle/kinds/PuzzleHanoi.h"

#include <algorithm>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/HanoiStack.h"
#include "puzzle/kinds/HanoiUnit.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"

namespace Velmora::Puzzle {

void PuzzleHanoi::StartProcessor(ISceneStarter&) {
    const std::string where = "PuzzleHanoi " + Object().Path();
    m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), nullptr), m_stacks.end());
    m_units.erase(std::remove(m_units.begin(), m_units.end(), nullptr), m_units.end());
    m_isValid = !m_stacks.empty() && !m_units.empty() && m_targetStack &&
                std::find(m_stacks.begin(), m_stacks.end(), m_targetStack) != m_stacks.end();
    if (!m_isValid) {
        Host::Log::Error(where + " needs discs, pegs and a target peg among its pegs; it does not start");
        return;
    }
    for (HanoiStack* stack : m_stacks) stack->Setup();
    for (IHanoiDisc* unit : m_units) {
        auto& disc = static_cast<HanoiUnit&>(*unit);
        disc.Setup(*this);
        if (!m_stacks.front()->AddStack(disc))
            Host::Log::Error(where + ": disc " + disc.Object().Path() +
                             " is heavier than the one below it; list the discs heaviest first");
    }
}

void PuzzleHanoi::UpdateVariant(float dt) {
    for (IHanoiDisc* unit : m_units) unit->UpdateUnit(dt);
}

HanoiStack* PuzzleHanoi::GetNearestStack(const Host::LayoutRect& rect) const {
    if (m_stacks.empty()) return nullptr;
    HanoiStack* nearest = m_stacks.front();
    float best = nearest->Distance(rect);
    for (HanoiStack* stack : m_stacks) {
        const float d = stack->Distance(rect);
        if (d < best) {
            best = d;
            nearest = stack;
        }
    }
    return nearest;
}

bool PuzzleHanoi::Process(IHanoiDisc& unit) {
    if (!CanMove()) return false;
    auto& disc = static_cast<HanoiUnit&>(unit);
    HanoiStack* stack = GetNearestStack(disc.Rect());
    const bool placed = stack && stack->AddStack(disc);
    if (placed)
        CheckSolve();
    else
        disc.Rect().anchoredPosition = disc.StackedPos;
    PlaySound(m_dropSound);
    return placed;
}

void PuzzleHanoi::CheckSolve() {
    if (!m_targetStack) return;
    for (IHanoiDisc* unit : m_units)
        if (!m_targetStack->Contains(static_cast<HanoiUnit&>(*unit))) return;
    m_hasSolved = true;
}

void PuzzleHanoi::ForceSolve() {
    m_hasSolved = true;
    if (!m_isValid) return;
    for (HanoiStack* stack : m_stacks) stack->Clear();
    std::vector<HanoiUnit*> discs;
    for (IHanoiDisc* unit : m_units) discs.push_back(&static_cast<HanoiUnit&>(*unit));
    std::stable_sort(discs.begin(), discs.end(),
                     [](const HanoiUnit* a, const HanoiUnit* b) { return a->m_weight > b->m_weight; });
    for (HanoiUnit* disc : discs) m_targetStack->AddStack(*disc);
}

std::optional<int> PuzzleHanoi::MinimalMoves() const {
    std::vector<int> weights;
    for (IHanoiDisc* unit : m_units) {
        if (!unit) return std::nullopt;
        weights.push_back(static_cast<const HanoiUnit&>(*unit).m_weight);
    }
    const auto target = std::find(m_stacks.begin(), m_stacks.end(), m_targetStack);
    if (weights.empty() || !m_targetStack || target == m_stacks.end()) return std::nullopt;
    return MinimalTowerMoves(weights, static_cast<int>(m_stacks.size()),
                             static_cast<int>(target - m_stacks.begin()));
}

void RegisterHanoi(Host::ComponentRegistry& r) {
    r.Register<PuzzleHanoi>("PuzzleHanoi");
    r.AddCheck<PuzzleHanoi>("PuzzleHanoi", [](PuzzleHanoi& towers, Host::ContentCheck& check) {
        if (const auto moves = towers.MinimalMoves())
            check.Warning("the towers are solvable, fewest moves: " + std::to_string(*moves));
        else
            check.Problem(
                "the towers cannot be solved: the discs (heaviest first) never all reach the target peg");
    });
    r.Register<HanoiStack>("HanoiStack");
    r.Register<HanoiUnit>("HanoiUnit");
}

}  // namespace Velmora::Puzzle
