#pragma once
#include "platform/SceneObject.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora::Puzzle {

// Turns a puzzle's outcome into an entity switch: the solved puzzle opens one entity, a try
// at the unsolved puzzle another. An empty id means no switch. The request goes through the
// entity to its container, which refuses it while it cannot interact.
class PuzzleableStateNavigator : public Host::Component, public IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) override;
    void OnPuzzleableUnsolved() override;
    void OnPuzzleableDoneSolving() override;
    void OnPuzzleableStartSolved() override {}
    bool OnPuzzleableSolving() override { return true; }
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void UpdatePuzzleableStateObserver(float) override {}

    void Fields(Host::FieldVisitor& v) override {
        v("m_onSolveToPuzEnt", m_onSolveToPuzEnt);
        v("m_onUnsolveToPuzEnt", m_onUnsolveToPuzEnt);
    }

    SwitchPuzzleEntityEv m_onSolveToPuzEnt;
    SwitchPuzzleEntityEv m_onUnsolveToPuzEnt;

private:
    void Send(const SwitchPuzzleEntityEv& ev);

    IPuzzleEntity* m_puzzleEntity = nullptr;
};

}  // namespace Velmora::Puzzle
