#pragma once
#include <vector>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "puzzle/kinds/ITappingUnit.h"

namespace Velmora {
class SfxManager;
}

namespace Velmora::Puzzle {

// The processor of a tapping puzzle: finds the tapping units below it, allows a tap only
// while the puzzle can be played, and plays the tap sound for every tap it allows. The units
// are the puzzle's solve conditions, so it needs no events of its own.
class PuzzleTapping : public Host::Component, public IPuzzleableProcessor<ITappingUnit> {
public:
    void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float dt) override;
    bool Process(ITappingUnit& tapUnit) override;

    const std::vector<ITappingUnit*>& Units() const { return m_tappingUnits; }

    void Fields(Host::FieldVisitor& v) override { v("m_tapSound", m_tapSound); }

    SfxData m_tapSound;

private:
    std::vector<ITappingUnit*> m_tappingUnits;
    IPuzzleableCore* m_puzzleable = nullptr;
    SfxManager* m_sfxManager = nullptr;
};

}  // namespace Velmora::Puzzle
