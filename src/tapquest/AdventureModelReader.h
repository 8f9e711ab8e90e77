#pragma once
// Reads the adventure's model (see AdventureModel.h) from the shipped content: the scene
// templates under saveddata/scenedata give the scenes, their entities and the puzzleables that
// have records; each entity's template gives what its components need, give and lead to.
#include <string>
#include <vector>

#include "tapquest/AdventureModel.h"

namespace Velmora::Tapquest {

// Reads from the current resources root. A name the model cannot resolve (a lookup or a
// switch to an entity the scene does not hold) is a line in `problems`, "file: $.path: what".
// What the content reader itself complains about is left to the rest of the check.
AdventureModel ReadAdventureModel(std::vector<std::string>& problems);

}  // namespace Velmora::Tapquest
