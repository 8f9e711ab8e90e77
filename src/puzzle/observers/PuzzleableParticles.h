#pragma once
#include <string>

#include "platform/SceneObject.h"
#include "puzzle/PuzzleableInterfaces.h"

namespace Velmora {
class IParticleManager;
}

namespace Velmora::Puzzle {

// Plays a particle effect when the puzzle is solved and holds the solving pause until the
// effect has run out.
class PuzzleableParticles : public Host::Component, public IPuzzleableStateObserver {
public:
    void SetupStateObserver(ISceneStarter& sceneStarter, IPuzzleEntity& puzzleEntity) override;
    void OnPuzzleableIncomplete() override {}
    void OnPuzzleableComplete() override {}
    void OnPuzzleableUnsolved() override {}
    void OnPuzzleableStartSolved() override;
    bool OnPuzzleableSolving() override;
    void OnPuzzleableDoneSolving() override {}
    void UpdatePuzzleableStateObserver(float) override {}

    void Fields(Host::FieldVisitor& v) override { v("m_solveParticleId", m_solveParticleId); }

    std::string m_solveParticleId;

private:
    IParticleManager* m_particleManager = nullptr;
};

}  // namespace Velmora::Puzzle
