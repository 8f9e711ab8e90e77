/*
 * Runs the disc towers: sets them up or restores them, judges each released disc, and notices when
 * the target peg holds them all. The pegs carry the state, and every placement here goes through
 * AddStack, which refuses a disc that may not rest on the one below. Saves name a disc by its
 * index in m_units, so that list must keep its order. Pegs and discs are set up before any disc is
 * placed.
 */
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
    // Nulls go first, since the code below dereferences every entry and saved indices count the
    // cleaned lists.
    m_stacks.erase(std::remove(m_stacks.begin(), m_stacks.end(), nullptr), m_stacks.end());
    m_units.erase(std::remove(m_units.begin(), m_units.end(), nullptr), m_units.end());
    // The target must be among m_stacks, because a released disc is only offered to pegs from that
    // list.
    m_isValid = !m_stacks.empty() && !m_units.empty() && m_targetStack &&
                std::find(m_stacks.begin(), m_stacks.end(), m_targetStack) != m_stacks.end();
    if (!m_isValid) {
        Host::Log::Error(where + " needs discs, pegs and a target peg among its pegs; it does not start");
        return;
    }
    for (HanoiStack* stack : m_stacks) stack->Setup();
    for (HanoiUnit* disc : m_units) disc->Setup(*this);
    // A half-built tower comes back as it was left.
    if (HanoiState saved; LoadState(saved)) {
        // A failed Restore can leave some discs already on pegs; StackOnFirstPeg clears them
        // before building the start position.
        if (Restore(saved)) return;
        DropState("does not fit these pegs and discs");
    }
    StackOnFirstPeg();
}

void PuzzleHanoi::StackOnFirstPeg() {
    for (HanoiStack* stack : m_stacks) stack->Clear();
    for (HanoiUnit* disc : m_units)
        if (!m_stacks.front()->AddStack(*disc))
            Host::Log::Error("PuzzleHanoi " + Object().Path() + ": disc " + disc->Object().Path() +
                             " is heavier than the one below it; list the discs heaviest first");
}

bool PuzzleHanoi::Restore(const HanoiState& state) {
    if (state.m_pegs.size() != m_stacks.size()) return false;
    std::vector<bool> placed(m_units.size(), false);
    for (HanoiStack* stack : m_stacks) stack->Clear();
    // With three discs, {0, 2}, {1}, {} is accepted if weights allow; {0, 0}, {1}, {2} fails at
    // the second 0, and {0}, {1}, {} fails at the end because disc 2 lies nowhere.
    for (size_t peg = 0; peg < m_stacks.size(); ++peg)
        for (const std::int32_t i : state.m_pegs[peg]) {
            // A negative index turns into a huge value here, so the test below looks at i first
            // and reads placed[disc] only after the range check.
            const auto disc = static_cast<size_t>(i);
            // Each disc once, and never on a lighter one.
            if (i < 0 || disc >= m_units.size() || placed[disc] || !m_stacks[peg]->AddStack(*m_units[disc]))
                return false;
            placed[disc] = true;
        }
    return std::all_of(placed.begin(), placed.end(), [](bool p) { return p; });
}

void PuzzleHanoi::Save() {
    HanoiState state;
    for (const HanoiStack* stack : m_stacks) {
        // An empty peg gets a list as well, since Restore expects exactly one per peg.
        state.m_pegs.emplace_back();
        for (const HanoiUnit* disc : stack->Discs()) {
            const auto at = std::find(m_units.begin(), m_units.end(), disc);
            state.m_pegs.back().push_back(static_cast<std::int32_t>(at - m_units.begin()));
        }
    }
    SaveState(state);
}

void PuzzleHanoi::UpdateVariant(float dt) {
    for (HanoiUnit* disc : m_units) disc->UpdateUnit(dt);
}

HanoiStack* PuzzleHanoi::GetNearestStack(const Host::LayoutRect& rect) const {
    if (m_stacks.empty()) return nullptr;
    HanoiStack* nearest = m_stacks.front();
    float best = nearest->Distance(rect);
    for (HanoiStack* stack : m_stacks) {
        const float d = stack->Distance(rect);
        // Strictly less, so on a tie the peg listed first wins: distances 40, 25, 25 give the
        // second peg.
        if (d < best) {
            best = d;
            nearest = stack;
        }
    }
    return nearest;
}

bool PuzzleHanoi::Process(IHanoiDisc& unit) {
    HanoiUnit* disc = PieceOf(unit);
    if (!CanMove() || !disc) return false;
    HanoiStack* stack = GetNearestStack(disc->Rect());
    // Only the nearest peg is tried; if it refuses the disc, no other peg is considered.
    const bool placed = stack && stack->AddStack(*disc);
    if (placed) {
        Save();
        CheckSolve();
    } else {
        disc->Rect().anchoredPosition = disc->StackedPos;
    }
    PlaySound(m_dropSound);
    return placed;
}

void PuzzleHanoi::CheckSolve() {
    if (!m_targetStack) return;
    // The order on the peg needs no test, as AddStack has already enforced it.
    for (const HanoiUnit* disc : m_units)
        if (!m_targetStack->Contains(*disc)) return;
    m_hasSolved = true;
}

void PuzzleHanoi::ForceSolve() {
    m_hasSolved = true;
    if (!m_isValid) return;
    // Empties every peg first, so no disc is still listed on its old one when the target is
    // filled.
    for (HanoiStack* stack : m_stacks) stack->Clear();
    // Sorts a copy, because reordering m_units would change which disc a saved index means.
    std::vector<HanoiUnit*> discs = m_units;
    // Heaviest first, as AddStack needs it: weights 1, 3, 2 are stacked as 3, 2, 1.
    std::stable_sort(discs.begin(), discs.end(),
                     [](const HanoiUnit* a, const HanoiUnit* b) { return a->m_weight > b->m_weight; });
    for (HanoiUnit* disc : discs) m_targetStack->AddStack(*disc);
}

std::optional<int> PuzzleHanoi::MinimalMoves() const {
    std::vector<int> weights;
    for (const HanoiUnit* disc : m_units) {
        // Does not count on the clean-up in StartProcessor, so a null disc means no answer.
        if (!disc) return std::nullopt;
        weights.push_back(disc->m_weight);
    }
    const auto target = std::find(m_stacks.begin(), m_stacks.end(), m_targetStack);
    if (weights.empty() || !m_targetStack || target == m_stacks.end()) return std::nullopt;
    // The target is passed as its position among the pegs, so the third peg is 2.
    return MinimalTowerMoves(weights, static_cast<int>(m_stacks.size()),
                             static_cast<int>(target - m_stacks.begin()));
}

void RegisterHanoi(Host::ComponentRegistry& r) {
    r.Register<PuzzleHanoi>("PuzzleHanoi");
    r.AddCheck<PuzzleHanoi>("PuzzleHanoi", [](PuzzleHanoi& towers, Host::ContentCheck& check) {
        // MinimalMoves also returns nothing for a null disc, an empty disc list or a target
        // outside the pegs, so those set-ups get the problem below too.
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
