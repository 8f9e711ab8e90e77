#pragma once
// The small interfaces through which puzzle kinds, conditions and observers plug into a
// puzzleable. A component implements any mix of them and is found in the object tree below
// its puzzleable, so none of them is a component itself.
#include "core/ISceneController.h"
#include "puzzle/PuzzleableData.h"

namespace Velmora::Puzzle {

class IPuzzleEntity;

// What puzzle kinds and conditions may use of a puzzleable.
class IPuzzleableCore {
public:
    virtual ~IPuzzleableCore() = default;
    virtual PuzzleableData& PuzzleData() = 0;
    // Points the puzzleable at another record (the saved one); the record must outlive it.
    virtual void SetPuzzleData(PuzzleableData& data) = 0;
    // Whether the player may act on the puzzle now.
    virtual bool CanPlay() = 0;
    virtual bool IsBusy() const = 0;
    // The player touched the puzzle while it is unsolved: tells every state observer.
    virtual void BroadcastUnsolved() = 0;
};

// What the puzzle entity uses of a puzzleable.
class IPuzzleable : public IPuzzleableCore {
public:
    virtual void Init(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) = 0;
    virtual void UpdatePuzzleable(float dt) = 0;
};

// A puzzle kind's rules, or any other logic that needs the puzzleable.
class IPuzzleableVariant {
public:
    virtual ~IPuzzleableVariant() = default;
    // Once, from the puzzleable's Init; the variant keeps the reference.
    virtual void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) = 0;
    // Every frame, after the state observers.
    virtual void UpdateVariant(float dt) = 0;
};

// A variant that judges the actions of its units of type T.
template <class T>
class IPuzzleableProcessor : public IPuzzleableVariant {
public:
    // False refuses the action; the unit then leaves its state as it was.
    virtual bool Process(T& unit) = 0;
};

// Something that has to hold for the puzzle to count as solved. Asked every frame: keep it cheap.
class IPuzzleableSolveCondition {
public:
    virtual ~IPuzzleableSolveCondition() = default;
    virtual bool HasSolved() const = 0;
    // Jump to the solved arrangement (restoring a puzzle solved in an earlier run). May be
    // called more than once.
    virtual void ForceSolve() = 0;
};

// Something that can forbid play.
class IPuzzleablePlayCondition {
public:
    virtual ~IPuzzleablePlayCondition() = default;
    virtual void InitPlayCondition(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) = 0;
    virtual bool CanPlayPuzzleable() = 0;
};

// Something that reacts to the puzzleable's state.
class IPuzzleableStateObserver {
public:
    virtual ~IPuzzleableStateObserver() = default;
    virtual void SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) = 0;
    // At start: not solved yet.
    virtual void OnPuzzleableIncomplete() = 0;
    // At start: solved in an earlier run; effects jump to their end.
    virtual void OnPuzzleableComplete() = 0;
    // The player tried to use the puzzle while it is unsolved.
    virtual void OnPuzzleableUnsolved() = 0;
    // The solve conditions have just all become true.
    virtual void OnPuzzleableStartSolved() = 0;
    // Asked every frame while solving; true once this observer's effect is finished.
    virtual bool OnPuzzleableSolving() = 0;
    virtual void OnPuzzleableDoneSolving() = 0;
    virtual void UpdatePuzzleableStateObserver(float dt) = 0;
};

// One movable or tappable piece of a puzzle kind, driven by its processor.
class IPuzzleableUnit {
public:
    virtual ~IPuzzleableUnit() = default;
    virtual void UpdateUnit(float dt) = 0;
};

}  // namespace Velmora::Puzzle
