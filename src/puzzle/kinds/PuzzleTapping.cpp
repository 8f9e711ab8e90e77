#include "puzzle/kinds/PuzzleTapping.h"

#include "platform/ComponentRegistry.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/TapAnimUnit.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "puzzle/kinds/TapDialUnitTapArea.h"
#include "puzzle/kinds/TapNumberUnit.h"
#include "puzzle/kinds/TapRotateUnit.h"
#include "puzzle/kinds/TapToggleUnit.h"

namespace Velmora::Puzzle {

void RegisterTapping(Host::ComponentRegistry& r) {
    r.Register<PuzzleTapping>("PuzzleTapping");
    r.Register<TapAnimUnit>("TapAnimUnit");
    r.Register<TapDialUnit>("TapDialUnit");
    r.Register<TapDialUnitTapArea>("TapDialUnitTapArea");
    r.Register<TapNumberUnit>("TapNumberUnit");
    r.Register<TapRotateUnit>("TapRotateUnit");
    r.Register<TapToggleUnit>("TapToggleUnit");
}

}  // namespace Velmora::Puzzle
