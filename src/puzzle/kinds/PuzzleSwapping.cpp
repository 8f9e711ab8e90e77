#include "puzzle/kinds/PuzzleSwapping.h"

#include <algorithm>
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
    // Pieces moved in an earlier run stand where they were left, shuffled or not.
    if (RestorePlaces() || !m_randomizeAtStart) return;
    Randomize();
    SavePlaces();
}

bool PuzzleSwapping::RestorePlaces() {
    SwapState saved;
    if (!LoadState(saved)) return false;
    // Each piece is set up on the place of its own index: the places as content lays them out.
    std::vector<CommonSwapData> places;
    for (const SwapUnit* unit : m_units) places.push_back(unit->SwapData());
    if (!IsOrderOf(saved.m_places, places.size())) {
        DropState("is no order of these " + std::to_string(places.size()) + " pieces");
        return false;
    }
    for (size_t i = 0; i < m_units.size(); ++i)
        m_units[i]->SetSwapData(places[static_cast<size_t>(saved.m_places[i])]);
    return true;
}

void PuzzleSwapping::SavePlaces() {
    SwapState state;
    for (const SwapUnit* unit : m_units) state.m_places.push_back(unit->SwapData().m_index);
    SaveState(state);
}

bool PuzzleSwapping::AllInPlace() const {
    return std::all_of(m_units.begin(), m_units.end(),
                       [](const SwapUnit* unit) { return unit->HasSolved(); });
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
        // Stepping over i leaves out the piece itself: with i = 1, a draw of 0 stays 0, while 1
        // and 2 become 2 and 3.
        int j = random.Range(0, n - 1);
        if (j >= i) ++j;
        m_swapper.SetSwap(*m_units[static_cast<size_t>(i)], *m_units[static_cast<size_t>(j)]);
    }
    // ... and a shuffle that lands on the solution is undone by one more exchange, so the
    // puzzle never solves itself at start.
    for (int i = 0; i < n && AllInPlace(); ++i)
        for (int j = i + 1; j < n && AllInPlace(); ++j) {
            // An exchange that still leaves everything in place is repeated to take it back,
            // before the next pair is tried.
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
        SavePlaces();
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
