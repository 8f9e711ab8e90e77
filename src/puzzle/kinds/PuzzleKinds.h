#pragma once
// The puzzle kinds, one entry each. A kind is its processor and its units in files of their
// own, and at the end of the processor's source its registration: the content types it adds
// and the check `duskmoor check` runs on each placement (a set-up that cannot be solved, an id
// that names nothing). A new kind adds its line here and to the table in RegisterPuzzle.cpp;
// nothing else in the framework changes.
namespace Host {
class ComponentRegistry;
}

namespace Velmora::Puzzle {

void RegisterTapping(Host::ComponentRegistry& r);
void RegisterSwiping(Host::ComponentRegistry& r);  // sliders, dials and fills
void RegisterSwipeBlocks(Host::ComponentRegistry& r);
void RegisterSequence(Host::ComponentRegistry& r);
void RegisterSwapping(Host::ComponentRegistry& r);
void RegisterHanoi(Host::ComponentRegistry& r);
void RegisterMonte(Host::ComponentRegistry& r);
void RegisterArrange(Host::ComponentRegistry& r);
void RegisterChainCircle(Host::ComponentRegistry& r);
void RegisterDragDrop(Host::ComponentRegistry& r);
void RegisterTicTacToe(Host::ComponentRegistry& r);
void RegisterSlideGrid(Host::ComponentRegistry& r);
void RegisterGridRolling(Host::ComponentRegistry& r);
void RegisterPathway(Host::ComponentRegistry& r);

}  // namespace Velmora::Puzzle
