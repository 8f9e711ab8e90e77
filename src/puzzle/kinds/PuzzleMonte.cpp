/*
 * Runs a shell game in rounds of two taps: the first starts a series of random swaps, the second
 * picks a cup and reveals the targets. m_isPlaying marks a running series and m_hasShuffled a
 * finished one waiting for its pick; taps are refused while a series runs or cups still move. The
 * per-frame update drives the series, launching the next swap once all cups are at rest. Right
 * picks add up in m_curStage, the only progress saved.
 */
#include "puzzle/kinds/PuzzleMonte.h"

#include <algorithm>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/MonteUnit.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "ui/MathExtensions.h"

namespace Velmora::Puzzle {

void PuzzleMonte::StartProcessor(ISceneStarter&) {
    const std::string where = "PuzzleMonte " + Object().Path();
    m_units.erase(std::remove(m_units.begin(), m_units.end(), nullptr), m_units.end());
    // Shuffle reads the first two entries of its random order, so one cup is not enough.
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
    for (MonteUnit* cup : m_units) cup->Setup(*this);
    // Runs after m_stage is corrected, because the saved count is judged against it.
    RestorePicks();
}

void PuzzleMonte::RestorePicks() {
    MonteState saved;
    if (!LoadState(saved)) return;
    // As many as the game asks for would have solved it, and a solve is kept by the puzzle.
    if (saved.m_picks < 0 || saved.m_picks >= m_stage) {
        DropState("has " + std::to_string(saved.m_picks) + " right picks of the " + std::to_string(m_stage) +
                  " this game asks for");
        return;
    }
    m_curStage = saved.m_picks;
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
    for (MonteUnit* cup : m_units) cup->UpdateUnit(dt);
    // Cups are updated first, so this sees their state for the current frame; the first swap waits
    // here until the flips begun by Process are over.
    if (m_isPlaying && !IsFlipping() && !IsShuffling()) Shuffle();
}

void PuzzleMonte::Shuffle() {
    ++m_curShuffle;
    // Counted before the test, so a series of 4 makes three swaps and the fourth call ends it.
    if (m_curShuffle < m_shufflePerStage) {
        const int n = static_cast<int>(m_units.size());
        const std::vector<int> order = MathExtensions::GetUniqueRandomValueArr(0, n, n);
        // The first two entries name the pair to swap and must be two different cups.
        m_swapper.SetSwap(Cup(static_cast<size_t>(order[0])), Cup(static_cast<size_t>(order[1])));
        ++m_swapsMade;
        PlaySound(m_shuffleSound);
    } else {
        // Reached only with the cups at rest, so a pick opens after the last swap has finished.
        m_isPlaying = false;
        m_hasShuffled = true;
        m_curShuffle = 0;
    }
}

bool PuzzleMonte::Process(IMonteCup& unit) {
    if (!m_isValid || !CanPlay() || IsFlipping() || IsShuffling() || m_isPlaying) return false;
    // On the tap that starts a series it does not matter which cup was touched.
    if (!m_hasShuffled) {
        for (size_t i = 0; i < m_units.size(); ++i) Cup(i).Flip(false);
        m_isPlaying = true;
    } else {
        // Each target cup is flipped open whether or not it was the one picked, so a wrong pick
        // shows the answer too.
        for (size_t i = 0; i < m_units.size(); ++i) Cup(i).Flip(Cup(i).m_isTarget);
        // A wrong pick leaves the count as it was and saves nothing; it still ends the round, and
        // Process returns true.
        if (const MonteUnit* picked = PieceOf(unit); picked && picked->m_isTarget) {
            ++m_curStage;
            MonteState state{m_curStage};
            SaveState(state);
        }
        m_hasShuffled = false;
        PlaySound(m_revealSound);
    }
    return true;
}

void PuzzleMonte::ForceSolve() {
    // The larger value is kept, so forcing a solve never lowers the count.
    m_curStage = std::max(m_curStage, m_stage);
    // With m_isPlaying off, UpdateVariant launches no further swap.
    m_isPlaying = m_hasShuffled = false;
}

namespace {

// Two cups or more, a target among them and a cup that is not one, and picks to make.
void CheckMonte(PuzzleMonte& monte, Host::ContentCheck& check) {
    size_t cups = 0, targets = 0;
    for (size_t i = 0; i < monte.m_units.size(); ++i) {
        const MonteUnit* cup = monte.m_units[i];
        if (!cup) {
            check.Problem("m_units[" + std::to_string(i) + "] is no cup (MonteUnit)");
            continue;
        }
        ++cups;
        // The flag adds 1 for a target and 0 otherwise.
        targets += cup->m_isTarget;
        if (!cup->m_open) check.Problem("cup " + cup->Object().Name() + " has no lifted picture (m_open)");
    }
    if (cups < 2) check.Problem(std::to_string(cups) + " cups: the shell game needs two or more");
    // Tested only with enough cups, so a short list is not also blamed for lacking a target.
    if (cups >= 2 && targets == 0)
        check.Problem("no cup hides the target (m_isTarget): no pick is ever right");
    if (cups >= 2 && targets == cups) check.Problem("every cup hides the target: every pick is right");
    // Stricter than start-up, which accepts 0 here and a series of 1 below.
    if (monte.m_stage < 1)
        check.Problem("m_stage " + std::to_string(monte.m_stage) + ": it needs 1 right pick or more");
    if (monte.m_shufflePerStage < 2)
        check.Problem("m_shufflePerStage " + std::to_string(monte.m_shufflePerStage) +
                      ": a series of 1 swaps nothing");
}

}  // namespace

void RegisterMonte(Host::ComponentRegistry& r) {
    r.Register<PuzzleMonte>("PuzzleMonte");
    r.Register<MonteUnit>("MonteUnit");
    r.AddCheck<PuzzleMonte>("PuzzleMonte", CheckMonte);
}

}  // namespace Velmora::Puzzle
