#pragma once
#include "puzzle/kinds/ITappingUnit.h"

namespace Velmora::Puzzle {

// The processor of a tapping puzzle: finds the tapping units below it, allows a tap only
// while the puzzle can be played, and plays the tap sound for every tap it allows. The units
// are the puzzle's solve conditions, so it needs no events of its own. What the units show is
// saved once a tap has played out, and shown again after a restart.
class PuzzleTapping : public PuzzleProcessor<ITappingUnit, TappingUnit> {
public:
    // The sound belongs to the tap, so it starts before the unit changes.
    bool Process(ITappingUnit&) override;
    void UpdateVariant(float dt) override;

    void Fields(Host::FieldVisitor& v) override { v("m_tapSound", m_tapSound); }

    SfxData m_tapSound;

protected:
    void StartProcessor(ISceneStarter&) override;

private:
    // Keeps what the units show once a tap has changed it and nothing plays out any more.
    void SaveWhenSettled();

    bool m_tapped = false;
};

}  // namespace Velmora::Puzzle
