#pragma once
#include <memory>

#include "platform/SceneObject.h"
#include "puzzle/CPuzzleNavigator.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/NextSceneEv.h"

namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Tapquest {

// A place that leads to another adventure scene when tapped, once its puzzle is solved.
class TQNextSceneNavigator final : public Host::Component,
                                   public Puzzle::IPuzzleEntityListener,
                                   public Puzzle::IPuzzleableVariant {
public:
    TQNextSceneNavigator();
    ~TQNextSceneNavigator() override;

    void InitObserver(Puzzle::IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void StartVariant(ISceneStarter& sceneStarter, Puzzle::IPuzzleableCore& puzzleable) override;
    void UpdateVariant(float) override {}
    void Fields(Host::FieldVisitor& v) override { v("m_event", m_event); }

    // What a tap does: navigate when the puzzle allows it.
    bool OnTap();

    NextSceneEv m_event;

private:
    std::unique_ptr<Puzzle::CPuzzleNavigator<NextSceneEv>> m_navigator;
    std::unique_ptr<UI::CTappable> m_tapObject;
};

}  // namespace Velmora::Tapquest
