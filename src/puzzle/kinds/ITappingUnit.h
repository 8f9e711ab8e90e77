#pragma once
#include <cstdint>
#include <vector>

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

    // What a restart keeps of the unit (the number on a wheel, the digits dialled so far), in
    // the unit's own terms; Fits says whether a kept value suits this unit's content, and Show
    // puts one that fits on screen at once.
    virtual std::vector<std::int32_t> Kept() const = 0;
    virtual bool Fits(const std::vector<std::int32_t>& kept) const = 0;
    virtual void Show(const std::vector<std::int32_t>& kept) = 0;
    // True while a tap's change still plays out (a turn, a tween): it is kept once it is done.
    virtual bool IsSettling() const { return false; }

protected:
    virtual void SetupUnit() { ListenForTaps(); }
};

}  // namespace Velmora::Puzzle
