#pragma once
#include <vector>

#include "platform/SceneObject.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// The generic state machine behind every puzzle: Unsolved -> Solving (busy) -> Solved. It owns
// nothing of a puzzle kind; it finds the variants, solve and play conditions and state
// observers below itself when its entity initialises it, and drives them every frame.
class Puzzleable : public Host::Component, public IPuzzleable {
public:
    Puzzleable() = default;

    // ---- IPuzzleableCore ----
    PuzzleableData& PuzzleData() override { return *m_data; }
    void SetPuzzleData(PuzzleableData& data) override { m_data = &data; }
    bool CanPlay() override;
    bool IsBusy() const override { return m_isBusy; }
    void BroadcastUnsolved() override;

    // ---- IPuzzleable ----
    void Init(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) override;
    void UpdatePuzzleable(float dt) override;

    bool HasSolved() const { return m_data->m_hasSolved; }
    void SetIsBusy(bool busy) { m_isBusy = busy; }
    // Marks the record solved, tells the observers and sends OnSolvedPuzzleableEv via the entity.
    void SetPuzzleableSolved();
    // All solve conditions hold (true without any).
    bool CheckPuzzleableSolved() const;

    // Whether Init has run (only puzzleables with a saved record are initialised).
    bool IsInitialised() const { return m_puzzleEntity != nullptr; }
    IPuzzleEntity* Entity() const { return m_puzzleEntity; }

    void Fields(Host::FieldVisitor& v) override { v("m_data", m_contentData); }

private:
    // The record from scene content; used until the entity hands over the saved one.
    PuzzleableData m_contentData;
    PuzzleableData* m_data = &m_contentData;
    IPuzzleEntity* m_puzzleEntity = nullptr;
    std::vector<IPuzzleableVariant*> m_puzzleableVariants;
    std::vector<IPuzzleableSolveCondition*> m_solveConditions;
    std::vector<IPuzzleableStateObserver*> m_observers;
    std::vector<IPuzzleablePlayCondition*> m_playConditions;
    bool m_isBusy = false;
};

}  // namespace Velmora::Puzzle
