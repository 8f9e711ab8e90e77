#pragma once
#include <memory>

#include "audio/SfxData.h"
#include "platform/SceneObject.h"
#include "puzzle/IPuzzleEntity.h"

namespace Host {
struct PointerEventData;
}

namespace Velmora {
class SfxManager;
}

namespace Velmora::UI {
class CTappable;
}

namespace Velmora::Puzzle {

// A sound on every tap of its object, whatever state any puzzle is in.
class TapSound : public Host::Component, public IPuzzleEntityListener {
public:
    TapSound();
    ~TapSound() override;

    void InitObserver(IPuzzleEntity& puzzleEntity, ISceneStarter& sceneStarter) override;
    void PlaySound(const Host::PointerEventData& eventData);

    void Fields(Host::FieldVisitor& v) override { v("m_tapSound", m_tapSound); }

    SfxData m_tapSound;

private:
    SfxManager* m_sfxManager = nullptr;
    std::unique_ptr<UI::CTappable> m_tapHandler;
};

}  // namespace Velmora::Puzzle
