/*
 * Works out by breadth-first search whether sliding blocks, stacked discs and linked rings can be
 * solved, and in how few moves. These three keep a queue of states with their move counts and a
 * set of states already met, so states come up in order of moves and none is expanded twice; a
 * state limit bounds the work. The walk along a path uses the same scheme over pairs of step and
 * frame and answers only yes or no. MatchedCount stands apart: it pairs items with slots by moving
 * earlier pairs aside.
 */
#include "puzzle/kinds/PuzzleSolvers.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <set>
#include <string>

namespace Velmora::Puzzle {

namespace {

// How far apart pieces stop: touching counts as overlapping in the game.
constexpr float kGap = 0.5f;

float Along(Host::Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float& At(Host::Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A rectangle by its centre and half its size, so each edge is pos plus or minus half.
struct Piece {
    Host::Vector2 pos;
    Host::Vector2 half;
};

// Tells whether two pieces share a lane along `axis`. With halves of 10 and 10 and centres 20
// apart it holds, since touching counts.
bool CrossOverlaps(const Piece& a, const Piece& b, int axis) {
    const int cross = 1 - axis;
    return std::fabs(Along(a.pos, cross) - Along(b.pos, cross)) <=
           Along(a.half, cross) + Along(b.half, cross);
}

struct BlocksState {
    std::vector<float> at;  // each block's coordinate on its axis
    float target = 0.0f;
    // std::set finds duplicates by this order, so it must cover both fields, or different layouts
    // would be taken for one.
    bool operator<(const BlocksState& o) const {
        if (target != o.target) return target < o.target;
        return at < o.at;
    }
};

class BlocksSearch {
public:
    explicit BlocksSearch(const BlocksSetup& s) : m_s(s) {}

    // Only the coordinate along the block's own axis comes from the state; a slide changes nothing
    // else.
    Piece BlockPiece(const BlocksState& st, size_t i) const {
        Piece p{m_s.blocks[i].pos, m_s.blocks[i].size * 0.5f};
        At(p.pos, m_s.blocks[i].axis) = st.at[i];
        return p;
    }
    Piece TargetPiece(const BlocksState& st) const {
        Piece p{m_s.targetPos, m_s.targetSize * 0.5f};
        At(p.pos, m_s.targetAxis) = st.target;
        return p;
    }

    // Runs the target on until something stops it; true when it passes its end.
    bool RunTarget(BlocksState& st) const {
        const int axis = m_s.targetAxis;
        const Piece t = TargetPiece(st);
        // Infinity stands for a clear lane: it exceeds any finite targetEnd, so the target
        // escapes.
        float stop = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < m_s.blocks.size(); ++i) {
            const Piece b = BlockPiece(st, i);
            if (!CrossOverlaps(t, b, axis)) continue;
            const float front = Along(b.pos, axis) - Along(b.half, axis);
            if (front < Along(t.pos, axis)) continue;  // behind it
            // The nearest block wins. With the target's half 10 and a block at 50 with half 10,
            // front is 40 and the target stops at 40 - 10 - 0.5 = 29.5.
            stop = std::min(stop, front - Along(t.half, axis) - kGap);
        }
        if (stop > m_s.targetEnd) return true;
        // The target never runs backwards, even when the computed stop lies behind where it
        // stands.
        st.target = std::max(st.target, stop);
        return false;
    }

    // Where block i may stop: the ends of its free stretch, and every place just clear of
    // another piece's path across it.
    std::vector<float> Stops(const BlocksState& st, size_t i) const {
        const BlocksSetup::Block& block = m_s.blocks[i];
        const int axis = block.axis;
        const Piece me = BlockPiece(st, i);
        const float here = st.at[i];
        // Starts from the block's whole track and narrows it to the stretch between the nearest
        // pieces in its lane, since a slide cannot jump over one.
        float lo = block.min, hi = block.max;
        std::vector<Piece> others;
        for (size_t j = 0; j < m_s.blocks.size(); ++j)
            if (j != i) others.push_back(BlockPiece(st, j));
        others.push_back(TargetPiece(st));
        for (const Piece& o : others) {
            if (!CrossOverlaps(me, o, axis)) continue;
            const float oc = Along(o.pos, axis), oh = Along(o.half, axis), mh = Along(me.half, axis);
            if (oc >= here)
                hi = std::min(hi, oc - oh - mh - kGap);
            else
                lo = std::max(lo, oc + oh + mh + kGap);
        }
        std::vector<float> stops;
        // Without room between its neighbours the block gets no stops, so the caller tries no move
        // with it.
        if (lo > hi) return stops;
        stops.push_back(lo);
        stops.push_back(hi);
        // Pieces outside the block's lane matter here too: stopping just before or just past one
        // can open its way. Only places strictly between lo and hi are added, as those two are
        // listed already.
        const float mh = Along(me.half, axis);
        // The target's lane and every other block's span along this axis.
        for (const Piece& o : others)
            for (float edge : {Along(o.pos, axis) + Along(o.half, axis) + mh + kGap,
                               Along(o.pos, axis) - Along(o.half, axis) - mh - kGap})
                if (edge > lo && edge < hi) stops.push_back(edge);
        return stops;
    }

private:
    // Held by reference, so the set-up must outlive the search.
    const BlocksSetup& m_s;
};

// Snaps to half units, so 29.3 and 29.6 both become 29.5 and count as one state. This serves only
// for the keys in `seen`; the queue keeps the exact positions.
BlocksState Rounded(BlocksState st) {
    for (float& f : st.at) f = std::round(f * 2.0f) / 2.0f;
    st.target = std::round(st.target * 2.0f) / 2.0f;
    return st;
}

}  // namespace

// The target is run on after each slide, so every queued state has it held up. The result is empty
// both when the queue runs dry and when `seen` reaches maxStates.
std::optional<int> MinimalBlockMoves(const BlocksSetup& setup, int maxStates) {
    if (setup.blocks.empty() && setup.targetEnd < Along(setup.targetPos, setup.targetAxis)) return 0;
    BlocksSearch search(setup);
    BlocksState start;
    for (const auto& b : setup.blocks) start.at.push_back(Along(b.pos, b.axis));
    start.target = Along(setup.targetPos, setup.targetAxis);
    if (search.RunTarget(start)) return 0;
    std::set<BlocksState> seen{Rounded(start)};
    std::deque<std::pair<BlocksState, int>> queue{{start, 0}};
    while (!queue.empty() && static_cast<int>(seen.size()) < maxStates) {
        auto [state, moves] = queue.front();
        queue.pop_front();
        for (size_t i = 0; i < setup.blocks.size(); ++i) {
            for (float stop : search.Stops(state, i)) {
                if (std::fabs(stop - state.at[i]) < kGap) continue;
                BlocksState next = state;
                next.at[i] = stop;
                // Returning as soon as a state is produced still gives the minimum: states are
                // taken in order of moves, so none taken later can lead to fewer than moves + 1.
                if (search.RunTarget(next)) return moves + 1;
                if (seen.insert(Rounded(next)).second) queue.emplace_back(next, moves + 1);
            }
        }
    }
    return std::nullopt;
}

namespace {

using TowerState = std::vector<std::vector<int>>;  // per peg, disc indices bottom first

// Every state one disc move away: the top disc of a peg onto a peg whose top is no lighter.
std::vector<TowerState> TowerMoves(const TowerState& state, const std::vector<int>& weights) {
    std::vector<TowerState> out;
    for (size_t from = 0; from < state.size(); ++from) {
        if (state[from].empty()) continue;
        const int disc = state[from].back();
        for (size_t to = 0; to < state.size(); ++to) {
            // The empty test comes first because back() needs a disc to look at. Equal weights
            // fit.
            const bool fits = state[to].empty() || weights[static_cast<size_t>(state[to].back())] >=
                                                       weights[static_cast<size_t>(disc)];
            if (to == from || !fits) continue;
            TowerState next = state;
            next[from].pop_back();
            next[to].push_back(disc);
            out.push_back(std::move(next));
        }
    }
    return out;
}

}  // namespace

// For weights {2, 1}, three pegs and target 2 the answer is 3: the light disc to peg 1, the heavy
// one to peg 2, the light one on top.
std::optional<int> MinimalTowerMoves(const std::vector<int>& weights, int pegs, int target, int maxStates) {
    if (pegs <= 0 || target < 0 || target >= pegs) return std::nullopt;
    // Weights must not rise from bottom to top: {3, 2, 2} passes, {2, 3} gives nothing.
    for (size_t i = 1; i < weights.size(); ++i)
        if (weights[i] > weights[i - 1]) return std::nullopt;
    TowerState start(static_cast<size_t>(pegs));
    for (size_t i = 0; i < weights.size(); ++i) start[0].push_back(static_cast<int>(i));
    // Counting discs is enough, because each move keeps every peg in weight order.
    auto solved = [&](const TowerState& s) {
        return s[static_cast<size_t>(target)].size() == weights.size();
    };
    if (solved(start)) return 0;
    std::set<TowerState> seen{start};
    std::deque<std::pair<TowerState, int>> queue{{start, 0}};
    while (!queue.empty() && static_cast<int>(seen.size()) < maxStates) {
        auto [state, moves] = queue.front();
        queue.pop_front();
        for (TowerState& next : TowerMoves(state, weights)) {
            if (solved(next)) return moves + 1;
            // The set takes its copy before `next` is moved into the queue; the order of the two
            // matters.
            if (seen.insert(next).second) queue.emplace_back(std::move(next), moves + 1);
        }
    }
    return std::nullopt;
}

namespace {

// Finds `item` a slot, moving earlier holders to other slots where needed. With choices {0, 1} and
// {0}, item 0 first takes slot 0; item 1 then pushes it on to slot 1. On failure `owner` is left
// as it was.
bool Augment(const std::vector<std::vector<int>>& choices, size_t item, std::vector<int>& owner,
             std::vector<bool>& seen) {
    for (int slot : choices[item]) {
        if (slot < 0 || static_cast<size_t>(slot) >= owner.size() || seen[static_cast<size_t>(slot)])
            continue;
        // Marked before the recursion, so a chain of holders cannot come back to this slot and go
        // round for ever.
        seen[static_cast<size_t>(slot)] = true;
        int& holder = owner[static_cast<size_t>(slot)];
        if (holder < 0 || Augment(choices, static_cast<size_t>(holder), owner, seen)) {
            holder = static_cast<int>(item);
            return true;
        }
    }
    return false;
}

// One ring's state as a key: its pieces in order, then its shared place.
std::vector<int> ChainKey(const std::vector<ChainSetup::Ring>& rings) {
    std::vector<int> key;
    for (const auto& ring : rings) {
        key.insert(key.end(), ring.pieces.begin(), ring.pieces.end());
        key.push_back(ring.shared);
        // Ends each ring, because a ring's number of pieces can change when shared places are
        // empty. `wanted` is left out, as no turn alters it.
        key.push_back(-2);
    }
    return key;
}

bool ChainSolved(const std::vector<ChainSetup::Ring>& rings) {
    for (const auto& ring : rings) {
        std::vector<int> held = ring.pieces;
        held.push_back(ring.shared);
        for (int want : ring.wanted) {
            auto it = std::find(held.begin(), held.end(), want);
            if (it == held.end()) return false;
            // Each piece answers one wish only: wanting {3, 3} takes two pieces with id 3. Order
            // and surplus pieces do not matter.
            held.erase(it);
        }
    }
    return true;
}

// Pieces {1, 2, 3} with 4 shared become {2, 3, 4} with 1 shared. An empty shared place adds
// nothing to the back, and an empty ring leaves the shared place empty.
void TurnOuter(ChainSetup::Ring& ring) {
    const int front = ring.pieces.empty() ? -1 : ring.pieces.front();
    if (!ring.pieces.empty()) ring.pieces.erase(ring.pieces.begin());
    if (ring.shared >= 0) ring.pieces.push_back(ring.shared);
    ring.shared = front;
}

void TurnCentre(std::vector<ChainSetup::Ring>& rings, const std::vector<size_t>& order) {
    if (order.empty()) return;
    // Kept aside because the loop overwrites it first. Shared pieces 7, 8, 9 in the listed order
    // become 8, 9, 7.
    const int first = rings[order.front()].shared;
    for (size_t i = 0; i + 1 < order.size(); ++i) rings[order[i]].shared = rings[order[i + 1]].shared;
    rings[order.back()].shared = first;
}

}  // namespace

size_t MatchedCount(const std::vector<std::vector<int>>& choices, size_t slots) {
    std::vector<int> owner(slots, -1);
    size_t matched = 0;
    for (size_t item = 0; item < choices.size(); ++item) {
        // Fresh for each item, while `owner` carries over: a slot tried in vain for one item may
        // work for the next.
        std::vector<bool> seen(slots, false);
        matched += Augment(choices, item, owner, seen);
    }
    return matched;
}

ChainSearch MinimalChainTurns(const ChainSetup& setup, int maxStates) {
    using Rings = std::vector<ChainSetup::Ring>;
    std::set<std::vector<int>> seen{ChainKey(setup.rings)};
    std::deque<std::pair<Rings, int>> todo{{setup.rings, 0}};
    while (!todo.empty()) {
        auto [rings, turns] = std::move(todo.front());
        todo.pop_front();
        if (ChainSolved(rings)) return {SearchResult::Solved, turns};
        // Each outer ring, then the centre.
        for (size_t move = 0; move <= rings.size(); ++move) {
            Rings next = rings;
            if (move < next.size())
                TurnOuter(next[move]);
            else
                TurnCentre(next, setup.centreOrder);
            if (!seen.insert(ChainKey(next)).second) continue;
            // Gives up once the limit is passed, so Unsolvable below means that every reachable
            // state was looked at.
            if (static_cast<int>(seen.size()) > maxStates) return {SearchResult::TooBig, 0};
            todo.emplace_back(std::move(next), turns + 1);
        }
    }
    return {SearchResult::Unsolvable, 0};
}

// Searches pairs of step and frame. Three steps without danger need three frames, (0,0), (1,1),
// (2,2); with two frames the answer is false.
bool PathCanBeWalked(const std::vector<std::vector<bool>>& danger, int frames) {
    if (danger.empty() || frames <= 0) return false;
    const size_t steps = danger.size();
    const auto horizon = static_cast<size_t>(frames);
    std::vector<std::vector<bool>> seen(steps, std::vector<bool>(horizon, false));
    std::deque<std::pair<size_t, size_t>> todo{{0, 0}};
    seen[0][0] = true;
    while (!todo.empty()) {
        const auto [step, frame] = todo.front();
        todo.pop_front();
        // Also keeps step + 1 below within the rows of `danger`.
        if (step + 1 == steps) return true;
        const size_t next = frame + 1;
        if (next >= horizon) continue;
        for (size_t to : {step, step + 1}) {
            // Standing at the start is always safe: a hit there only sends the piece where it is.
            if ((to != 0 && danger[to][next]) || seen[to][next]) continue;
            seen[to][next] = true;
            todo.emplace_back(to, next);
        }
    }
    return false;
}

}  // namespace Velmora::Puzzle
