#pragma once
#include <memory>
#include <optional>

#include "platform/SceneObject.h"
#include "puzzle/CPuzzleNavigator.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleEvents.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "ui/gestures/CTappable.h"

namespace Velmora::Puzzle {

// A tappable spot that opens another entity of the scene. Inside a puzzleable it opens only
// once that puzzle is solved; before that a tap tells the puzzle's observers it is locked.
class PuzzleEntitySwitcher : public Host::Component, public IPuzzleEntityListener, public IPuzzleableVariant {
public:
    PuzzleEntitySwitcher();
    ~PuzzleEntitySwitcher() override;

    void InitObserver(IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void StartVariant(ISceneStarter& sceneStarter, IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}
    void OnTap(const Host::PointerEventData& eventData);

    CPuzzleNavigator<SwitchPuzzleEntityEv>* Navigator() { return m_navigator ? &*m_navigator : nullptr; }

    void Fields(Host::FieldVisitor& v) override { v("m_event", m_event); }

    SwitchPuzzleEntityEv m_event;

private:
    std::optional<CPuzzleNavigator<SwitchPuzzleEntityEv>> m_navigator;
    std::unique_ptr<UI::CTappable> m_tapObject;
};

}  // namespace Velmora::Puzzle
