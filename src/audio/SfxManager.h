#pragma once
// Sound effects through a fixed pool of sources: a request takes the first free source and is
// dropped when every source is busy. A source is in use while its object is active.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/CSound.h"
#include "audio/SfxData.h"

namespace Velmora {

class SfxManager {
public:
    SfxManager(const std::string& path, const std::vector<CSound*>& sources);

    void PlaySound(const std::string& audioClipName, int loopCount, float delay, bool isFade,
                   CSound::Callback onStopCallback = nullptr, float pan = 0.0f);
    void PlaySound(const SfxData& sfxData, bool shouldBeUnique);
    void PlaySound(const std::vector<SfxData>& sfxData, bool shouldBeUnique);
    void UpdateSfx(float dt);
    void SetFXVolume(float volume);
    float FXVolume() const { return m_volume; }
    // The settings layer listens so that the player's effect volume is saved.
    void SetVolumeListener(std::function<void(float)> listener) { m_volumeListener = std::move(listener); }
    void StopAllAudio();
    void StopAudioByName(const std::string& audioClipName, bool isFade, float delay);
    bool IsSoundPlaying(const std::string& audioClipName);
    CSound* GetAvailableSound();

    const std::vector<CSound*>& Sources() const { return m_soundSources; }
    bool HasClip(const std::string& name) const { return m_audioClips.count(name) != 0; }
    // The clip of that name from the effects folder, or null.
    const Host::AudioClip* Clip(const std::string& name) const {
        auto it = m_audioClips.find(name);
        return it == m_audioClips.end() ? nullptr : it->second;
    }

private:
    std::vector<CSound*> m_soundSources;
    std::map<std::string, const Host::AudioClip*> m_audioClips;
    float m_volume = 1.0f;
    std::function<void(float)> m_volumeListener;
};

}  // namespace Velmora
