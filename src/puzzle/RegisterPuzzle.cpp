/*
 * Fills the registry it is handed with the puzzle components, in three runs: the framework's own
 * types, then whatever the puzzle kinds add, then the components from the observers folder. It
 * keeps no state of its own, and everything goes into the one registry passed by reference.
 */
#include "puzzle/RegisterPuzzle.h"

#include "platform/ComponentRegistry.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "puzzle/PuzzleEntitySwitcher.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/observers/PuzzleLocaleText.h"
#include "puzzle/observers/PuzzleableParticles.h"
#include "puzzle/observers/PuzzleableSounds.h"
#include "puzzle/observers/PuzzleableStateNavigator.h"
#include "puzzle/observers/PuzzleableTaggedSounds.h"
#include "puzzle/observers/PuzzleableTaggedTweens.h"
#include "puzzle/observers/PuzzleableTweens.h"
#include "puzzle/observers/TapSound.h"

namespace Velmora::Puzzle {

void RegisterPuzzleComponents(Host::ComponentRegistry& r) {
    // The name is a string of its own, so renaming the class leaves the registered name as it was.
    r.Register<Puzzleable>("Puzzleable");
    r.Register<PuzzleEntity>("PuzzleEntity");
    r.Register<PuzzleEntityContainer>("PuzzleEntityContainer");
    r.Register<PuzzleEntitySwitcher>("PuzzleEntitySwitcher");

    using Registration = void (*)(Host::ComponentRegistry&);
    // Each kind brings one function of this signature that registers its own types, so their
    // classes need not be named here. A new kind has to be added to this table, or the loop below
    // never calls it.
    static constexpr Registration kKinds[] = {
        RegisterTapping,   RegisterSwiping,   RegisterSwipeBlocks, RegisterSequence,    RegisterSwapping,
        RegisterHanoi,     RegisterMonte,     RegisterArrange,     RegisterChainCircle, RegisterDragDrop,
        RegisterTicTacToe, RegisterSlideGrid, RegisterGridRolling, RegisterPathway,
    };
    for (Registration kind : kKinds) kind(r);

    r.Register<PuzzleableParticles>("PuzzleableParticles");
    r.Register<PuzzleableSounds>("PuzzleableSounds");
    r.Register<PuzzleableTaggedSounds>("PuzzleableTaggedSounds");
    r.Register<PuzzleableTweens>("PuzzleableTweens");
    r.Register<PuzzleableTaggedTweens>("PuzzleableTaggedTweens");
    r.Register<PuzzleableStateNavigator>("PuzzleableStateNavigator");
    r.Register<PuzzleLocaleText>("PuzzleLocaleText");
    r.Register<TapSound>("TapSound");
}

}  // namespace Velmora::Puzzle
