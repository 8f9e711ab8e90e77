#pragma once
// The rules of the sliding and the rolling grid without a scene: what a set-up may hold, and
// a search for the fewest moves that solve it. The puzzles check their content with these at
// start, and the content checker proves the shipped set-ups solvable with them.
#include <optional>
#include <string>
#include <vector>

#include "core/GridData.h"

namespace Velmora::Puzzle::GridRules {

// A sliding grid as it stands: for each cell, listed row by row from the top left (cell
// m_row + m_col * width), the home cell of the tile standing there, or nothing for the empty
// place.
struct SlideLayout {
    int width = 0;
    std::vector<std::optional<GridData>> homes;
};

// Why the layout cannot be played ("" when it can): tiles outside the grid, two tiles with
// one home, a count of tiles that does not fill the grid, not exactly one empty place.
std::string CheckSlideLayout(const SlideLayout& layout);
// Whether slides can bring every tile home: the parity of the arrangement must match the
// parity of the empty place's distance from the cell no tile calls home.
bool IsSlideSolvable(const SlideLayout& layout);
// The fewest slides (a slide pushes every tile between the touched one and the empty place)
// that bring every tile home; nothing when the layout is unsolvable or the search would visit
// more than `maxStates` arrangements.
std::optional<int> MinimalSlides(const SlideLayout& layout, int maxStates = 400000);

// One stage of a rolling grid.
struct RollStage {
    GridData initial;
    GridData goal;
    std::vector<GridData> obstacles;
};

// The end of one roll from `from` by (deltaRow, deltaCol): the cell the ball halts on, and
// whether it left the floor (then the stage starts over). A roll blocked at once ends on
// `from` with `moved` false.
struct RollResult {
    GridData end;
    bool moved = false;
    bool fellOff = false;
};
RollResult Roll(const RollStage& stage, GridData size, GridData from, int deltaRow, int deltaCol);

// Why a stage cannot be played ("" when it can): a cell off the floor, the ball starting on
// the goal or an obstacle, two obstacles on one cell, an obstacle on the goal.
std::string CheckRollStage(const RollStage& stage, GridData size);
// The fewest rolls from the start to the goal of a stage; nothing when it cannot be reached.
std::optional<int> MinimalRolls(const RollStage& stage, GridData size);

}  // namespace Velmora::Puzzle::GridRules
