/*
 * Lets the base class play its solve sounds only if the puzzleable's record carries Tag, checked
 * afresh at each event. StartVariant has to supply the puzzleable first; until then no tag matches
 * and both solve lists stay silent.
 */
#include "puzzle/observers/PuzzleableTaggedSounds.h"

#include "puzzle/observers/PuzzleTagMatch.h"

namespace Velmora::Puzzle {

void PuzzleableTaggedSounds::StartVariant(ISceneStarter&, IPuzzleableCore& puzzleable) {
    m_puzzleable = &puzzleable;
}

bool PuzzleableTaggedSounds::ShouldPlaySound() const {
    return PuzzleHasTag(m_puzzleable, Tag);
}

void PuzzleableTaggedSounds::OnPuzzleableStartSolved() {
    if (ShouldPlaySound()) PuzzleableSounds::OnPuzzleableStartSolved();
}

void PuzzleableTaggedSounds::OnPuzzleableDoneSolving() {
    if (ShouldPlaySound()) PuzzleableSounds::OnPuzzleableDoneSolving();
}

void PuzzleableTaggedSounds::Fields(Host::FieldVisitor& v) {
    PuzzleableSounds::Fields(v);
    v("Tag", Tag);
}

}  // namespace Velmora::Puzzle
