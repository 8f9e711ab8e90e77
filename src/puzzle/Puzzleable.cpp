#include "puzzle/Puzzleable.h"

#include <algorithm>

#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEvents.h"

namespace Velmora::Puzzle {

namespace {

template <class T>
void AddOnce(std::vector<T*>& set, T* item) {
    if (std::find(set.begin(), set.end(), item) == set.end()) set.push_back(item);
}

}  // namespace

void Puzzleable::Init(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) {
    m_puzzleEntity = &puzzleEntity;

    // Variants start before observers exist, and before the restore below: a variant sees the
    // saved solved flag in StartVariant, but its units have not been forced yet.
    for (IPuzzleableVariant* variant : GetComponentsInChildren<IPuzzleableVariant>(true)) {
        variant->StartVariant(sceneStarter, *this);
        AddOnce(m_puzzleableVariants, variant);
    }
    for (IPuzzleableSolveCondition* condition : GetComponentsInChildren<IPuzzleableSolveCondition>(true))
        AddOnce(m_solveConditions, condition);
    for (IPuzzleableStateObserver* observer : GetComponentsInChildren<IPuzzleableStateObserver>(true)) {
        observer->SetupStateObserver(sceneStarter, puzzleEntity);
        AddOnce(m_observers, observer);
    }
    for (IPuzzleablePlayCondition* condition : GetComponentsInChildren<IPuzzleablePlayCondition>(true)) {
        condition->InitPlayCondition(sceneStarter, puzzleEntity);
        AddOnce(m_playConditions, condition);
    }
    // This is how components inside a puzzle hear the entity's events.
    for (IObserver<>* observer : GetComponentsInChildren<IObserver<>>(true))
        puzzleEntity.AddPuzzleEntityObserver(observer);

    // Restore what the player sees: the observers jump to their end first, then every
    // condition is forced once into its solved arrangement, however many observers there are.
    if (m_data->m_hasSolved) {
        for (IPuzzleableStateObserver* observer : m_observers) observer->OnPuzzleableComplete();
        for (IPuzzleableSolveCondition* condition : m_solveConditions) condition->ForceSolve();
    } else {
        for (IPuzzleableStateObserver* observer : m_observers) observer->OnPuzzleableIncomplete();
    }
}

bool Puzzleable::CheckPuzzleableSolved() const {
    for (IPuzzleableSolveCondition* condition : m_solveConditions)
        if (!condition->HasSolved()) return false;
    return true;
}

void Puzzleable::UpdatePuzzleable(float dt) {
    // Only an initialised puzzleable has an entity to report to.
    if (!m_puzzleEntity) return;

    if (CheckPuzzleableSolved() && !m_data->m_hasSolved) {
        if (!m_isBusy) {
            for (IPuzzleableStateObserver* observer : m_observers) observer->OnPuzzleableStartSolved();
            m_isBusy = true;
        } else {
            bool allDone = true;
            for (IPuzzleableStateObserver* observer : m_observers) {
                if (!observer->OnPuzzleableSolving()) {
                    allDone = false;
                    break;
                }
            }
            if (allDone) SetPuzzleableSolved();
        }
    }
    for (IPuzzleableStateObserver* observer : m_observers) observer->UpdatePuzzleableStateObserver(dt);
    for (IPuzzleableVariant* variant : m_puzzleableVariants) variant->UpdateVariant(dt);
}

void Puzzleable::SetPuzzleableSolved() {
    m_data->m_hasSolved = true;
    m_isBusy = false;
    for (IPuzzleableStateObserver* observer : m_observers) observer->OnPuzzleableDoneSolving();
    if (m_puzzleEntity)
        m_puzzleEntity->BroadcastPuzzleEntityEvent(
            OnSolvedPuzzleableEv(m_puzzleEntity->PuzEntityData().m_id, m_data->m_id));
}

bool Puzzleable::CanPlay() {
    // A puzzleable that was never given its entity cannot be part of play.
    if (!m_puzzleEntity || m_puzzleEntity->IsBusy() || m_data->m_hasSolved || m_isBusy) return false;
    for (IPuzzleablePlayCondition* condition : m_playConditions)
        if (!condition->CanPlayPuzzleable()) return false;
    return true;
}

void Puzzleable::BroadcastUnsolved() {
    for (IPuzzleableStateObserver* observer : m_observers) observer->OnPuzzleableUnsolved();
}

}  // namespace Velmora::Puzzle
