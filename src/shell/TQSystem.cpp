/*
 * Carries settings both ways between the saved record and the running game. Starting pushes the
 * stored language and volumes into the managers, then adds listeners that copy later changes into
 * the record and mark it unsaved. Updates write it after a quiet spell, while a scene change or
 * destruction writes at once.
 */
#include "shell/TQSystem.h"

#include "audio/AudioManager.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Log.h"
#include "platform/LogText.h"
#include "serialization/GamePersisters.h"
#include "shell/TQSettingsPersister.h"

namespace Velmora::Tapquest {

void TQSystem::OnDestroy() {
    // Comes before the persister pointer is cleared, since Flush writes nothing without it.
    Flush();
    if (m_localizationManager && m_languageToken)
        m_localizationManager->RemoveLanguageListener(m_languageToken);
    m_languageToken = 0;
    if (m_audioManager) {
        // The callbacks capture this object, so they must be gone before it is.
        m_audioManager->SetBgmVolumeListener(nullptr);
        if (SfxManager* sfx = m_audioManager->Sfx()) sfx->SetVolumeListener(nullptr);
    }
    m_settingsPersister = nullptr;
}

void TQSystem::StartSystem(Core::VelEngine& gameEngine) {
    auto* persisters = gameEngine.GetSystem<GamePersisters>();
    m_settingsPersister = persisters ? persisters->GetPersister<TQSettingsPersister>() : nullptr;
    m_localizationManager = gameEngine.GetSystem<Locale::LocalizationManager>();
    m_audioManager = gameEngine.GetSystem<AudioManager>();
    // Returning here leaves no listeners behind, so nothing can later mark the record unsaved.
    if (!m_settingsPersister) {
        Host::Log::Error("TQSystem finds no settings persister; settings are neither applied nor saved");
        return;
    }
    if (m_localizationManager) ApplyLanguage(*m_settingsPersister);
    if (m_audioManager) ApplyVolumes(*m_settingsPersister);
}

void TQSystem::ApplyLanguage(TQSettingsPersister& settings) {
    // A language whose table is missing (an old save, a hand-edited file) would show "??"
    // everywhere; the game starts in the default language instead.
    // A language given for the run is shown, and the saved one is kept for the next.
    const std::string& given = Locale::LocalizationManager::RunLanguage();
    std::string lang = given.empty() ? settings.Lang() : given;
    if (!m_localizationManager->HasLanguage(lang)) {
        Host::Log::Warning(std::string(given.empty() ? "saved" : "given") + " language " + Host::Quote(lang) +
                           " has no string table; using '" + m_localizationManager->DefaultLanguage() + "'");
        lang = m_localizationManager->DefaultLanguage();
    }
    // Set before the listener exists, so a language given for one run or a fallback is not stored:
    // with "ru" saved and "en" given, the record keeps "ru".
    m_localizationManager->SetLang(lang);
    m_languageToken = m_localizationManager->AddLanguageListener([this](const std::string& id) {
        if (!m_settingsPersister || m_settingsPersister->Lang() == id) return;
        m_settingsPersister->SetLang(id);
        Changed();
    });
}

void TQSystem::ApplyVolumes(TQSettingsPersister& settings) {
    if (BgmManager* bgm = m_audioManager->Bgm()) bgm->SetVolume(settings.BgmVolume());
    if (SfxManager* sfx = m_audioManager->Sfx()) sfx->SetFXVolume(settings.SfxVolume());
    m_audioManager->SetBgmVolumeListener([this](float v) {
        // An unchanged value neither marks the record unsaved nor restarts the delay.
        if (!m_settingsPersister || m_settingsPersister->BgmVolume() == v) return;
        m_settingsPersister->SetBgmVolume(v);
        Changed();
    });
    if (SfxManager* sfx = m_audioManager->Sfx())
        sfx->SetVolumeListener([this](float v) {
            if (!m_settingsPersister || m_settingsPersister->SfxVolume() == v) return;
            m_settingsPersister->SetSfxVolume(v);
            Changed();
        });
}

void TQSystem::Changed() {
    m_dirty = true;
    // Each change restarts the wait, so a continuing drag keeps postponing the write.
    m_sinceChange = 0.0f;
}

void TQSystem::UpdateSystem(float dt) {
    if (!m_dirty) return;
    // With updates of 0.125 s after the last change the sum runs 0.125, 0.25, 0.375, and the third
    // one passes 0.3 and saves.
    m_sinceChange += dt;
    if (m_sinceChange >= kSaveDelay) Flush();
}

void TQSystem::Flush() {
    if (!m_dirty || !m_settingsPersister) return;
    m_dirty = false;
    m_settingsPersister->SaveSettings();
}

}  // namespace Velmora::Tapquest
