#pragma once
#include "core/ISceneController.h"
#include "core/Messenger.h"
#include "puzzle/PuzzleEntityData.h"

namespace Velmora::Puzzle {

// What puzzleables, conditions and observers use of their puzzle entity.
class IPuzzleEntity {
public:
    virtual ~IPuzzleEntity() = default;
    virtual PuzzleEntityData& PuzEntityData() = 0;
    // True while any puzzleable of the entity is solving.
    virtual bool IsBusy() const = 0;

    // Sends an event to the entity's observers. An entity that is not yet solved re-checks
    // its solved state first, so its own solved event may go out ahead of `ev`.
    template <class T>
    void BroadcastPuzzleEntityEvent(T ev) {
        BeforeBroadcast();
        EntityMessenger().BroadcastMessage<T>(ev);
    }
    virtual void AddPuzzleEntityObserver(IObserver<>* observer) = 0;

    // The messenger that carries the entity's events.
    virtual CMessenger& EntityMessenger() = 0;

protected:
    // Runs ahead of every broadcast (the entity's solved check).
    virtual void BeforeBroadcast() = 0;
};

// A component inside an entity that needs the entity and the scene once, when it is built.
class IPuzzleEntityListener {
public:
    virtual ~IPuzzleEntityListener() = default;
    virtual void InitObserver(IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) = 0;
};

}  // namespace Velmora::Puzzle
