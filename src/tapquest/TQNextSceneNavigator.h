#pragma once
#include <memory>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "puzzle/CPuzzleNavigator.h"
#include "puzzle/IPuzzleEntity.h"
#include "puzzle/PuzzleableInterfaces.h"
#include "tapquest/NextSceneEv.h"

namespace Velmora {
class SfxManager;
}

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
    void Fields(Host::FieldVisitor& v) override {
        v("m_event", m_event);
        v("m_navigateSound", m_navigateSound);
    }

    // What a tap does: navigate when the puzzle allows it.
    bool OnTap();

    NextSceneEv m_event;
    // Played as the way on opens (a door swinging, steps on gravel).
    SfxData m_navigateSound;

private:
    SfxManager* m_sfxManager = nullptr;
    std::unique_ptr<Puzzle::CPuzzleNavigator<NextSceneEv>> m_navigator;
    std::unique_ptr<UI::CTappable> m_tapObject;
};

}  // namespace Velmora::Tapquest
