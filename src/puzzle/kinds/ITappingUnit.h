#pragma once
#include "puzzle/PuzzleUnit.h"

namespace Velmora::Puzzle {

// A piece of a tapping puzzle: it changes state when tapped, if its processor agrees.
class ITappingUnit : public IPuzzleableUnit {
public:
    virtual void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) = 0;
};

// What every tapping unit shares: it keeps its processor, sets itself up in SetupUnit (which
// attaches the tap handler unless a unit takes its taps elsewhere) and is a solve condition.
class TappingUnit : public PuzzleUnit<ITappingUnit>, public IPuzzleableSolveCondition {
public:
    void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) final {
        BindProcessor(processor);
        SetupUnit();
    }
    void UpdateUnit(float) override {}

protected:
    virtual void SetupUnit() { ListenForTaps(); }
};

}  // namespace Velmora::Puzzle
