#include "puzzle/kinds/GridPuzzleRules.h"

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

namespace Velmora::Puzzle::GridRules {

namespace {

std::string CellText(GridData g) {
    return "(" + std::to_string(g.m_row) + ", " + std::to_string(g.m_col) + ")";
}

// Both sizes are exclusive limits: on a 3 x 3 grid the last cell is (2, 2).
bool OnGrid(GridData g, GridData size) {
    return g.m_row >= 0 && g.m_row < size.m_row && g.m_col >= 0 && g.m_col < size.m_col;
}

// The layout as a permutation: for each cell, the index of the home cell of what stands there
// (the empty place's home is the one cell no tile claims).
std::vector<int> ToPermutation(const SlideLayout& layout) {
    // Needs a layout that passed CheckSlideLayout: with no unclaimed cell, the search for
    // emptyHome would run past the end.
    const int w = layout.width;
    std::vector<bool> claimed(static_cast<size_t>(w * w), false);
    for (const auto& home : layout.homes)
        if (home) claimed[static_cast<size_t>(home->m_row + home->m_col * w)] = true;
    int emptyHome = 0;
    while (claimed[static_cast<size_t>(emptyHome)]) ++emptyHome;
    std::vector<int> perm;
    for (const auto& home : layout.homes) perm.push_back(home ? home->m_row + home->m_col * w : emptyHome);
    return perm;
}

// One hexadecimal digit per cell: {1, 0, 2, 3} gives 0x1023. Width 4 has 16 cells with values 0 to
// 15, which fills the 64 bits exactly, so two arrangements of one grid never share a key. A wider
// grid would break this.
std::uint64_t Encode(const std::vector<int>& perm) {
    std::uint64_t key = 0;
    for (int v : perm) key = key * 16 + static_cast<std::uint64_t>(v);
    return key;
}

}  // namespace

std::string CheckSlideLayout(const SlideLayout& layout) {
    const int w = layout.width;
    // Comes before w * w is used as a size; the upper limit also keeps Encode's keys unique.
    if (w < 2 || w > 4) return "a grid of width " + std::to_string(w) + " (2 to 4 cells a side)";
    if (layout.homes.size() != static_cast<size_t>(w * w))
        return std::to_string(layout.homes.size()) + " tiles for a grid of " + std::to_string(w * w) +
               " cells";
    int empties = 0;
    std::vector<bool> seen(static_cast<size_t>(w * w), false);
    for (const auto& home : layout.homes) {
        if (!home) {
            ++empties;
            continue;
        }
        if (!OnGrid(*home, {w, w})) return "a tile belongs at " + CellText(*home) + ", outside the grid";
        // For vector<bool>, auto yields a proxy to the stored bit, so setting slot below marks the
        // cell in seen. With another element type this would be a copy and duplicates would go
        // unnoticed.
        auto slot = seen[static_cast<size_t>(home->m_row + home->m_col * w)];
        if (slot) return "two tiles belong at " + CellText(*home);
        slot = true;
    }
    if (empties != 1) return std::to_string(empties) + " empty places (the grid needs exactly one)";
    return "";
}

bool IsSlideSolvable(const SlideLayout& layout) {
    if (!CheckSlideLayout(layout).empty()) return false;
    const int w = layout.width;
    std::vector<int> perm = ToPermutation(layout);
    int emptyAt = 0;
    while (layout.homes[static_cast<size_t>(emptyAt)]) ++emptyAt;
    // Read before the loop below sorts perm and overwrites this entry.
    const int emptyHome = perm[static_cast<size_t>(emptyAt)];
    // Every single step of the empty place is one transposition and changes its distance by
    // one, so the two parities stay tied; a slide of several tiles is several such steps.
    int swaps = 0;
    for (size_t i = 0; i < perm.size(); ++i)
        while (perm[i] != static_cast<int>(i)) {
            // Each swap puts one value into its own cell, so the loop ends: {1, 2, 0} becomes {2,
            // 1, 0}, then {0, 1, 2}, two swaps.
            std::swap(perm[i], perm[static_cast<size_t>(perm[i])]);
            ++swaps;
        }
    const int distance = std::abs(emptyAt % w - emptyHome % w) + std::abs(emptyAt / w - emptyHome / w);
    // A solved grid with two tiles exchanged has 1 swap and distance 0, so it is unsolvable. With
    // the empty place one step from home it has 1 swap and distance 1, so it is solvable.
    return swaps % 2 == distance % 2;
}

namespace {

// The arrangement after a swipe on the tile at (r, c), in the row or column of the empty place
// at `e`: it and the tiles between slide one place towards the empty one.
std::vector<int> SlideTowards(const std::vector<int>& cur, int w, int e, int r, int c, int emptyValue) {
    const int er = e % w, ec = e / w;
    const bool alongRow = c == ec;
    const int step = alongRow ? (r < er ? 1 : -1) : (c < ec ? 1 : -1) * w;
    std::vector<int> next = cur;
    for (int at = e; at != r + c * w; at -= step)
        next[static_cast<size_t>(at)] = next[static_cast<size_t>(at - step)];
    next[static_cast<size_t>(r + c * w)] = emptyValue;
    return next;
}

// Every arrangement one swipe away: a swipe on any tile in the empty place's row or column
// slides it and those between into the empty place.
std::vector<std::vector<int>> Slides(const std::vector<int>& cur, int w, int emptyValue) {
    int e = 0;
    while (cur[static_cast<size_t>(e)] != emptyValue) ++e;
    const int er = e % w, ec = e / w;
    std::vector<std::vector<int>> out;
    for (int k = 0; k < w; ++k) {
        if (k != er) out.push_back(SlideTowards(cur, w, e, k, ec, emptyValue));
        if (k != ec) out.push_back(SlideTowards(cur, w, e, er, k, emptyValue));
    }
    return out;
}

}  // namespace

std::optional<int> MinimalSlides(const SlideLayout& layout, int maxStates) {
    if (!IsSlideSolvable(layout)) return std::nullopt;
    const std::vector<int> start = ToPermutation(layout);
    int emptyAt = 0;
    while (layout.homes[static_cast<size_t>(emptyAt)]) ++emptyAt;
    const int emptyValue = start[static_cast<size_t>(emptyAt)];
    std::vector<int> goal(start.size());
    for (size_t i = 0; i < goal.size(); ++i) goal[i] = static_cast<int>(i);
    const std::uint64_t goalKey = Encode(goal);

    std::unordered_map<std::uint64_t, int> depth{{Encode(start), 0}};
    std::deque<std::vector<int>> open{start};
    while (!open.empty()) {
        std::vector<int> cur = std::move(open.front());
        open.pop_front();
        const std::uint64_t key = Encode(cur);
        const int d = depth[key];
        if (key == goalKey) return d;
        for (std::vector<int>& next : Slides(cur, layout.width, emptyValue)) {
            if (!depth.emplace(Encode(next), d + 1).second) continue;
            if (static_cast<int>(depth.size()) > maxStates) return std::nullopt;
            open.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

// At least one delta must be non-zero, or pos would stay put and the loop might not end.
RollResult Roll(const RollStage& stage, GridData size, GridData from, int deltaRow, int deltaCol) {
    const auto occupied = [&](GridData g) {
        for (const GridData& o : stage.obstacles)
            if (o == g) return true;
        return false;
    };
    RollResult result{from, false, false};
    GridData pos = from;
    int cells = 0;
    while (OnGrid(pos, size)) {
        // The goal is exempt, so the ball can enter it even if an obstacle is listed there.
        if (occupied(pos) && pos != stage.goal) break;
        result.end = pos;
        ++cells;
        if (pos == stage.goal) break;
        pos = {pos.m_row + deltaRow, pos.m_col + deltaCol};
        if (!OnGrid(pos, size)) result.fellOff = true;
    }
    // The starting cell is counted too, so 2 means the ball left it. From cell 0 towards an
    // obstacle at 3 it counts 0, 1 and 2 and halts on 2.
    result.moved = cells >= 2;
    // Pushing against the edge from the edge cell is no roll at all, so it cannot fall off.
    if (!result.moved) result.fellOff = false;
    return result;
}

std::string CheckRollStage(const RollStage& stage, GridData size) {
    if (size.m_row < 1 || size.m_col < 1)
        return "a floor of " + std::to_string(size.m_row) + " x " + std::to_string(size.m_col) + " cells";
    if (!OnGrid(stage.initial, size))
        return "the ball starts at " + CellText(stage.initial) + ", off the floor";
    if (!OnGrid(stage.goal, size)) return "the goal lies at " + CellText(stage.goal) + ", off the floor";
    if (stage.initial == stage.goal) return "the ball starts on the goal " + CellText(stage.goal);
    for (size_t i = 0; i < stage.obstacles.size(); ++i) {
        const GridData& o = stage.obstacles[i];
        if (!OnGrid(o, size)) return "an obstacle at " + CellText(o) + ", off the floor";
        if (o == stage.goal) return "an obstacle on the goal " + CellText(o);
        if (o == stage.initial) return "an obstacle under the ball at " + CellText(o);
        for (size_t j = 0; j < i; ++j)
            if (stage.obstacles[j] == o) return "two obstacles at " + CellText(o);
    }
    return "";
}

std::optional<int> MinimalRolls(const RollStage& stage, GridData size) {
    if (!CheckRollStage(stage, size).empty()) return std::nullopt;
    // The row count is the stride, as m_row varies fastest: on a 3 x 5 floor, (2, 4) is 2 + 4 * 3
    // = 14, the last of 15 cells.
    const auto index = [&](GridData g) { return g.m_row + g.m_col * size.m_row; };
    std::vector<int> depth(static_cast<size_t>(size.m_row * size.m_col), -1);
    std::deque<GridData> open{stage.initial};
    depth[static_cast<size_t>(index(stage.initial))] = 0;
    const int deltas[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (!open.empty()) {
        const GridData cur = open.front();
        open.pop_front();
        const int d = depth[static_cast<size_t>(index(cur))];
        if (cur == stage.goal) return d;
        for (const auto& delta : deltas) {
            const RollResult r = Roll(stage, size, cur, delta[0], delta[1]);
            // Falling off only starts the stage over, which is never shorter.
            if (!r.moved || r.fellOff) continue;
            // Cells merely rolled across are not marked, because the ball cannot turn there; -1
            // means no roll has ended here yet.
            int& seen = depth[static_cast<size_t>(index(r.end))];
            if (seen >= 0) continue;
            seen = d + 1;
            open.push_back(r.end);
        }
    }
    return std::nullopt;
}

}  // namespace Velmora::Puzzle::GridRules
