#include "puzzle/observers/PuzzleableTaggedTweens.h"

#include "puzzle/observers/PuzzleTagMatch.h"

namespace Velmora::Puzzle {

void PuzzleableTaggedTweens::StartVariant(ISceneStarter&, IPuzzleableCore& puzzleable) {
    m_puzzleable = &puzzleable;
}

bool PuzzleableTaggedTweens::ShouldPlayTween() const {
    return PuzzleHasTag(m_puzzleable, Tag);
}

void PuzzleableTaggedTweens::OnPuzzleableStartSolved() {
    m_isSolvingOutcome = ShouldPlayTween();
    if (m_isSolvingOutcome) PuzzleableTweens::OnPuzzleableStartSolved();
}

bool PuzzleableTaggedTweens::OnPuzzleableSolving() {
    // Another outcome is being solved: whatever this observer still runs (an idle loop, a
    // shake) is not part of the solution and must not hold it up.
    return !m_isSolvingOutcome || PuzzleableTweens::OnPuzzleableSolving();
}

void PuzzleableTaggedTweens::OnPuzzleableComplete() {
    if (ShouldPlayTween()) PuzzleableTweens::OnPuzzleableComplete();
}

void PuzzleableTaggedTweens::Fields(Host::FieldVisitor& v) {
    PuzzleableTweens::Fields(v);
    v("Tag", Tag);
}

}  // namespace Velmora::Puzzle
