#pragma once
#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// The processor of independent swiping units (knobs, gauges, sliders), listed in content as
// m_units; each unit is its own solve condition. Every swipe step it allows sounds, as a
// unique sound, so a long swipe does not restart it. Without units it is an error and never
// counts as solved.
class PuzzleSwiping : public PuzzleProcessor<ISwipingUnit>, public IPuzzleableSolveCondition {
public:
    bool Process(ISwipingUnit&) override;
    // Keeps what the units show once a swipe has changed it and no finger is on any of them.
    void UpdateVariant(float dt) override;
    bool HasSolved() const override { return !m_units.empty(); }
    void ForceSolve() override {}

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_swipeSound", m_swipeSound);
    }

    SfxData m_swipeSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    bool m_swiped = false;
};

}  // namespace Velmora::Puzzle
