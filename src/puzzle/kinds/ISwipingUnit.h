#pragma once
#include <vector>

#include "platform/LayoutRect.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// The axis a swiping unit reads from the finger; the numbers index a vector (0 = x, 1 = y)
// and match SwipeEventData::Axis.
enum class SwipeAxis { Horizontal = 0, Vertical = 1 };

// A piece of a swiping puzzle: it moves, turns or fills with the finger, if its processor agrees.
class ISwipingUnit {
public:
    virtual ~ISwipingUnit() = default;
    virtual void Setup(IPuzzleableProcessor<ISwipingUnit>& processor) = 0;
    // The rectangle the unit moves, turns or fills.
    virtual Host::LayoutRect* Target() const = 0;
    // Where the unit wants to go next (read by the blocks processor before it agrees).
    virtual Host::Vector2 NextSwipePos() const = 0;
    virtual bool IsSwiping() const = 0;

    // What a restart keeps of the unit (a knob's angle, a gauge's fill), in the unit's own
    // terms; Fits says whether a kept value suits this unit's content, and Show puts one that
    // fits on screen at once. A unit that keeps nothing keeps an empty list.
    virtual std::vector<float> Kept() const { return {}; }
    virtual bool Fits(const std::vector<float>& kept) const { return kept.empty(); }
    virtual void Show(const std::vector<float>&) {}
};

}  // namespace Velmora::Puzzle
