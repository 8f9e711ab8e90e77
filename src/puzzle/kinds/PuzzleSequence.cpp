/*
 * Gives each unit its index, loads the wanted order into m_sequence, then compares each accepted
 * tap with it and marks the puzzle solved once a match leaves none to come.
 */
#include "puzzle/kinds/PuzzleSequence.h"

#include <span>
#include <string>

#include "platform/Log.h"

namespace Velmora::Puzzle {

void PuzzleSequence::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    for (size_t i = 0; i < m_units.size(); ++i) m_units[i]->SetupSequenceUnit(*this, static_cast<int>(i));
    const std::string where = "PuzzleSequence " + Object().Path();
    if (m_units.empty()) Host::Log::Error(where + " has no units to tap");
    if (m_correctSequence.empty())
        Host::Log::Error(where + " has no order to tap (m_correctSequence is empty)");
    // Faults here are logged and do not stop the start. With 3 units, index 3 is already reported.
    for (int idx : m_correctSequence)
        if (idx < 0 || idx >= static_cast<int>(m_units.size()))
            Host::Log::Error(where + ": m_correctSequence names unit " + std::to_string(idx) + " of " +
                             std::to_string(m_units.size()) + "; the order cannot be tapped");
    m_sequence.AddSequences(std::span<const int>(m_correctSequence));
}

bool PuzzleSequence::Process(ISequenceUnit& unit) {
    if (!CanPlay()) return false;
    // Nothing else here advances the order, so Count has to be read after IsMatchPeek.
    if (m_sequence.IsMatchPeek(unit.SequenceIndex()) && m_sequence.Count() == 0) m_hasSolved = true;
    PlaySound(m_sequenceSound);
    return true;
}

}  // namespace Velmora::Puzzle
