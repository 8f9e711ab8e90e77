#pragma once
#include <string>

namespace Velmora::Puzzle {

// Process-wide puzzle settings. Plain statics on purpose: tools and tests flip them at run time.
struct PuzzleConstants {
    // File-name extension of the puzzle scene data files the scene builder writes.
    static inline std::string SavedFileFormat = ".txt";
    // Turns on the container's diagnostic lines (busy entity, unknown switch target).
    static inline bool IsDebugMode = true;
};

}  // namespace Velmora::Puzzle
