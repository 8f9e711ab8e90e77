#pragma once
// One sound channel: a host audio source plus a start delay, repeats, fades and a volume
// ceiling. The owner drives it with UpdateSound every frame; the clip starts in an update,
// never in PlaySound itself.
#include <functional>
#include <optional>
#include <string>

#include "audio/SfxData.h"
#include "core/Timer.h"
#include "platform/AudioSource.h"
#include "platform/SceneObject.h"

namespace Velmora {

class CSound : public Host::Component {
public:
    using Callback = std::function<void()>;

    void PlaySound(const Host::AudioClip* audioClip, int loopCount, bool isFadeInOnPlay, float delay,
                   float fadeSpeed, Callback onStopCallback = nullptr);
    void ResetSound();
    void UpdateSound(float dt);
    float GetVolume();
    void SetVolume(float volume);
    // The ceiling alone: a fade-in rises to it, and what sounds now is only ever lowered to it.
    void SetMaxVolume(float volume);
    void StopSoundImmediate() { ResetSound(); }
    void StopFadeSound(float fadeSpeed, Callback onFadeOutCallback);
    void FadeSound(AudioFadeType fadeType, float fadeSpeed);
    bool IsPlaying();
    std::string GetAudioName();
    void ReplaySound();
    void SetFadeInOnPlay();

    float MaxVolume() const { return m_maxVolume; }
    AudioFadeType FadeState() const { return m_fadeState; }
    int LoopCount() const { return m_loopCount; }
    void SetFadeOutCallback(Callback cb) { m_onDoneFadeOutCallback = std::move(cb); }
    Host::AudioSource& Source();

    void OnCreate() override { Source(); }
    void Fields(Host::FieldVisitor& v) override;

private:
    Host::AudioSource* m_audioSource = nullptr;
    std::optional<Chrono::Timer> m_delayTimer;
    int m_loopCount = 0;
    float m_fadeSpeed = 0.0f;
    AudioFadeType m_fadeState = AudioFadeType::NONE;
    float m_maxVolume = 1.0f;
    bool m_isFadeInOnPlay = false;
    Callback m_onDoneFadeOutCallback;
    Callback m_onStopCallback;
};

}  // namespace Velmora
