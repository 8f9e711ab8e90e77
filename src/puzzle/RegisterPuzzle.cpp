/*
 * Fills the component registry with the puzzle framework's types, the puzzle kinds and the state
 * observers, each under a string name. Two kinds, the sliding blocks and the towers, also get a
 * content check that searches for the shortest solution and reports either its length or that
 * there is none. The checks are lambdas that capture nothing: they work only from the component
 * handed to them and report through the ContentCheck.
 */
#include "puzzle/RegisterPuzzle.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "puzzle/PuzzleEntitySwitcher.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/kinds/CircularSwipingUnit.h"
#include "puzzle/kinds/FillSwipingUnit.h"
#include "puzzle/kinds/HanoiStack.h"
#include "puzzle/kinds/HanoiUnit.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/MonteUnit.h"
#include "puzzle/kinds/PuzzleHanoi.h"
#include "puzzle/kinds/PuzzleMonte.h"
#include "puzzle/kinds/PuzzleSequence.h"
#include "puzzle/kinds/PuzzleSolvers.h"
#include "puzzle/kinds/PuzzleSwapping.h"
#include "puzzle/kinds/PuzzleSwipeBlocks.h"
#include "puzzle/kinds/PuzzleSwiping.h"
#include "puzzle/kinds/PuzzleTapping.h"
#include "puzzle/kinds/RegisterPuzzleKinds2.h"
#include "puzzle/kinds/SequenceUnit.h"
#include "puzzle/kinds/SliderUnit.h"
#include "puzzle/kinds/SwapUnit.h"
#include "puzzle/kinds/TapAnimUnit.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "puzzle/kinds/TapDialUnitTapArea.h"
#include "puzzle/kinds/TapNumberUnit.h"
#include "puzzle/kinds/TapRotateUnit.h"
#include "puzzle/kinds/TapToggleUnit.h"
#include "puzzle/observers/PuzzleLocaleText.h"
#include "puzzle/observers/PuzzleableParticles.h"
#include "puzzle/observers/PuzzleableSounds.h"
#include "puzzle/observers/PuzzleableStateNavigator.h"
#include "puzzle/observers/PuzzleableTaggedSounds.h"
#include "puzzle/observers/PuzzleableTaggedTweens.h"
#include "puzzle/observers/PuzzleableTweens.h"
#include "puzzle/observers/TapSound.h"

namespace Velmora::Puzzle {

// The name strings are separate from the C++ types, so renaming a class leaves its registered name
// as it was. A new type needs its header above and a Register line here or in
// RegisterPuzzleKinds2.
void RegisterPuzzleComponents(Host::ComponentRegistry& r) {
    r.Register<Puzzleable>("Puzzleable");
    r.Register<PuzzleEntity>("PuzzleEntity");
    r.Register<PuzzleEntityContainer>("PuzzleEntityContainer");
    r.Register<PuzzleEntitySwitcher>("PuzzleEntitySwitcher");

    // Works on the same registry, so the names added there stand beside the ones below.
    RegisterPuzzleKinds2(r);
    r.Register<PuzzleTapping>("PuzzleTapping");
    r.Register<TapAnimUnit>("TapAnimUnit");
    r.Register<TapDialUnit>("TapDialUnit");
    r.Register<TapDialUnitTapArea>("TapDialUnitTapArea");
    r.Register<TapNumberUnit>("TapNumberUnit");
    r.Register<TapRotateUnit>("TapRotateUnit");
    r.Register<TapToggleUnit>("TapToggleUnit");

    r.Register<PuzzleSwiping>("PuzzleSwiping");
    r.Register<PuzzleSwipeBlocks>("PuzzleSwipeBlocks");
    // The check carries the same name string as the Register line before it; keep the two in step
    // when either changes.
    r.AddCheck<PuzzleSwipeBlocks>("PuzzleSwipeBlocks", [](PuzzleSwipeBlocks& blocks,
                                                          Host::ContentCheck& check) {
        const auto setup = blocks.Setup();
        // Without a setup there is nothing to search. Returning here keeps the search below from
        // dereferencing an empty result and limits the report to this one problem.
        if (!setup) {
            check.Problem("the sliding blocks need a target and sliding blocks (LinearSwipingUnit) as units");
            return;
        }
        // Tests whether a result exists, not its value: an answer of 0 moves still counts as
        // solvable. The solvable case is reported as well, as a warning that carries the move
        // count.
        if (const auto moves = MinimalBlockMoves(*setup))
            check.Warning("the sliding blocks are solvable, fewest moves: " + std::to_string(*moves));
        else
            check.Problem(
                "the sliding blocks cannot be solved: no way of sliding them lets the target pass its end");
    });
    r.Register<CircularSwipingUnit>("CircularSwipingUnit");
    r.Register<FillSwipingUnit>("FillSwipingUnit");
    r.Register<SliderUnit>("SliderUnit");
    r.Register<LinearSwipingUnit>("LinearSwipingUnit");

    r.Register<PuzzleSequence>("PuzzleSequence");
    r.Register<SequenceUnit>("SequenceUnit");
    r.Register<PuzzleSwapping>("PuzzleSwapping");
    r.Register<SwapUnit>("SwapUnit");

    r.Register<PuzzleHanoi>("PuzzleHanoi");
    r.AddCheck<PuzzleHanoi>("PuzzleHanoi", [](PuzzleHanoi& towers, Host::ContentCheck& check) {
        // There is no separate setup step as for the blocks, so whatever leaves this result empty
        // is reported with the one message below.
        if (const auto moves = towers.MinimalMoves())
            check.Warning("the towers are solvable, fewest moves: " + std::to_string(*moves));
        else
            check.Problem(
                "the towers cannot be solved: the discs (heaviest first) never all reach the target peg");
    });
    r.Register<HanoiStack>("HanoiStack");
    r.Register<HanoiUnit>("HanoiUnit");
    r.Register<PuzzleMonte>("PuzzleMonte");
    r.Register<MonteUnit>("MonteUnit");

    // None of the types from here on gets a content check in this function.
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
