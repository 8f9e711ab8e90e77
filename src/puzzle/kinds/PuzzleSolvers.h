#pragma once
// Searches that prove a set-up solvable before a player ever sees it, for the content checks:
// each gives the fewest moves that solve the set-up, or nothing when no sequence of moves does.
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

// How many items can each be given a slot of their own among the slots they list (0 to
// slots - 1): pieces to the zones that accept them, pieces to their correct places.
size_t MatchedCount(const std::vector<std::vector<int>>& choices, size_t slots);

// Linked rings: each outer ring holds pieces (ids, in turning order) and shares one place with
// the centre; turning an outer ring moves its shared piece to its back and its front piece into
// the shared place; turning the centre hands each shared piece on to the next ring in
// `centreOrder`. Solved when every outer ring holds (with its shared place) the pieces it wants.
struct ChainSetup {
    struct Ring {
        std::vector<int> pieces;
        int shared = -1;  // -1: the shared place is empty
        std::vector<int> wanted;
    };
    std::vector<Ring> rings;  // the outer rings
    std::vector<size_t> centreOrder;
};
enum class SearchResult { Solved, Unsolvable, TooBig };
struct ChainSearch {
    SearchResult result = SearchResult::TooBig;
    int turns = 0;
};
ChainSearch MinimalChainTurns(const ChainSetup& setup, int maxStates = 300000);

// A piece walked along its path one step a frame while the button is held: `danger[step][frame]`
// says whether the piece standing there at that frame is hit. Is there a way of holding and
// letting go that brings it from step 0 to the last step within `frames` frames?
bool PathCanBeWalked(const std::vector<std::vector<bool>>& danger, int frames);

}  // namespace Velmora::Puzzle
