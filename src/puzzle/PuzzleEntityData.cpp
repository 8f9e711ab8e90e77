/*
 * Copies, searches and bulk-marks the saved record of an entity and its puzzleables.
 */
#include "puzzle/PuzzleEntityData.h"

namespace Velmora::Puzzle {

PuzzleEntityData PuzzleEntityData::CopyWithoutPuzzleables(const PuzzleEntityData& other) {
    PuzzleEntityData copy(other.m_id, other.m_prefabName, other.m_hasSolved);
    copy.m_isAlwaysAccessible = other.m_isAlwaysAccessible;
    return copy;
}

// The pointer leads into m_puzzleables, so adding or removing records can invalidate it.
PuzzleableData* PuzzleEntityData::GetPuzzleable(const std::string& id) {
    for (auto& p : m_puzzleables)
        if (p.m_id == id) return &p;
    return nullptr;
}

void PuzzleEntityData::SetSolveAll(bool flag) {
    m_hasSolved = flag;
    for (auto& p : m_puzzleables) p.m_hasSolved = flag;
}

}  // namespace Velmora::Puzzle
