#include "puzzle/kinds/RegisterPuzzleKinds2.h"

#include "platform/ComponentRegistry.h"
#include "puzzle/kinds/PuzzleArrange.h"
#include "puzzle/kinds/PuzzleChainCircle.h"
#include "puzzle/kinds/PuzzleDragDrop.h"
#include "puzzle/kinds/PuzzleGridRolling.h"
#include "puzzle/kinds/PuzzlePathway.h"
#include "puzzle/kinds/PuzzleSlideGrid.h"
#include "puzzle/kinds/PuzzleTicTacToe.h"

namespace Velmora::Puzzle {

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

    r.Register<PuzzleGridRolling>("PuzzleGridRolling");
    r.Register<GridFloor>("GridFloor");
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowLeft", &PuzzleGridRolling::OnArrowLeft);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowRight", &PuzzleGridRolling::OnArrowRight);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowUp", &PuzzleGridRolling::OnArrowUp);
    r.Bind<PuzzleGridRolling>("PuzzleGridRolling", "OnArrowDown", &PuzzleGridRolling::OnArrowDown);

    r.Register<PuzzlePathway>("PuzzlePathway");
    r.Register<PathwayObstacle>("PathwayObstacle");
}

}  // namespace Velmora::Puzzle
