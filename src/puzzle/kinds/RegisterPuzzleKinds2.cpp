/*
 * Makes the puzzle components of this group known to the component registry by name, and attaches
 * content checks to the two grid puzzles. The checks read the authored fields and child
 * components, then use GridRules to test the layout and search for a solution. What makes a puzzle
 * unplayable is reported as a problem; the solvable result is reported as a warning that carries
 * the smallest number of moves.
 */
#include "puzzle/kinds/RegisterPuzzleKinds2.h"

#include <algorithm>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/ContentCheck.h"
#include "puzzle/kinds/GridPuzzleRules.h"
#include "puzzle/kinds/PuzzleArrange.h"
#include "puzzle/kinds/PuzzleChainCircle.h"
#include "puzzle/kinds/PuzzleDragDrop.h"
#include "puzzle/kinds/PuzzleGridRolling.h"
#include "puzzle/kinds/PuzzlePathway.h"
#include "puzzle/kinds/PuzzleSlideGrid.h"
#include "puzzle/kinds/PuzzleTicTacToe.h"

namespace Velmora::Puzzle {

namespace {

// The sliding grid must be solvable: a search finds the fewest slides (the parity alone
// decides for grids too big to search).
void CheckSlideGrid(PuzzleSlideGrid& grid, Host::ContentCheck& check) {
    // The homes are listed in the order in which the child search returns the tiles, so that order
    // is the starting layout being judged.
    GridRules::SlideLayout layout{grid.m_width, {}};
    for (SlideGridUnit* unit : grid.GetComponentsInChildren<SlideGridUnit>(true))
        layout.homes.push_back(unit->Home());
    // The order of the tests matters: the layout must be well formed before its parity means
    // anything, and the search runs only on a grid that parity has declared solvable. An empty
    // search result therefore means too big, not unsolvable.
    if (const std::string fault = GridRules::CheckSlideLayout(layout); !fault.empty()) {
        check.Problem("the grid has " + fault);
    } else if (!GridRules::IsSlideSolvable(layout)) {
        check.Problem("no slides bring these tiles home (the wrong parity)");
    } else if (const auto slides = GridRules::MinimalSlides(layout)) {
        check.Warning("solvable in " + std::to_string(*slides) + " slides at least");
    } else {
        check.Warning("solvable (by its parity); too big to search for the fewest slides");
    }
}

// Every stage of the rolling floor must bring the ball to its goal.
void CheckGridRolling(PuzzleGridRolling& rolling, Host::ContentCheck& check) {
    if (rolling.m_floorGroup) {
        const size_t floors = rolling.m_floorGroup->GetComponentsInChildren<GridFloor>(true).size();
        // A negative product is raised to 0 before the cast, since -4 as a size_t would become a
        // huge count. A floor of 3 by 4 wants 12 cells, so 11 are reported as a problem.
        const size_t wanted = static_cast<size_t>(std::max(0, rolling.m_width.m_row * rolling.m_width.m_col));
        if (floors != wanted)
            check.Problem(std::to_string(floors) + " floor cells for a floor of " + std::to_string(wanted));
    }
    if (rolling.m_stages.empty()) check.Problem("no stages");
    int total = 0;
    for (size_t i = 0; i < rolling.m_stages.size(); ++i) {
        const GridRollingStage& s = rolling.m_stages[i];
        const GridRules::RollStage stage{s.m_initial, s.m_goal, s.m_obstacles};
        const std::string where = "stage " + std::to_string(i) + ": ";
        // One problem at most is reported per stage, and the search for rolls runs only on a stage
        // that passed the two cheaper tests.
        if (const std::string fault = GridRules::CheckRollStage(stage, rolling.m_width); !fault.empty()) {
            check.Problem(where + fault);
        } else if (s.m_obstacles.size() > rolling.m_obstacles.size()) {
            // All stages share one set of obstacle pictures, so it must be as large as the stage
            // with the most obstacles needs.
            check.Problem(where + std::to_string(s.m_obstacles.size()) + " obstacles but " +
                          std::to_string(rolling.m_obstacles.size()) + " obstacle pictures");
        } else if (const auto rolls = GridRules::MinimalRolls(stage, rolling.m_width)) {
            total += *rolls;
        } else {
            check.Problem(where + "no rolls bring the ball to its goal");
        }
    }
    // The sum is given only when no problem was found, because a failed stage adds nothing and
    // would make it too low. Two stages of 4 and 6 rolls give 10.
    if (check.Problems().empty())
        check.Warning("solvable in " + std::to_string(total) + " rolls at least over " +
                      std::to_string(rolling.m_stages.size()) + " stages");
}

}  // namespace

// AddCheck and Bind repeat the name string used in Register, so a renamed component must be
// changed in each of its calls.
void RegisterPuzzleKinds2(Host::ComponentRegistry& r) {
    r.Register<PuzzleArrange>("PuzzleArrange");
    r.Register<ArrangeUnit>("ArrangeUnit");

    r.Register<PuzzleChainCircle>("PuzzleChainCircle");
    r.Register<ChainCircleUnit>("ChainCircleUnit");

    r.Register<PuzzleDragDrop>("PuzzleDragDrop");
    r.Register<DragDropUnit>("DragDropUnit");
    r.Register<DragDropZone>("DragDropZone");

    r.Register<PuzzleTicTacToe>("PuzzleTicTacToe");
    r.Register<TicTacToeUnit>("TicTacToeUnit");

    r.Register<PuzzleSlideGrid>("PuzzleSlideGrid");
    r.Register<SlideGridUnit>("SlideGridUnit");
    r.AddCheck<PuzzleSlideGrid>("PuzzleSlideGrid", CheckSlideGrid);

    r.Register<PuzzleGridRolling>("PuzzleGridRolling");
    r.Register<GridFloor>("GridFloor");
    r.AddCheck<PuzzleGridRolling>("PuzzleGridRolling", CheckGridRolling);
    // The arrow handlers are bound by name as well as by pointer; renaming a method in C++ leaves
    // the bound string as it was.
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowLeft", &PuzzleGridRolling::OnArrowLeft);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowRight", &PuzzleGridRolling::OnArrowRight);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowUp", &PuzzleGridRolling::OnArrowUp);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowDown", &PuzzleGridRolling::OnArrowDown);

    r.Register<PuzzlePathway>("PuzzlePathway");
    r.Register<PathwayObstacle>("PathwayObstacle");
}

}  // namespace Velmora::Puzzle
