/*
 * Creates the lookup and takes a first reading, so that what is already solved counts at once.
 */
#include "tapquest/TQPuzzleableSolveBlocker.h"

namespace Velmora::Tapquest {

void TQPuzzleableSolveBlocker::InitObserver(Puzzle::IPuzzleEntity&, ISceneStarter& sceneStarter) {
    m_lookup = std::make_unique<TQOtherPuzzleLookup>(sceneStarter, m_lookupData);
    if (!m_hasSolved) Evaluate();
}

}  // namespace Velmora::Tapquest
