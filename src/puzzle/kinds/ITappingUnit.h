#pragma once
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// A piece of a tapping puzzle: it changes state when tapped, if its processor agrees.
class ITappingUnit : public IPuzzleableUnit {
public:
    virtual void SetupTappingUnit(IPuzzleableProcessor<ITappingUnit>& processor) = 0;
};

// The same contract as IPuzzleableProcessor<ITappingUnit>, for code that names it this way.
class IPuzzleableTapping : public IPuzzleableVariant {
public:
    virtual bool Process(ITappingUnit& tapUnit) = 0;
};

}  // namespace Velmora::Puzzle
