#pragma once
// The part of `duskmoor check` that proves the adventure finishable: reads the model of the
// game's state from the content, searches it from a new game and words what fails as lines
// naming the file and the JSON path.
#include <string>
#include <vector>

namespace Duskmoor {

struct CheckReport;

// What the story may leave out: "authoring/optional.txt", one line each,
//   room <scene id> <why>   a room no step of the way out needs
//   item <item id> <why>    an item no place takes (a clue carried in the bar)
// with "#" starting a comment.
constexpr const char* kOptionalFile = "authoring/optional.txt";

// Adds its problems, warnings and the line saying what was proved to `report`.
void CheckAdventure(CheckReport& report);

}  // namespace Duskmoor
