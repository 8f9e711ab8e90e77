#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora {
class SfxManager;
}

namespace Velmora::Puzzle {

// Sound feedback for a puzzle: a locked sound when the player tries it unsolved, and sounds
// when it starts and finishes being solved. Sounds never hold the solving pause.
class PuzzleableSounds : public Host::Component, public IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) override;
    void OnPuzzleableUnsolved() override;
    void OnPuzzleableStartSolved() override;
    bool OnPuzzleableSolving() override { return true; }
    void OnPuzzleableDoneSolving() override;
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void UpdatePuzzleableStateObserver(float) override {}

    void Fields(Host::FieldVisitor& v) override;

    std::vector<SfxData> m_onUnsolved;
    std::vector<SfxData> m_onStartSolve;
    std::vector<SfxData> m_onDoneSolve;

protected:
    // Each sound once: one whose clip is still playing is not started again.
    void PlayUnique(const std::vector<SfxData>& sounds);

    SfxManager* m_sfxManager = nullptr;
};

}  // namespace Velmora::Puzzle
