#pragma once
#include <string>

#include "core/ISceneController.h"
#include "platform/SceneObject.h"
#include "platform/Slider.h"
#include "ui/screens/IView.h"

namespace Velmora {
class AlertManager;
class GamePersisters;
}  // namespace Velmora

namespace CrossPromo {
class CrossPromoBanner;
class CrossPromoManager;
class CrossPromoPersister;
class CrossPromoPopup;
}  // namespace CrossPromo

namespace PrivacyPolicy {
class PrivacyPolicyManager;
}

namespace Duskmoor {

// The menu scene's controller: starts the adventure, starts it anew after a question, drives
// the volume sliders, opens the store and social links, and hosts the promotion views and the
// consent panel.
class DMMenuController final : public Host::Component,
                               public Velmora::ISceneController,
                               public Velmora::UI::IViewListener {
public:
    static constexpr const char* m_menuParticleId = "fxmenu";
    static constexpr const char* m_resetGameLocaleId = "alert_reset_game";
    static constexpr const char* m_leaveGameLocaleId = "alert_leave_game";

    void InitSceneController(Velmora::ISceneStarter& sceneStarter) override;
    void StartSceneController(Velmora::ISceneStarter& sceneStarter) override;
    void UpdateSceneController(float dt) override;

    // The menu's particles hide while the settings or more-games screen covers them.
    void OnChangeVisibility(const std::string& viewId, Velmora::UI::ViewState state) override;

    // Bound to the menu's buttons. None of them acts while the first-start consent panel
    // is still waiting for the player.
    void ToGame();
    void ResetGame();
    void OnMoreGames1();
    void OnMoreGames2();
    void OnMoreGames3();
    void OnFacebook();
    // Chooses the store build's feed (which starts a download) and sets up the promotion views.
    void InitCrossPromo(Velmora::ISceneStarter& sceneStarter);

    void Fields(Host::FieldVisitor& v) override;
    void OnDestroy() override;

    // The back key with nothing left to go back to (Escape, a phone's Back): asks whether to
    // leave the game, where the platform lets a game end itself.
    bool AskToLeave();

    // The volume sliders: shown at the saved volumes, every change goes to the audio system
    // (which the settings system listens to, so the player's choice is saved).
    Host::Slider* m_bgmSlider = nullptr;
    Host::Slider* m_sfxSlider = nullptr;
    CrossPromo::CrossPromoBanner* m_banner = nullptr;
    CrossPromo::CrossPromoPopup* m_popup = nullptr;
    // Seconds after the menu opens before the promotion popup comes up (when the feed has one).
    float m_popupDelay = 2.0f;
    bool m_isAmazon = false;
    bool m_PPTOSActive = true;

    // Store pages of our other games, one set per store build, and the game's social page.
    std::string MoreAndroid1 = "market://details?id=com.duskmoor.lanternhill";
    std::string MoreAndroid2 = "market://details?id=com.duskmoor.clockworkgarden";
    std::string MoreAndroid3 = "market://details?id=com.duskmoor.saltmarsh";
    std::string MoreIOS1 = "itms-apps://apps.duskmoor.example/lanternhill";
    std::string MoreIOS2 = "itms-apps://apps.duskmoor.example/clockworkgarden";
    std::string MoreIOS3 = "itms-apps://apps.duskmoor.example/saltmarsh";
    std::string MoreAmazon1 = "https://store.duskmoor.example/amazon/lanternhill";
    std::string MoreAmazon2 = "https://store.duskmoor.example/amazon/clockworkgarden";
    std::string MoreAmazon3 = "https://store.duskmoor.example/amazon/saltmarsh";
    std::string Facebook = "https://social.duskmoor.example/duskmoor";

private:
    bool ButtonsLocked() const;
    // The player accepted the privacy policy and the terms, now or at an earlier start.
    bool HasConsent() const;
    void OpenLink(const std::string& url) const;

    Velmora::Core::VelEngine* m_engine = nullptr;
    Velmora::AlertManager* m_alertSystem = nullptr;
    Velmora::GamePersisters* m_persisters = nullptr;
    CrossPromo::CrossPromoManager* m_crossPromo = nullptr;
    CrossPromo::CrossPromoPersister* m_crossPromoPersister = nullptr;
    bool m_isHideAdsText = false;
    PrivacyPolicy::PrivacyPolicyManager* m_ppManager = nullptr;
};

}  // namespace Duskmoor
