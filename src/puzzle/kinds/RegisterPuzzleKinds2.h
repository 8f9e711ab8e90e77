#pragma once
namespace Host {
class ComponentRegistry;
}

namespace Velmora::Puzzle {

// Arrange, chain circles, drag and drop, the sliding and rolling grids, the pathway and
// noughts and crosses.
void RegisterPuzzleKinds2(Host::ComponentRegistry& r);

}  // namespace Velmora::Puzzle
