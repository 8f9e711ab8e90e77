#include "audio/AudioManager.h"

namespace Velmora {

void AudioManager::InitSystem() {
    InitBgm();
    InitSfx();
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
}

}  // namespace Velmora
