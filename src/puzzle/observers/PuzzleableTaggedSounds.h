#pragma once
#include <string>

#include "puzzle/observers/PuzzleableSounds.h"

namespace Velmora::Puzzle {

// Solve sounds for one outcome of a puzzle: they play only when the solution carries `Tag`
// (say, the id of the item that opened it). The locked sound plays whatever the tag.
class PuzzleableTaggedSounds : public PuzzleableSounds, public IPuzzleableVariant {
public:
    void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}

    void OnPuzzleableStartSolved() override;
    void OnPuzzleableDoneSolving() override;
    void OnPuzzleableComplete() override {}

    bool ShouldPlaySound() const;

    void Fields(Host::FieldVisitor& v) override;

    std::string Tag;

private:
    IPuzzleableCore* m_puzzleable = nullptr;
};

}  // namespace Velmora::Puzzle
