/*
 * Reports a puzzle that lists no units and sets up each listed one, skipping null entries.
 */
#include "puzzle/kinds/PuzzleSwiping.h"

#include "platform/Log.h"

namespace Velmora::Puzzle {

void PuzzleSwiping::StartProcessor(ISceneStarter&) {
    if (m_units.empty()) Host::Log::Error("PuzzleSwiping " + Object().Path() + " lists no m_units");
    for (ISwipingUnit* unit : m_units)
        if (unit) unit->Setup(*this);
}

}  // namespace Velmora::Puzzle
