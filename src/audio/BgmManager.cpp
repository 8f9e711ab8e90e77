/*
 * Selects music tracks by scene index and hands them to a single CSound. PlayByLevel starts a
 * playlist at its first track, and UpdateBgm moves on once the source's object has gone inactive,
 * which is how CSound marks a finished track. The mute flag tells a deliberate stop from such an
 * ending.
 */
#include "audio/BgmManager.h"

#include <algorithm>

namespace Velmora {

BgmManager::BgmManager(const std::string& path, CSound* source, std::vector<BgmLevelsData> bgms)
    : m_sourceSound(source), m_bgms(std::move(bgms)) {
    // Clips are keyed by name; of two with the same name, the later one loaded wins.
    for (const Host::AudioClip* clip : Host::AudioClips::LoadFolder(path)) m_audioClips[clip->name] = clip;
}

// A scene whose playlist is missing or empty keeps whatever is playing: an empty list would
// otherwise have nothing to wrap around to.
bool BgmManager::HasPlaylist(int level) const {
    return level >= 0 && level < static_cast<int>(m_bgms.size()) &&
           !m_bgms[static_cast<size_t>(level)].m_bgmLevels.empty();
}

void BgmManager::PlayByLevel(int level) {
    // Asking for the current scene index again changes nothing, so its music is not restarted.
    if (!HasPlaylist(level) || level == m_bgmIndex) return;
    m_isMute = false;
    m_bgmIndex = level;
    m_bgmCount = 0;
    Play(m_bgms[static_cast<size_t>(level)].m_bgmLevels[0]);
}

void BgmManager::PlayCurrentLevel() {
    if (!HasPlaylist(m_bgmIndex)) return;
    const auto& list = m_bgms[static_cast<size_t>(m_bgmIndex)].m_bgmLevels;
    m_isMute = false;
    // HasPlaylist has ruled out an empty list, so the upper bound is at least 0, as std::clamp
    // requires.
    m_bgmCount = std::clamp(m_bgmCount, 0, static_cast<int>(list.size()) - 1);
    Play(list[static_cast<size_t>(m_bgmCount)]);
}

void BgmManager::Play(const BgmLevelData& bgmData) {
    auto it = m_audioClips.find(bgmData.m_name);
    if (it == m_audioClips.end() || !m_sourceSound) return;
    CSound* source = m_sourceSound;
    const Host::AudioClip* clip = it->second;
    // The track data is captured by copy because this may run from a later UpdateSound, after the
    // caller's reference has gone.
    auto start = [source, clip, bgmData] {
        source->PlaySound(clip, bgmData.m_loopCount, bgmData.m_isFadeOnStart, bgmData.m_fadeSpeed, 1.0f);
    };
    if (source->IsPlaying() && source->GetVolume() > 0.0f) {
        source->SetFadeOutCallback(start);
        // At one unit a second, a volume of 0.8 takes 0.8 seconds to fall silent before the new
        // track starts.
        source->FadeSound(AudioFadeType::OUT, 1.0f);
        return;
    }
    start();
}

void BgmManager::Fade(AudioFadeType fadeType, float fadeSpeed) {
    if (m_sourceSound) m_sourceSound->FadeSound(fadeType, fadeSpeed);
}

void BgmManager::Stop() {
    // Without this flag UpdateBgm would take the inactive object for a finished track and start
    // the next one.
    m_isMute = true;
    if (m_sourceSound) m_sourceSound->ResetSound();
}

void BgmManager::UpdateBgm(float dt) {
    if (!HasPlaylist(m_bgmIndex) || !m_sourceSound) return;
    if (m_sourceSound->Object().ActiveSelf() || m_isMute) {
        m_sourceSound->UpdateSound(dt);
        return;
    }
    const auto& list = m_bgms[static_cast<size_t>(m_bgmIndex)].m_bgmLevels;
    // Wraps around: with three tracks, index 2 gives (2 + 1) % 3 = 0.
    m_bgmCount = (m_bgmCount + 1) % static_cast<int>(list.size());
    m_sourceSound->Object().SetActive(true);
    Play(list[static_cast<size_t>(m_bgmCount)]);
}

float BgmManager::Volume() const {
    return m_sourceSound ? m_sourceSound->GetVolume() : 0.0f;
}

void BgmManager::SetVolume(float volume) {
    if (m_sourceSound) m_sourceSound->SetVolume(volume);
}

void BgmManager::SetCeiling(float volume) {
    if (m_sourceSound) m_sourceSound->SetMaxVolume(volume);
}

}  // namespace Velmora
