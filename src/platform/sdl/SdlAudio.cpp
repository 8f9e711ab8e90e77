#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Host::Sdl {

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open() {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio output (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    m_subsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("cannot open the audio output (") + Mix_GetError() +
                     "); playing without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
        return false;
    }
    m_open = true;
    return true;
}

void SdlAudio::Close() {
    if (m_open) {
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : m_chunks)
            if (chunk) Mix_FreeChunk(chunk);
        m_chunks.clear();
        m_channelInUse.clear();
        Mix_CloseAudio();
        Mix_Quit();
        m_open = false;
    }
    if (m_subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystemStarted = false;
}

int SdlAudio::OpenChannel() {
    if (!m_open) return -1;
    auto free = std::find(m_channelInUse.begin(), m_channelInUse.end(), false);
    if (free != m_channelInUse.end()) {
        *free = true;
        return static_cast<int>(free - m_channelInUse.begin());
    }
    m_channelInUse.push_back(true);
    Mix_AllocateChannels(static_cast<int>(m_channelInUse.size()));
    return static_cast<int>(m_channelInUse.size()) - 1;
}

void SdlAudio::CloseChannel(int channel) {
    if (!m_open || channel < 0 || channel >= static_cast<int>(m_channelInUse.size())) return;
    Mix_HaltChannel(channel);
    m_channelInUse[static_cast<size_t>(channel)] = false;
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
    auto it = m_chunks.find(clip.path);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(Resources::PathOf(clip.path).c_str());
    if (!chunk) Log::Error("cannot decode audio clip " + clip.path + ": " + Mix_GetError());
    m_chunks.emplace(clip.path, chunk);
    return chunk;
}

bool SdlAudio::Play(int channel, const AudioClip& clip, float volume) {
    if (!m_open || channel < 0) return false;
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    SetVolume(channel, volume);
    return Mix_PlayChannel(channel, chunk, 0) == channel;
}

void SdlAudio::Stop(int channel) {
    if (m_open && channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const {
    return m_open && channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (!m_open || channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace Host::Sdl
