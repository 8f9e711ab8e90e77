/*
 * Runs the menu scene: volume sliders, the leave and reset questions, outside links and the
 * cross-promotion views. InitSceneController finds the privacy manager, which InitCrossPromo needs
 * when StartSceneController calls it; UpdateSceneController then watches for consent given later
 * and drives the popup and banner. The button handlers ask ButtonsLocked first and do nothing
 * while the privacy manager is pending. Systems come from m_engine and may be missing, in which
 * case their part of the menu is left out.
 */
#include "shell/DMMenuController.h"

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "crosspromo/CrossPromoBanner.h"
#include "crosspromo/CrossPromoManager.h"
#include "crosspromo/CrossPromoPersister.h"
#include "crosspromo/CrossPromoPopup.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "privacypolicy/PrivacyPolicyManager.h"
#include "serialization/GamePersisters.h"
#include "shell/CameraManager.h"
#include "shell/ParticleManager.h"
#include "shell/TQSettingsPersister.h"
#include "tapquest/TQConstants.h"
#include "ui/alerts/AlertManager.h"
#include "ui/screens/CScreenManager.h"

namespace Duskmoor {

void DMMenuController::InitSceneController(Velmora::ISceneStarter& sceneStarter) {
    m_engine = sceneStarter.Engine();
    // Said while the scene starts, before any frame: the panel knows at once whether it is used.
    m_ppManager = m_engine ? m_engine->GetSystem<PrivacyPolicy::PrivacyPolicyManager>() : nullptr;
    if (m_ppManager) m_ppManager->SetActive(m_PPTOSActive);
}

void DMMenuController::StartSceneController(Velmora::ISceneStarter& sceneStarter) {
    m_engine = sceneStarter.Engine();
    // Registered before the engine check, so OnChangeVisibility has to cope with a null engine.
    if (auto* screens = sceneStarter.GetController<Velmora::UI::CScreenManager>())
        screens->AddScreenListener(this);
    if (!m_engine) return;
    m_persisters = m_engine->GetSystem<Velmora::GamePersisters>();
    auto* settings =
        m_persisters ? m_persisters->GetPersister<Velmora::Tapquest::TQSettingsPersister>() : nullptr;
    auto* audio = m_engine->GetSystem<Velmora::AudioManager>();
    // The saved values are shown before the handlers are attached, so showing them changes nothing.
    if (m_bgmSlider && settings && audio) {
        m_bgmSlider->SetValueWithoutNotify(settings->BgmVolume());
        m_bgmSlider->AddListener([audio](float v) { audio->SetBgmVolume(v); });
    }
    if (m_sfxSlider && settings && audio) {
        m_sfxSlider->SetValueWithoutNotify(settings->SfxVolume());
        // Sfx() is asked at each change because it may return null. The handler holds `audio` as a
        // bare pointer, so the audio system must outlive the slider's use.
        m_sfxSlider->AddListener([audio](float v) {
            if (Velmora::SfxManager* sfx = audio->Sfx()) sfx->SetFXVolume(v);
        });
    }
    m_alertSystem = m_engine->GetSystem<Velmora::AlertManager>();
    if (auto* particles = m_engine->GetSystem<Velmora::ParticleManager>())
        particles->PlayParticles({m_menuParticleId});
    if (auto* cameras = m_engine->GetSystem<Velmora::CameraManager>()) cameras->ShowParticleCamera(true);
    InitCrossPromo(sceneStarter);
    Host::Button::SetBackFallback([this] { return AskToLeave(); });
}

// The fallback captures `this`; left registered, a back press could call into a destroyed menu.
void DMMenuController::OnDestroy() {
    Host::Button::SetBackFallback(nullptr);
}

// True only when the question was put on screen. Each false return leaves everything as it was.
bool DMMenuController::AskToLeave() {
    if (ButtonsLocked() || !Host::Application::CanQuit()) return false;
    Velmora::AlertWindow* window = m_alertSystem ? m_alertSystem->Window() : nullptr;
    // An alert already showing, such as the reset question, keeps its text and callbacks instead
    // of being replaced by this one.
    if (!window || window->IsShown()) return false;
    window->ShowLocalizedAlert(m_leaveGameLocaleId)
        .SetCallbackYes(
            true,
            [] {
                Host::Log::Info("menu: leaving the game");
                Host::Application::Quit();
            },
            true, false)
        .SetCallbackNo(true, nullptr, true);
    return true;
}

// Needs m_ppManager and m_engine to be set. The banner is only prepared here;
// UpdateSceneController shows it once there are banners in the stored feed.
void DMMenuController::InitCrossPromo(Velmora::ISceneStarter&) {
    m_isHideAdsText = m_isAmazon;
    m_crossPromo = m_engine ? m_engine->GetSystem<CrossPromo::CrossPromoManager>() : nullptr;
    if (!m_crossPromo) return;
    m_crossPromoPersister = m_crossPromo->Persister();
    // Passes on the consent known now, so that UpdateSceneController starts a download only when
    // consent arrives while the menu is open.
    m_crossPromo->SetConsented(HasConsent());
    m_crossPromo->SetJsonUrl(m_isAmazon);
    if (m_banner) m_banner->InitView(m_crossPromoPersister, m_isHideAdsText);
    if (m_popup) {
        m_popup->InitView(m_crossPromoPersister, m_isHideAdsText);
        // Only popups already stored at this moment open the popup; ones that a later download
        // brings do not, unlike banners.
        if (m_crossPromoPersister && !m_crossPromoPersister->StoredData().popups.empty())
            m_popup->Show(m_popupDelay);
    }
    if (m_crossPromo->GetIsGameStart()) m_crossPromo->SetIsGameStart(false);
}

void DMMenuController::UpdateSceneController(float dt) {
    // Accepted just now: the feed may come.
    if (m_crossPromo && !m_crossPromo->Consented() && HasConsent()) {
        m_crossPromo->SetConsented(true);
        m_crossPromo->DownloadJson();
    }
    // Comes before the banner check, so a menu without a banner still updates its popup.
    if (m_popup) m_popup->UpdateView(dt);
    if (!m_banner) return;
    m_banner->UpdateView(dt);
    // The banner comes up as soon as a downloaded feed brings banners.
    if (!m_banner->IsVisible() && m_crossPromoPersister &&
        !m_crossPromoPersister->StoredData().banners.empty()) {
        // Prepared a second time because the stored feed may have had no banners when
        // InitCrossPromo ran. Once the banner is visible, the test above keeps this from repeating
        // every frame.
        m_banner->InitView(m_crossPromoPersister, m_isHideAdsText);
        m_banner->Show(0.0f);
    }
}

// Without a privacy manager there is no consent, so the menu does not start a feed download.
bool DMMenuController::HasConsent() const {
    return m_ppManager && m_ppManager->HasAccepted();
}

// Without a privacy manager nothing is locked: the buttons work although HasConsent is false.
bool DMMenuController::ButtonsLocked() const {
    return m_ppManager && m_ppManager->IsPending();
}

void DMMenuController::ToGame() {
    if (ButtonsLocked()) return;
    // Stops the effect that StartSceneController began. The scene is loaded even when there is no
    // engine or particle system.
    if (auto* particles = m_engine ? m_engine->GetSystem<Velmora::ParticleManager>() : nullptr)
        particles->StopParticle(m_menuParticleId);
    Host::Scenes::Load(Velmora::Tapquest::TQConstants::SceneGameplayId);
}

void DMMenuController::ResetGame() {
    if (ButtonsLocked()) return;
    Velmora::AlertWindow* window = m_alertSystem ? m_alertSystem->Window() : nullptr;
    if (!window) {
        Host::Log::Warning("menu: no alert window, the game is not reset without asking");
        return;
    }
    // Copied to a local so that the callback captures the persisters and not `this`; it then does
    // not depend on the menu object. Reset waits for its writes, so the callback returns only
    // after that wait.
    Velmora::GamePersisters* persisters = m_persisters;
    window->ShowLocalizedAlert(m_resetGameLocaleId)
        .SetCallbackYes(
            true,
            [persisters] {
                // Only the adventure starts anew: settings, consent and the promotion feed
                // keep their files (their persisters keep their records on a reset).
                if (persisters) persisters->Reset();
                Host::Log::Info("menu: the adventure starts anew");
            },
            true, false)
        .SetCallbackNo(true, nullptr, true);
}

// The lock is tested here once for all the link buttons, so new ones should also go through this
// method.
void DMMenuController::OpenLink(const std::string& url) const {
    if (ButtonsLocked()) return;
    Host::Links::Open(url);
}

void DMMenuController::OnMoreGames1() {
    OpenLink(m_isAmazon ? MoreAmazon1 : MoreAndroid1);
}

void DMMenuController::OnMoreGames2() {
    OpenLink(m_isAmazon ? MoreAmazon2 : MoreAndroid2);
}

void DMMenuController::OnMoreGames3() {
    OpenLink(m_isAmazon ? MoreAmazon3 : MoreAndroid3);
}

void DMMenuController::OnFacebook() {
    OpenLink(Facebook);
}

void DMMenuController::OnChangeVisibility(const std::string& viewId, Velmora::UI::ViewState state) {
    using Velmora::Tapquest::TQConstants;
    if (viewId != TQConstants::ScreenSettingsId && viewId != TQConstants::ScreenMoreGamesId) return;
    // Every state except DidDisappear hides the effects, so they go at the first notice of a view
    // opening and come back only when it has gone completely.
    if (auto* cameras = m_engine ? m_engine->GetSystem<Velmora::CameraManager>() : nullptr)
        cameras->ShowParticleCamera(state == Velmora::UI::ViewState::DidDisappear);
}

// The quoted names are the keys the visitor sees, so renaming one also affects data stored under
// it. m_isHideAdsText is left out because InitCrossPromo derives it from m_isAmazon, and
// m_PPTOSActive must be filled in before InitSceneController passes it on.
void DMMenuController::Fields(Host::FieldVisitor& v) {
    v("m_bgmSlider", m_bgmSlider);
    v("m_sfxSlider", m_sfxSlider);
    v("m_banner", m_banner);
    v("m_popup", m_popup);
    v("m_popupDelay", m_popupDelay);
    v("m_isAmazon", m_isAmazon);
    v("m_PPTOSActive", m_PPTOSActive);
    v("MoreAndroid1", MoreAndroid1);
    v("MoreAndroid2", MoreAndroid2);
    v("MoreAndroid3", MoreAndroid3);
    v("MoreIOS1", MoreIOS1);
    v("MoreIOS2", MoreIOS2);
    v("MoreIOS3", MoreIOS3);
    v("MoreAmazon1", MoreAmazon1);
    v("MoreAmazon2", MoreAmazon2);
    v("MoreAmazon3", MoreAmazon3);
    v("Facebook", Facebook);
}

}  // namespace Duskmoor
