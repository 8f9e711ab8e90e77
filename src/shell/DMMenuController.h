#pragma once
#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "ui/screens/IView.h"

namespace Duskmoor {

// The menu scene's controller. For now it starts the adventure; the menu's other duties
// (reset with confirmation, more-games links, promotion views) come with their features.
class DMMenuController final : public Host::Component,
                               public Velmora::ISceneController,
                               public Velmora::UI::IViewListener {
public:
    static constexpr const char* m_menuParticleId = "fxmenu";

    void InitSceneController(Velmora::ISceneStarter&) override {}
    void StartSceneController(Velmora::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float) override {}

    // The menu's particles hide while the settings or more-games screen covers them.
    void OnChangeVisibility(const std::string& viewId, Velmora::UI::ViewState state) override;

    // Bound to the Play button.
    void ToGame();

    void Fields(Host::FieldVisitor& v) override;

    // The volume sliders: shown at the saved volumes, every change goes to the audio system
    // (which the settings system listens to, so the player's choice is saved).
    Host::Slider* m_bgmSlider = nullptr;
    Host::Slider* m_sfxSlider = nullptr;

private:
    Velmora::Core::VelEngine* m_engine = nullptr;
};

}  // namespace Duskmoor
