#pragma once
#include <cstdint>

#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/MonteUnit.h"

namespace Velmora::Puzzle {

// What the shell game saves: the right picks made so far. A series in flight is not kept: the
// cups come back open in their places, and the next tap starts a new series.
struct MonteState {
    std::int32_t m_picks = 0;

    void Fields(Host::FieldVisitor& v) { v("m_picks", m_picks); }
};

// The shell game. The target cups are shown open; a tap closes every cup and starts a series
// of m_shufflePerStage - 1 random pairwise swaps; then a tap on a cup reveals them all and a
// right pick counts. m_stage right picks solve the puzzle; a wrong pick costs nothing. Taps
// while a cup moves or flips are ignored.
class PuzzleMonte : public PuzzleProcessor<IMonteCup, MonteUnit>, public IPuzzleableSolveCondition {
public:
    bool Process(IMonteCup& unit) override;
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return m_isValid && m_curStage >= m_stage; }
    // Counts every pick as made; the cups already show their true state.
    void ForceSolve() override;

    void Shuffle();
    bool IsFlipping() const;
    bool IsShuffling() const;
    int CorrectPicks() const { return m_curStage; }
    bool IsAwaitingPick() const { return m_hasShuffled; }
    bool IsPlayingSeries() const { return m_isPlaying; }
    // Swaps made since the start, over every series.
    int SwapsMade() const { return m_swapsMade; }

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_stage", m_stage);
        v("m_shufflePerStage", m_shufflePerStage);
        v("m_shuffleSound", m_shuffleSound);
        v("m_revealSound", m_revealSound);
    }

    int m_stage = 1;
    int m_shufflePerStage = 5;
    // Each swap and the reveal sound these.
    SfxData m_shuffleSound;
    SfxData m_revealSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    MonteUnit& Cup(size_t i) const { return *m_units[i]; }
    // The right picks as saved, when they are fewer than the game asks for.
    void RestorePicks();

    Generic::CSwapper<Host::Vector2> m_swapper;
    int m_curStage = 0;
    int m_curShuffle = 0;
    int m_swapsMade = 0;
    bool m_isPlaying = false;
    bool m_hasShuffled = false;
    bool m_isValid = false;
};

}  // namespace Velmora::Puzzle
