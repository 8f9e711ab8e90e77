#pragma once
namespace Host {
class ComponentRegistry;
}
namespace Velmora::Puzzle {
// The puzzle framework's and the puzzle kinds' content types.
void RegisterPuzzleComponents(Host::ComponentRegistry& registry);
}  // namespace Velmora::Puzzle
