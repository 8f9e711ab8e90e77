/*
 * Exchanges pieces in pairs, either by taps or by an optional shuffle at start. Process remembers
 * the first tapped piece in m_cur and swaps it with the second; Randomize uses the same m_swapper
 * directly, without sounds or selection.
 */
#include "puzzle/kinds/PuzzleSwapping.h"

#include <string>

#include "platform/Log.h"
#include "platform/Random.h"

namespace Velmora::Puzzle {

void PuzzleSwapping::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    for (size_t i = 0; i < m_units.size(); ++i) m_units[i]->SetupSwapUnit(*this, static_cast<int>(i));
    if (m_units.empty()) Host::Log::Error("PuzzleSwapping " + Object().Path() + " has no pieces to swap");
    if (m_randomizeAtStart) Randomize();
}

// A piece that is no solve condition counts as in place.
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
    // Tapping the selected piece again takes this path too, with the same piece on both sides.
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

}  // namespace Velmora::Puzzle
