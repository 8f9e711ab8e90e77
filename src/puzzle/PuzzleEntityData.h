#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Fields.h"
#include "puzzle/PuzzleableData.h"

namespace Velmora::Puzzle {

// The saved state of one puzzle entity; lives in the scene's saved data, and the live entity
// points at it.
struct PuzzleEntityData {
    std::string m_id;
    // Always reachable, whatever has been solved on the way there; never marked solved.
    bool m_isAlwaysAccessible = false;
    // The template the entity is created from: a plain name inside the container's template folder.
    std::string m_prefabName;
    bool m_hasSolved = false;
    std::vector<PuzzleableData> m_puzzleables;

    PuzzleEntityData() = default;
    PuzzleEntityData(std::string id, std::string prefabName, bool hasSolved)
        : m_id(std::move(id)), m_prefabName(std::move(prefabName)), m_hasSolved(hasSolved) {}

    // The record's own values without its puzzleables. A named maker rather than the copy
    // constructor, which has to stay a full copy for the containers that hold these records.
    static PuzzleEntityData CopyWithoutPuzzleables(const PuzzleEntityData& other);

    // The first puzzleable record with that id, or null.
    PuzzleableData* GetPuzzleable(const std::string& id);
    void SetSolveAll(bool flag);

    void Fields(Host::FieldVisitor& v) {
        v("m_id", m_id);
        v("m_isAlwaysAccessible", m_isAlwaysAccessible);
        v("m_prefabName", m_prefabName);
        v("m_hasSolved", m_hasSolved);
        v("m_puzzleables", m_puzzleables);
    }
};

// A list of entity records as edited in scene content.
struct PuzzleObjectData {
    std::vector<PuzzleEntityData> m_puzzleTemplates;

    void Fields(Host::FieldVisitor& v) { v("m_puzzleTemplates", m_puzzleTemplates); }
};

}  // namespace Velmora::Puzzle
