#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Fields.h"

namespace Velmora::Puzzle {

// The saved state of one puzzleable. The live puzzleable points at the very record that the
// scene's saved data holds, so whatever is set here is what the next save writes.
struct PuzzleableData {
    std::string m_id;
    bool m_hasSolved = false;
    // What conditions and observers match on (the item that solved a place).
    std::vector<std::string> tags;
    // The puzzle kind's own record (a half-built tower, the pieces placed so far), written and
    // read through the kind's state record's fields; empty until the kind saved one.
    Host::FieldTree m_state;

    PuzzleableData() = default;
    PuzzleableData(std::string id, bool hasSolved) : m_id(std::move(id)), m_hasSolved(hasSolved) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_hasSolved", m_hasSolved);
        v("tags", tags);
        v("m_state", m_state);
    }
};

}  // namespace Velmora::Puzzle
