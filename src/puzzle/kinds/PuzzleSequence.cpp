/*
 * Compares taps on units with a fixed order and is solved by the tap that completes it.
 * StartProcessor numbers the units and loads the order into m_sequence, which keeps the progress;
 * Process then hands it the index of each tapped unit. The registered content check looks for the
 * same faults that start-up logs.
 */
#include "puzzle/kinds/PuzzleSequence.h"

#include <span>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "platform/Log.h"
#include "puzzle/kinds/PuzzleKinds.h"
#include "puzzle/kinds/SequenceUnit.h"

namespace Velmora::Puzzle {

void PuzzleSequence::StartProcessor(ISceneStarter&) {
    m_units = FindUnits();
    for (size_t i = 0; i < m_units.size(); ++i) m_units[i]->SetupSequenceUnit(*this, static_cast<int>(i));
    const std::string where = "PuzzleSequence " + Object().Path();
    // These faults are only logged: start-up goes on and loads the order as it stands.
    if (m_units.empty()) Host::Log::Error(where + " has no units to tap");
    if (m_correctSequence.empty())
        Host::Log::Error(where + " has no order to tap (m_correctSequence is empty)");
    for (int idx : m_correctSequence)
        if (idx < 0 || idx >= static_cast<int>(m_units.size()))
            Host::Log::Error(where + ": m_correctSequence names unit " + std::to_string(idx) + " of " +
                             std::to_string(m_units.size()) + "; the order cannot be tapped");
    m_sequence.AddSequences(std::span<const int>(m_correctSequence));
}

// The result says that the tap was accepted, not that it was right; it is false only when
// CanPlay() refuses. With the order 2, 0, 1 the right taps leave 2, 1 and then 0 to come, and the
// third solves.
bool PuzzleSequence::Process(ISequenceUnit& unit) {
    if (!CanPlay()) return false;
    const bool matched = m_sequence.IsMatchPeek(unit.SequenceIndex());
    if (matched && m_sequence.Count() == 0) m_hasSolved = true;
    PlaySound(m_sequenceSound);
    // The puzzle says the order went wrong (its unsolved sound, line or tween), as the dial does.
    if (!matched && m_puzzleable) m_puzzleable->BroadcastUnsolved();
    return true;
}

void RegisterSequence(Host::ComponentRegistry& r) {
    r.Register<PuzzleSequence>("PuzzleSequence");
    r.Register<SequenceUnit>("SequenceUnit");
    // The order names units that exist: the units below, in hierarchy order, are 0, 1, 2 ...
    r.AddCheck<PuzzleSequence>("PuzzleSequence", [](PuzzleSequence& sequence, Host::ContentCheck& check) {
        const size_t units = sequence.GetComponentsInChildren<ISequenceUnit>(true).size();
        if (units == 0) check.Problem("no units to tap (SequenceUnit)");
        if (sequence.m_correctSequence.empty())
            check.Problem("m_correctSequence is empty: there is no order to tap");
        for (size_t i = 0; i < sequence.m_correctSequence.size(); ++i) {
            const int idx = sequence.m_correctSequence[i];
            // With three units the valid numbers are 0 to 2, so an entry of 3 is reported.
            if (idx < 0 || static_cast<size_t>(idx) >= units)
                check.Problem("m_correctSequence[" + std::to_string(i) + "] names unit " +
                              std::to_string(idx) + " of " + std::to_string(units));
        }
    });
}

}  // namespace Velmora::Puzzle
