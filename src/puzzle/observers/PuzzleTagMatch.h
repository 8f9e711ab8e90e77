#pragma once
#include <algorithm>
#include <string>

#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// Whether the puzzleable's record carries `tag` (exact match). Conditions write the tags just
// before the solution is noticed, so tagged observers ask at the moment they react.
inline bool PuzzleHasTag(IPuzzleableCore* puzzleable, const std::string& tag) {
    if (!puzzleable) return false;
    const auto& tags = puzzleable->PuzzleData().tags;
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace Velmora::Puzzle
