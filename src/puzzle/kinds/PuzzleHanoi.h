#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/HanoiStack.h"
#include "puzzle/kinds/HanoiUnit.h"

namespace Velmora::Puzzle {

// What the towers save: the discs on each peg (in m_stacks order), bottom first, by their
// index in m_units.
struct HanoiState {
    std::vector<std::vector<std::int32_t>> m_pegs;

    void Fields(Host::FieldVisitor& v) { v("m_pegs", m_pegs); }
};

// The towers: every disc (m_units, listed heaviest first) starts on the first peg of
// m_stacks; a released disc goes to the nearest peg if it may rest there, else back to where
// it lay. Solved when m_targetStack holds every disc. Every release sounds m_dropSound.
class PuzzleHanoi : public PuzzleProcessor<IHanoiDisc, HanoiUnit>, public IPuzzleableSolveCondition {
public:
    bool Process(IHanoiDisc& unit) override;
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return m_hasSolved; }
    // Stacks every disc on the target peg, heaviest at the bottom.
    void ForceSolve() override;

    void CheckSolve();
    HanoiStack* GetNearestStack(const Host::LayoutRect& rect) const;
    // Whether a disc may be picked up now.
    bool CanMove() const { return CanPlay() && m_isValid; }
    // The fewest moves that solve the set-up as content gives it, or nothing.
    std::optional<int> MinimalMoves() const;

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_stacks", m_stacks);
        v("m_targetStack", m_targetStack);
        v("m_dropSound", m_dropSound);
    }

    std::vector<HanoiStack*> m_stacks;
    HanoiStack* m_targetStack = nullptr;
    SfxData m_dropSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // Every disc on the first peg, as content starts the towers.
    void StackOnFirstPeg();
    // The discs as saved; false (and nothing placed) when the record does not fit the towers.
    bool Restore(const HanoiState& state);
    void Save();

    bool m_hasSolved = false;
    bool m_isValid = false;
};

}  // namespace Velmora::Puzzle
