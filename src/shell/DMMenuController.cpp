#include "shell/DMMenuController.h"

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "platform/World.h"
#include "serialization/GamePersisters.h"
#include "shell/CameraManager.h"
#include "shell/ParticleManager.h"
#include "shell/TQSettingsPersister.h"
#include "tapquest/TQConstants.h"
#include "ui/screens/CScreenManager.h"

namespace Duskmoor {

void DMMenuController::StartSceneController(Velmora::ISceneStarter& sceneStarter) {
    m_engine = sceneStarter.Engine();
    if (auto* screens = sceneStarter.GetController<Velmora::UI::CScreenManager>())
        screens->AddScreenListener(this);
    if (!m_engine) return;
    auto* persisters = m_engine->GetSystem<Velmora::GamePersisters>();
    auto* settings =
        persisters ? persisters->GetPersister<Velmora::Tapquest::TQSettingsPersister>() : nullptr;
    auto* audio = m_engine->GetSystem<Velmora::AudioManager>();
    // The saved values are shown before the handlers are attached, so showing them changes nothing.
    if (m_bgmSlider && settings && audio) {
        m_bgmSlider->SetValueWithoutNotify(settings->BgmVolume());
        m_bgmSlider->AddListener([audio](float v) { audio->SetBgmVolume(v); });
    }
    if (m_sfxSlider && settings && audio) {
        m_sfxSlider->SetValueWithoutNotify(settings->SfxVolume());
        m_sfxSlider->AddListener([audio](float v) {
            if (Velmora::SfxManager* sfx = audio->Sfx()) sfx->SetFXVolume(v);
        });
    }
    if (auto* particles = m_engine ? m_engine->GetSystem<Velmora::ParticleManager>() : nullptr)
        particles->PlayParticles({m_menuParticleId});
    if (auto* cameras = m_engine->GetSystem<Velmora::CameraManager>()) cameras->ShowParticleCamera(true);
}

void DMMenuController::ToGame() {
    if (auto* particles = m_engine ? m_engine->GetSystem<Velmora::ParticleManager>() : nullptr)
        particles->StopParticle(m_menuParticleId);
    Host::Scenes::Load(Velmora::Tapquest::TQConstants::SceneGameplayId);
}

void DMMenuController::OnChangeVisibility(const std::string& viewId, Velmora::UI::ViewState state) {
    using Velmora::Tapquest::TQConstants;
    if (viewId != TQConstants::ScreenSettingsId && viewId != TQConstants::ScreenMoreGamesId) return;
    if (auto* cameras = m_engine ? m_engine->GetSystem<Velmora::CameraManager>() : nullptr)
        cameras->ShowParticleCamera(state == Velmora::UI::ViewState::DidDisappear);
}

void DMMenuController::Fields(Host::FieldVisitor& v) {
    v("m_bgmSlider", m_bgmSlider);
    v("m_sfxSlider", m_sfxSlider);
}

}  // namespace Duskmoor
