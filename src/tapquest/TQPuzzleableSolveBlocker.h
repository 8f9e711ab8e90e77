/*
 * Caches the answer of a lookup over other entities and puzzleables. InitObserver builds the
 * lookup, four solve events run it again through Evaluate, and HasSolved only returns the stored
 * flag, so asking costs no search.
 */
#pragma once
#include <memory>
#include <vector>

#include "core/Messenger.h"
#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/TQScenePersister.h"

namespace Velmora::Tapquest {

// Holds its puzzle unsolved until every listed entity and puzzleable is solved; looks again
// whenever something in its container is solved.
class TQPuzzleableSolveBlocker final : public Host::Component,
                                       public Puzzle::IPuzzleEntityListener,
                                       public Puzzle::IPuzzleableSolveCondition,
                                       public IObserver<Puzzle::OnSolvedPuzzleEntityEv>,
                                       public IObserver<Puzzle::OnSolvedPuzzleableEv>,
                                       public IObserver<Puzzle::OnSolvedOtherPuzzleEntityEv>,
                                       public IObserver<Puzzle::OnSolvedOtherPuzzleableEv> {
public:
    void InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    bool HasSolved() const override { return m_hasSolved; }
    // Left empty: the flag comes from the lookup alone, so forcing the puzzle cannot make the
    // listed ones count as solved.
    void ForceSolve() override {}
    void ReceiveMessage(Puzzle::OnSolvedPuzzleEntityEv) override { Evaluate(); }
    void ReceiveMessage(Puzzle::OnSolvedPuzzleableEv) override { Evaluate(); }
    void ReceiveMessage(Puzzle::OnSolvedOtherPuzzleEntityEv) override { Evaluate(); }
    void ReceiveMessage(Puzzle::OnSolvedOtherPuzzleableEv) override { Evaluate(); }
    void Fields(Host::FieldVisitor& v) override { v("m_lookupData", m_lookupData); }

    // With no entries, or entries without ids, DoLookup returns true and nothing is held back.
    std::vector<TQLookupData> m_lookupData;

private:
    void Evaluate() {
        // Events that arrive before InitObserver find no lookup and leave the flag false.
        if (m_lookup) m_hasSolved = m_lookup->DoLookup();
    }
    std::unique_ptr<TQOtherPuzzleLookup> m_lookup;
    bool m_hasSolved = false;
};

}  // namespace Velmora::Tapquest
