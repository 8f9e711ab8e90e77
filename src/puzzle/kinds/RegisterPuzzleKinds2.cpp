#include "puzzle/kinds/RegisterPuzzleKinds2.h"

#include "platform/ComponentRegistry.h"
#include "puzzle/kinds/PuzzleTicTacToe.h"

namespace Velmora::Puzzle {

void RegisterPuzzleKinds2(Host::ComponentRegistry& r) {
    r.Register<PuzzleTicTacToe>("PuzzleTicTacToe");
    r.Register<TicTacToeUnit>("TicTacToeUnit");
}

}  // namespace Velmora::Puzzle
