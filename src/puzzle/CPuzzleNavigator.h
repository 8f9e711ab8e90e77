#pragma once
#include <utility>

#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// Sends a navigation event (an entity switch, a scene change) through the entity, but only
// once the puzzle it guards is solved and nothing in the entity is busy.
template <class T>
class CPuzzleNavigator {
public:
    CPuzzleNavigator(T ev, IPuzzleEntity& puzzleEntity)
        : m_event(std::move(ev)), m_puzzleEntity(&puzzleEntity) {}

    IPuzzleableCore* Puzzleable() const { return m_puzzleable; }
    void SetPuzzleable(IPuzzleableCore* puzzleable) { m_puzzleable = puzzleable; }
    const T& Event() const { return m_event; }

    bool Navigate() {
        if (m_puzzleable && !m_puzzleable->PuzzleData().m_hasSolved) {
            // Its observers show that the way is locked.
            m_puzzleable->BroadcastUnsolved();
            return false;
        }
        if (m_puzzleEntity->IsBusy()) return false;
        m_puzzleEntity->BroadcastPuzzleEntityEvent(m_event);
        return true;
    }

private:
    IPuzzleableCore* m_puzzleable = nullptr;
    T m_event;
    IPuzzleEntity* m_puzzleEntity;
};

}  // namespace Velmora::Puzzle
