#pragma once
#include <string>

#include "puzzle/observers/PuzzleableTweens.h"

namespace Velmora::Puzzle {

// The solve and complete tweens of one outcome of a puzzle: they play only when the solution
// carries `Tag`. The idle and shake tweens play whatever the tag.
class PuzzleableTaggedTweens : public PuzzleableTweens, public IPuzzleableVariant {
public:
    void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}

    void OnPuzzleableStartSolved() override;
    bool OnPuzzleableSolving() override;
    void OnPuzzleableComplete() override;

    bool ShouldPlayTween() const;

    void Fields(Host::FieldVisitor& v) override;

    std::string Tag;

private:
    IPuzzleableCore* m_puzzleable = nullptr;
    // Whether this observer's outcome is the one being solved; decided when solving starts.
    bool m_isSolvingOutcome = false;
};

}  // namespace Velmora::Puzzle
