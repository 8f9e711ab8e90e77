#pragma once
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// A piece of a sequence puzzle, known to its processor by its index.
class ISequenceUnit : public IPuzzleableUnit {
public:
    virtual void SetupSequenceUnit(IPuzzleableProcessor<ISequenceUnit>& processor, int idx) = 0;
    virtual int SequenceIndex() const = 0;
};

}  // namespace Velmora::Puzzle
