/*
 * Joins the music, the effect pool and the button click into one system. InitSystem builds both
 * managers and installs the click observer, UpdateSystem advances them, and a scene change selects
 * the playlist. Before InitSystem the managers are null, and the methods here skip them.
 */
#include "audio/AudioManager.h"

#include "platform/Button.h"

namespace Velmora {
namespace {
const AudioManager* g_clickOwner = nullptr;  // the system whose button sound is installed
}

void AudioManager::InitSystem() {
    InitBgm();
    InitSfx();
    g_clickOwner = this;
    Host::Button::SetClickObserver([this](const Host::Button&) { PlayButtonSound(); });
}

void AudioManager::PlayButtonSound() {
    if (!m_sfx || m_buttonSound.m_sfxName.empty()) return;
    const Host::AudioClip* clip = m_sfx->Clip(m_buttonSound.m_sfxName);
    if (!m_uiSource || !clip) {
        m_sfx->PlaySound(m_buttonSound, false);
        return;
    }
    // The source is switched off when a click ends, and UpdateSystem skips inactive sources.
    m_uiSource->Object().SetActive(true);
    // This source is outside the pool, so SetFXVolume does not reach it; the effect volume is
    // copied at each press.
    m_uiSource->SetVolume(m_sfx->FXVolume());
    m_uiSource->PlaySound(clip, m_buttonSound.Plays(), m_buttonSound.m_isFadeOnPlay, m_buttonSound.m_delay,
                          0.5f, nullptr);
    m_uiSource->UpdateSound(0.0f);  // starts now, in the frame of the press
}

void AudioManager::OnDestroy() {
    // Another AudioManager may have installed its observer since. Only the current owner clears
    // it, so destroying an older one leaves the newer one's clicks working.
    if (g_clickOwner != this) return;
    g_clickOwner = nullptr;
    Host::Button::SetClickObserver(nullptr);
}

void AudioManager::InitBgm() {
    m_bgm = std::make_unique<BgmManager>(m_bgmPath, m_bgmSource, m_bgmData);
}
void AudioManager::InitSfx() {
    m_sfx = std::make_unique<SfxManager>(m_sfxPath, m_sfxSources);
}

void AudioManager::UpdateSystem(float dt) {
    if (m_bgm) m_bgm->UpdateBgm(dt);
    if (m_sfx) m_sfx->UpdateSfx(dt);
    if (m_uiSource && m_uiSource->Object().ActiveSelf()) m_uiSource->UpdateSound(dt);
}

void AudioManager::OnChangeScene(int index) {
    if (m_bgm) m_bgm->PlayByLevel(index);
}

void AudioManager::SetBgmVolume(float vol) {
    if (m_bgmSource) m_bgmSource->SetVolume(vol);
    if (m_bgmVolumeListener) m_bgmVolumeListener(vol);
}

void AudioManager::SetSfxVolume(float vol) {
    if (m_sfx) m_sfx->SetFXVolume(vol);
}

void AudioManager::Fields(Host::FieldVisitor& v) {
    v("m_bgmSource", m_bgmSource);
    v("m_bgmData", m_bgmData);
    v("m_bgmPath", m_bgmPath);
    v("m_sfxSources", m_sfxSources);
    v("m_sfxPath", m_sfxPath);
    v("m_buttonSound", m_buttonSound);
    v("m_uiSource", m_uiSource);
}

}  // namespace Velmora
