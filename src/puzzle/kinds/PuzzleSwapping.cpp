#include "puzzle/kinds/PuzzleSwapping.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "puzzle/kinds/SwapUnit.h"

namespace Velmora::Puzzle {

void PuzzleSwapping::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    for (size_t i = 0; i < m_units.size(); ++i) m_units[i]->SetupSwapUnit(*this, static_cast<int>(i));
    if (m_units.empty()) Host::Log::Error("PuzzleSwapping " + Object().Path() + " has no pieces to swap");
    if (m_randomizeAtStart) Randomize();
}

bool PuzzleSwapping::AllInPlace() const {
    for (ISwapUnit* unit : m_units)
        if (auto* condition = dynamic_cast<IPuzzleableSolveCondition*>(unit);
            condition && !condition->HasSolved())
            return false;
    return true;
}

void PuzzleSwapping::Randomize() {
    const int n = static_cast<int>(m_units.size());
    if (n < 2) {
        Host::Log::Error("PuzzleSwapping " + Object().Path() + " cannot shuffle fewer than two pieces");
        return;
    }
    Host::Random random;
    // Each piece changes places with another one (never with itself) ...
    for (int i = 0; i < n; ++i) {
        int j = random.Range(0, n - 1);
        if (j >= i) ++j;
        m_swapper.SetSwap(*m_units[static_cast<size_t>(i)], *m_units[static_cast<size_t>(j)]);
    }
    // ... and a shuffle that lands on the solution is undone by one more exchange, so the
    // puzzle never solves itself at start.
    for (int i = 0; i < n && AllInPlace(); ++i)
        for (int j = i + 1; j < n && AllInPlace(); ++j) {
            m_swapper.SetSwap(*m_units[static_cast<size_t>(i)], *m_units[static_cast<size_t>(j)]);
            if (AllInPlace())
                m_swapper.SetSwap(*m_units[static_cast<size_t>(i)], *m_units[static_cast<size_t>(j)]);
        }
}

bool PuzzleSwapping::Process(ISwapUnit& unit) {
    if (!CanPlay()) return false;
    if (m_cur) {
        m_swapper.SetSwap(*m_cur, unit);
        m_cur->SetIsSelected(false);
        m_cur = nullptr;
        PlaySound(m_swapSound);
    } else {
        m_cur = &unit;
        unit.SetIsSelected(true);
        PlaySound(m_selectSound);
    }
    return true;
}

namespace {

// Every place must be some piece's correct place, with one piece for each (a matching of
// pieces to places), and a puzzle that is not shuffled must not start solved.
void CheckSwapping(PuzzleSwapping& swapping, Host::ContentCheck& check) {
    const std::vector<SwapUnit*> pieces = swapping.GetComponentsInChildren<SwapUnit>(true);
    if (pieces.size() < 2) {
        check.Problem(std::to_string(pieces.size()) + " pieces (SwapUnit): swapping needs two or more");
        return;
    }
    std::vector<std::vector<int>> places;
    bool solvedAtStart = true;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const SwapUnit& piece = *pieces[i];
        const std::string name = "piece " + piece.Object().Name();
        if (piece.m_correctOrders.empty()) check.Problem(name + " has no correct place (m_correctOrders)");
        for (int order : piece.m_correctOrders)
            if (order < 0 || static_cast<size_t>(order) >= pieces.size())
                check.Problem(name + " has correct place " + std::to_string(order) + " of " +
                              std::to_string(pieces.size()));
        places.push_back(piece.m_correctOrders);
        const auto& own = piece.m_correctOrders;
        solvedAtStart = solvedAtStart && std::find(own.begin(), own.end(), static_cast<int>(i)) != own.end();
    }
    if (!check.Problems().empty()) return;
    if (MatchedCount(places, pieces.size()) < pieces.size())
        check.Problem(
            "no arrangement puts every piece on a correct place of its own: the puzzle cannot be solved");
    else if (solvedAtStart && !swapping.m_randomizeAtStart)
        check.Problem("every piece starts on a correct place: the puzzle is solved before the first tap");
}

}  // namespace

void RegisterSwapping(Host::ComponentRegistry& r) {
    r.Register<PuzzleSwapping>("PuzzleSwapping");
    r.Register<SwapUnit>("SwapUnit");
    r.AddCheck<PuzzleSwapping>("PuzzleSwapping", CheckSwapping);
}

}  // namespace Velmora::Puzzle
