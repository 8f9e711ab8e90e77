/*
 * Plays named effects on a fixed set of CSound channels. A request looks up its clip, claims an
 * inactive channel by activating it and starts the sound; UpdateSfx drives the channels until
 * CSound resets and deactivates them, which frees them again.
 */
#include "audio/SfxManager.h"

namespace Velmora {

SfxManager::SfxManager(const std::string& path, const std::vector<CSound*>& sources) {
    for (const Host::AudioClip* clip : Host::AudioClips::LoadFolder(path)) m_audioClips[clip->name] = clip;
    // Null entries are dropped here, so the loops below can use each pointer unchecked.
    for (CSound* s : sources)
        if (s) m_soundSources.push_back(s);
    for (CSound* s : m_soundSources) s->Object().SetActive(false);
}

void SfxManager::PlaySound(const std::string& audioClipName, int loopCount, float delay, bool isFade,
                           CSound::Callback onStopCallback, float pan) {
    auto it = m_audioClips.find(audioClipName);
    // Checked before a source is claimed, so an unknown name does not occupy one.
    if (it == m_audioClips.end()) return;
    CSound* sound = GetAvailableSound();
    if (!sound) return;
    // A pooled source keeps no pan from its last effect.
    sound->Source().SetPan(pan);
    // Effects fade in at half a volume unit per second.
    sound->PlaySound(it->second, loopCount, isFade, delay, 0.5f, std::move(onStopCallback));
}

void SfxManager::PlaySound(const SfxData& sfxData, bool shouldBeUnique) {
    if (sfxData.m_sfxName.empty()) return;
    // A sound still waiting out its delay has not begun to play, so it does not count as a
    // duplicate.
    if (shouldBeUnique && IsSoundPlaying(sfxData.m_sfxName)) return;
    PlaySound(sfxData.m_sfxName, sfxData.Plays(), sfxData.m_delay, sfxData.m_isFadeOnPlay, nullptr,
              sfxData.m_pan);
}

void SfxManager::PlaySound(const std::vector<SfxData>& sfxData, bool shouldBeUnique) {
    for (const SfxData& d : sfxData) PlaySound(d, shouldBeUnique);
}

CSound* SfxManager::GetAvailableSound() {
    for (CSound* s : m_soundSources) {
        if (s->Object().ActiveSelf()) continue;
        // Activating claims the source, so the caller should start a sound on it; with no plays
        // left, the next update resets and frees it.
        s->Object().SetActive(true);
        return s;
    }
    return nullptr;
}

bool SfxManager::IsSoundPlaying(const std::string& audioClipName) {
    for (CSound* s : m_soundSources) {
        if (!s->IsPlaying()) continue;
        const Host::AudioClip* clip = s->Source().Clip();
        if (clip && clip->name == audioClipName) return true;
    }
    return false;
}

void SfxManager::UpdateSfx(float dt) {
    for (CSound* s : m_soundSources) s->UpdateSound(dt);
}

void SfxManager::SetFXVolume(float volume) {
    // Kept besides the sources' own volumes because the button click reads it through FXVolume.
    m_volume = volume;
    for (CSound* s : m_soundSources) s->SetVolume(volume);
    if (m_volumeListener) m_volumeListener(volume);
}

void SfxManager::StopAllAudio() {
    for (CSound* s : m_soundSources) s->ResetSound();
}

void SfxManager::StopAudioByName(const std::string& audioClipName, bool isFade, float delay) {
    for (CSound* s : m_soundSources) {
        // Matches on the assigned clip, not on playback, so sounds still in their delay are
        // stopped too.
        const Host::AudioClip* clip = s->Source().Clip();
        if (!clip || clip->name != audioClipName) continue;
        // Here delay is passed on as the fade speed: 0.5 silences a full-volume source in two
        // seconds, and zero or less ends it at once. The callback's reset then frees the source.
        if (isFade)
            s->StopFadeSound(delay, [s] { s->ResetSound(); });
        else
            s->ResetSound();
    }
}

}  // namespace Velmora
