#pragma once
#include <vector>

#include "core/CSequence.h"
#include "puzzle/PuzzleUnit.h"
#include "puzzle/kinds/ISequenceUnit.h"

namespace Velmora::Puzzle {

// Tap the units in one order: m_correctSequence lists unit indices (the units below, in
// hierarchy order, are 0, 1, 2 ...). A wrong tap starts the order over, and does not count as
// the start of a new attempt, and tells the puzzleable's observers it was wrong. Every accepted
// tap sounds, right or wrong.
class PuzzleSequence : public PuzzleProcessor<ISequenceUnit>, public IPuzzleableSolveCondition {
public:
    bool Process(ISequenceUnit& unit) override;
    bool HasSolved() const override { return m_hasSolved; }
    void ForceSolve() override { m_hasSolved = true; }

    // How many taps of the order are still to come.
    int Remaining() const { return m_sequence.Count(); }

    void Fields(Host::FieldVisitor& v) override {
        v("m_correctSequence", m_correctSequence);
        v("m_sequenceSound", m_sequenceSound);
    }

    std::vector<int> m_correctSequence;
    SfxData m_sequenceSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    CSequence<int> m_sequence;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Puzzle
