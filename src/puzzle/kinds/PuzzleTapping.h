#pragma once
#include "puzzle/kinds/ITappingUnit.h"

namespace Velmora::Puzzle {

// The processor of a tapping puzzle: finds the tapping units below it, allows a tap only
// while the puzzle can be played, and plays the tap sound for every tap it allows. The units
// are the puzzle's solve conditions, so it needs no events of its own.
class PuzzleTapping : public PuzzleProcessor<ITappingUnit> {
public:
    // The sound belongs to the tap, so it starts before the unit changes.
    bool Process(ITappingUnit&) override { return Admit(m_tapSound); }

    void Fields(Host::FieldVisitor& v) override { v("m_tapSound", m_tapSound); }

    SfxData m_tapSound;

protected:
    void StartProcessor(ISceneStarter&) override {
        m_units = FindUnits();
        for (ITappingUnit* unit : m_units) unit->SetupTappingUnit(*this);
    }
};

}  // namespace Velmora::Puzzle
