#pragma once
// Searches that prove a set-up of the sliding blocks or the towers solvable before a player
// ever sees it, for the content check: each gives the fewest moves that solve the set-up, or
// nothing when no sequence of moves does.
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace Velmora::Puzzle {

struct BlocksSetup {
    struct Block {
        Host::Vector2 pos;   // centre
        Host::Vector2 size;  // width, height
        int axis = 0;        // 0 slides along x, 1 along y
        float min = 0.0f;    // range of the centre on its axis
        float max = 0.0f;
    };
    std::vector<Block> blocks;
    Host::Vector2 targetPos;
    Host::Vector2 targetSize;
    int targetAxis = 0;
    float targetEnd = 0.0f;
};

// Block moves (one block slid once, while the target is held up) that free the target. A block
// is thought of as stopping where it touches nothing, or just clear of another piece's path.
std::optional<int> MinimalBlockMoves(const BlocksSetup& setup, int maxStates = 200000);

// Disc moves that bring every disc from the first peg to `target`. `weights` lists the discs in
// the order they are stacked on the first peg (bottom first); a disc may rest only on one at
// least as heavy. Nothing when they cannot even be stacked so.
std::optional<int> MinimalTowerMoves(const std::vector<int>& weights, int pegs, int target,
                                     int maxStates = 200000);

}  // namespace Velmora::Puzzle
