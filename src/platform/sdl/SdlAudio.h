#pragma once
// The speakers: an audio device over SDL_mixer, one mixer channel per audio source. Clips are
// decoded once, on their first play, and kept for the run.
#include <map>
#include <string>
#include <vector>

#include "platform/AudioSource.h"

struct Mix_Chunk;

namespace Host::Sdl {

class SdlAudio : public AudioDevice {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the output; false (one warning line) when the machine has none, and the game
    // then plays on in silence with simulated sources.
    bool Open();
    void Close();
    bool IsOpen() const { return m_open; }

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    bool Play(int channel, const AudioClip& clip, float volume) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;

private:
    Mix_Chunk* Chunk(const AudioClip& clip);

    bool m_open = false;
    bool m_subsystemStarted = false;
    std::vector<bool> m_channelInUse;
    std::map<std::string, Mix_Chunk*> m_chunks;  // by resource path; null: could not be decoded
};

}  // namespace Host::Sdl
