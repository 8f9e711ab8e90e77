#pragma once
#include "puzzle/kinds/CSwipingUnit.h"

namespace Velmora::Puzzle {

// The processor of independent swiping units (knobs, gauges, sliders), listed in content as
// m_units; each unit is its own solve condition. Every swipe step it allows sounds, as a
// unique sound, so a long swipe does not restart it.
class PuzzleSwiping : public PuzzleProcessor<ISwipingUnit> {
public:
    bool Process(ISwipingUnit&) override { return Admit(m_swipeSound, true); }

    void Fields(Host::FieldVisitor& v) override {
        v("m_units", m_units);
        v("m_swipeSound", m_swipeSound);
    }

    SfxData m_swipeSound;

protected:
    void StartProcessor(ISceneStarter&) override;
};

}  // namespace Velmora::Puzzle
