#pragma once
// The speakers: an audio device over SDL_mixer, one mixer channel per audio source. Short clips
// (effects) are decoded once, on their first play, and kept for the run. Long clips (music, a
// couple of minutes each) are streamed from their file instead: decoded whole they would take
// some 18 MB each and stall the frame that starts them. One long clip streams at a time, and it
// loops inside the mixer: a source that plays the same track again as it ends continues the
// stream where it is instead of restarting it, so a track written to loop has no seam.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioSource.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Host::Sdl {

class SdlAudio : public AudioDevice {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the output; false (one warning line) when the machine has none, and the game
    // then plays on in silence with simulated sources. With a file, the mix goes there instead
    // of to the speakers (SDL's disk driver: raw signed 16-bit stereo at 44.1 kHz, in real time).
    bool Open(const std::string& recordTo = {});
    void Close();
    bool IsOpen() const { return m_open; }

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    bool Play(int channel, const AudioClip& clip, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetPan(int channel, float pan) override;

    // Clips longer than this stream rather than being decoded whole.
    static constexpr float kStreamSeconds = 8.0f;
    // Headroom: the mixer sums channels and clamps, so each channel plays below full scale
    // and a few effects over the music add up without clipping.
    static constexpr float kEffectGain = 0.6f;
    static constexpr float kMusicGain = 0.6f;
    // The soft limiter on the final mix: samples above this share of full scale are bent
    // smoothly towards full scale and never reach it.
    static constexpr float kLimiterThreshold = 0.75f;
    // The limiter's curve on one sample, for the mixer's post-mix hook and the tests.
    static std::int16_t Limit(int sample);
    // The track the mixer streams now (its resource path), or "" when none plays.
    std::string StreamPlaying() const;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);
    bool PlayStream(int channel, const AudioClip& clip, float volume);
    void StopStream();

    bool m_open = false;
    bool m_subsystemStarted = false;
    std::vector<bool> m_channelInUse;
    std::map<std::string, Mix_Chunk*> m_chunks;  // by resource path; null: could not be decoded
    Mix_Music* m_stream = nullptr;
    std::string m_streamPath;
    int m_streamChannel = -1;          // the channel whose source owns the stream, -1: none
    std::uint64_t m_streamEndsAt = 0;  // SDL ticks (ms) when the current play of the track ends
};

}  // namespace Host::Sdl
