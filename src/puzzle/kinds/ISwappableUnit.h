#pragma once
#include "platform/Math.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "puzzle/kinds/CSwapper.h"

namespace Velmora::Puzzle {

class PuzzleSwapping;

// A place of a swapping puzzle, carried by the piece that stands in it: the place's index,
// its anchored position and its rotation in degrees.
struct CommonSwapData {
    int m_index = 0;
    Host::Vector2 m_pos{};
    float m_rotation = 0.0f;

    CommonSwapData() = default;
    CommonSwapData(int index, Host::Vector2 pos, float rot) : m_index(index), m_pos(pos), m_rotation(rot) {}
};

// A piece of a swapping puzzle.
template <class T>
class ISwappableUnit : public IPuzzleableUnit, public Generic::ISwappable<T> {
public:
    virtual void SetupSwapUnit(PuzzleSwapping& processor, int index) = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetIsSelected(bool selected) = 0;
};

using ISwapUnit = ISwappableUnit<CommonSwapData>;

}  // namespace Velmora::Puzzle
