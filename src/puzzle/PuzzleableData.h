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
    std::vector<std::string> tags;

    PuzzleableData() = default;
    PuzzleableData(std::string id, bool hasSolved) : m_id(std::move(id)), m_hasSolved(hasSolved) {}

    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_hasSolved", m_hasSolved);
        v("tags", tags);
    }
};

}  // namespace Velmora::Puzzle
