/*
 * Runs one sound channel as a small state machine. PlaySound only stores the clip, delay, play
 * count and fade; UpdateSound waits out the delay, moves the volume, and then starts, repeats or
 * ends the clip. ResetSound returns the channel to idle and deactivates its object, which the
 * managers read as finished or free.
 */
#include "audio/CSound.h"

#include <algorithm>

namespace Velmora {

Host::AudioSource& CSound::Source() {
    // Found or created on first use, so the other methods work even before OnCreate has run.
    if (!m_audioSource) {
        m_audioSource = GetComponent<Host::AudioSource>();
        if (!m_audioSource) m_audioSource = &Object().AddComponent<Host::AudioSource>();
        m_audioSource->SetVolume(m_maxVolume);
    }
    return *m_audioSource;
}

void CSound::PlaySound(const Host::AudioClip* audioClip, int loopCount, bool isFadeInOnPlay, float delay,
                       float fadeSpeed, Callback onStopCallback) {
    Source().SetClip(audioClip);
    m_delayTimer.emplace(delay);
    m_loopCount = loopCount;
    m_fadeSpeed = fadeSpeed;
    m_isFadeInOnPlay = isFadeInOnPlay;
    SetFadeInOnPlay();
    // A null callback leaves an earlier one in place; ResetSound is what drops it.
    if (onStopCallback) m_onStopCallback = std::move(onStopCallback);
}

void CSound::SetFadeInOnPlay() {
    if (!m_isFadeInOnPlay) return;
    Source().SetVolume(0.0f);
    // ReplaySound comes through here too, so a sound with fade-in rises from silence on each
    // repeat.
    m_fadeState = AudioFadeType::IN;
}

void CSound::ReplaySound() {
    Source().Play();
    SetFadeInOnPlay();
}

void CSound::UpdateSound(float dt) {
    if (m_delayTimer) {
        // A true result means the delay is still running; fades and playback wait for it.
        if (m_delayTimer->UpdateTimer(dt)) return;
        m_delayTimer.reset();
    }
    Host::AudioSource& source = Source();
    // With a ceiling of 0.8 and a speed of 0.5, a fade-in from silence takes 1.6 seconds.
    if (m_fadeState == AudioFadeType::IN) {
        // The ceiling is the player's volume: a fade-in never overshoots it.
        if (source.Volume() < m_maxVolume)
            source.SetVolume(std::min(m_maxVolume, source.Volume() + m_fadeSpeed * dt));
        else
            m_fadeState = AudioFadeType::NONE;
    } else if (m_fadeState == AudioFadeType::OUT) {
        if (source.Volume() > 0.0f) {
            source.SetVolume(std::max(0.0f, source.Volume() - m_fadeSpeed * dt));
        } else {
            m_fadeState = AudioFadeType::NONE;
            if (m_onDoneFadeOutCallback) {
                // Cleared before it runs: the callback may start a new fade of its own.
                Callback cb = std::move(m_onDoneFadeOutCallback);
                m_onDoneFadeOutCallback = nullptr;
                cb();
            }
        }
    }
    if (source.IsPlaying()) return;
    // The first play is counted here as well: a count of 2 starts the clip at 2 and at 1, then
    // finishes at 0.
    if (m_loopCount >= 1) {
        --m_loopCount;
        ReplaySound();
    } else if (m_loopCount == 0) {
        // ResetSound follows the callback, so whatever the callback starts on this same channel is
        // cleared again.
        if (m_onStopCallback) {
            Callback cb = std::move(m_onStopCallback);
            m_onStopCallback = nullptr;
            cb();
        }
        // A negative count repeats without end, except that a clip ending during a fade-out is not
        // restarted.
        ResetSound();
    } else if (m_fadeState != AudioFadeType::OUT) {
        ReplaySound();
    }
}

void CSound::ResetSound() {
    Host::AudioSource& source = Source();
    source.Stop();
    source.SetClip(nullptr);
    m_isFadeInOnPlay = false;
    // A fade may have left the volume at 0; the next sound without a fade-in needs it back at the
    // ceiling.
    source.SetVolume(m_maxVolume);
    m_loopCount = 0;
    m_fadeState = AudioFadeType::NONE;
    m_delayTimer.reset();
    m_onDoneFadeOutCallback = nullptr;
    // Pending callbacks are dropped here, not run.
    m_onStopCallback = nullptr;
    Object().SetActive(false);
}

float CSound::GetVolume() {
    return Source().Volume();
}

void CSound::SetVolume(float volume) {
    // Sets the ceiling and the current volume together, so a fade-in under way jumps straight to
    // its end.
    m_maxVolume = std::clamp(volume, 0.0f, 1.0f);
    Source().SetVolume(m_maxVolume);
}

void CSound::SetMaxVolume(float volume) {
    m_maxVolume = std::clamp(volume, 0.0f, 1.0f);
    if (Source().Volume() > m_maxVolume) Source().SetVolume(m_maxVolume);
}

void CSound::StopFadeSound(float fadeSpeed, Callback onFadeOutCallback) {
    if (fadeSpeed <= 0.0f) {
        // A fade that never moves would never end: stop at once instead.
        Source().SetVolume(0.0f);
        m_fadeState = AudioFadeType::NONE;
        m_onDoneFadeOutCallback = nullptr;
        // With a callback, ending the sound is left to it; without one the channel is reset here.
        if (onFadeOutCallback)
            onFadeOutCallback();
        else
            ResetSound();
        return;
    }
    m_onDoneFadeOutCallback = std::move(onFadeOutCallback);
    m_fadeState = AudioFadeType::OUT;
    m_fadeSpeed = fadeSpeed;
}

void CSound::FadeSound(AudioFadeType fadeType, float fadeSpeed) {
    m_fadeState = fadeType;
    m_fadeSpeed = fadeSpeed;
}

bool CSound::IsPlaying() {
    return Source().IsPlaying();
}

std::string CSound::GetAudioName() {
    const Host::AudioClip* clip = Source().Clip();
    return clip ? clip->name : std::string();
}

void CSound::Fields(Host::FieldVisitor& v) {
    v("m_maxVolume", m_maxVolume);
    // Clamped only when reading, so that stored values outside 0 to 1 cannot become the ceiling.
    if (v.IsReading()) m_maxVolume = std::clamp(m_maxVolume, 0.0f, 1.0f);
}

}  // namespace Velmora
