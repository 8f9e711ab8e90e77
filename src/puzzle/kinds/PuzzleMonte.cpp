/*
 * Two flags carry a round: a first tap in Process closes the cups and sets m_isPlaying, and
 * UpdateVariant then calls Shuffle whenever the cups are at rest. The last Shuffle call clears
 * m_isPlaying and sets m_hasShuffled, which makes the next tap a pick. The pick clears
 * m_hasShuffled, so the tap after it begins a new series.
 */
#include "puzzle/kinds/PuzzleMonte.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

void PuzzleMonte::StartProcessor(ISceneStarter&) {
    const std::string where = "PuzzleMonte " + Object().Path();
    m_units.erase(std::remove(m_units.begin(), m_units.end(), nullptr), m_units.end());
    // Shuffle takes two entries of its random order, so fewer than two cups would read past the
    // end.
    m_isValid = m_units.size() >= 2;
    if (!m_isValid) {
        Host::Log::Error(where + " needs at least two cups; it does not start");
        return;
    }
    if (m_stage < 0) {
        Host::Log::Error(where + " has m_stage " + std::to_string(m_stage) +
                         "; it needs 0 or more right picks");
        m_stage = 0;
    }
    if (m_shufflePerStage < 1) {
        Host::Log::Error(where + " has m_shufflePerStage " + std::to_string(m_shufflePerStage) +
                         "; a series needs 1 or more (1 swaps nothing)");
        m_shufflePerStage = 1;
    }
    for (IMonteCup* cup : m_units) cup->Setup(*this);
}

bool PuzzleMonte::IsFlipping() const {
    for (size_t i = 0; i < m_units.size(); ++i)
        if (Cup(i).IsFlipping()) return true;
    return false;
}

bool PuzzleMonte::IsShuffling() const {
    for (size_t i = 0; i < m_units.size(); ++i)
        if (Cup(i).IsShuffling()) return true;
    return false;
}

void PuzzleMonte::UpdateVariant(float dt) {
    if (!m_isValid) return;
    for (IMonteCup* cup : m_units) cup->UpdateUnit(dt);
    // The closing flip also has to finish before the first swap. Cups are updated first, so a new
    // swap can start in the frame the last one ends.
    if (m_isPlaying && !IsFlipping() && !IsShuffling()) Shuffle();
}

void PuzzleMonte::Shuffle() {
    ++m_curShuffle;
    // The count rises before the test: with m_shufflePerStage 5, calls 1 to 4 each swap and call 5
    // ends the series.
    if (m_curShuffle < m_shufflePerStage) {
        const int n = static_cast<int>(m_units.size());
        const std::vector<int> order = MathExtensions::GetUniqueRandomValueArr(0, n, n);
        m_swapper.SetSwap(Cup(static_cast<size_t>(order[0])), Cup(static_cast<size_t>(order[1])));
        ++m_swapsMade;
        PlaySound(m_shuffleSound);
    } else {
        m_isPlaying = false;
        m_hasShuffled = true;
        m_curShuffle = 0;
    }
}

bool PuzzleMonte::Process(IMonteCup& unit) {
    if (!m_isValid || !CanPlay() || IsFlipping() || IsShuffling() || m_isPlaying) return false;
    if (!m_hasShuffled) {
        for (size_t i = 0; i < m_units.size(); ++i) Cup(i).Flip(false);
        m_isPlaying = true;
    } else {
        // Opens the target cups and closes the others, whichever cup was tapped.
        for (size_t i = 0; i < m_units.size(); ++i) Cup(i).Flip(Cup(i).m_isTarget);
        if (static_cast<MonteUnit&>(unit).m_isTarget) ++m_curStage;
        m_hasShuffled = false;
        PlaySound(m_revealSound);
    }
    return true;
}

void PuzzleMonte::ForceSolve() {
    // The larger count is kept, so picks already made are not lowered.
    m_curStage = std::max(m_curStage, m_stage);
    m_isPlaying = m_hasShuffled = false;
}

}  // namespace Velmora::Puzzle
