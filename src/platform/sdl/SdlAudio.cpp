/*
 * Plays sound for numbered channels through SDL_mixer, choosing by clip length between decoded
 * chunks, cached by path, and the mixer's single music stream. Open has to succeed first; until
 * then OpenChannel returns -1 and the playback calls do nothing or return false. The stream
 * belongs to at most one channel, held in m_streamChannel, and Play, Stop, IsPlaying, SetVolume
 * and SetPan compare against it to pick the music or the channel side of the mixer. The summed
 * output passes through Limit in a post-mix hook when the device format is native signed 16-bit.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/sdl/LibraryNoise.h"

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Host::Sdl {

SdlAudio::~SdlAudio() {
    Close();
}

namespace {

// SDL_mixer calls this from its audio thread with the finished mix, and the samples are rewritten
// in place. len counts bytes, so it is divided down to 16-bit samples, left and right interleaved.
void LimitMix(void* /*user*/, Uint8* stream, int len) {
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const int n = len / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < n; ++i) samples[i] = SdlAudio::Limit(samples[i]);
}

}  // namespace

// Up to the knee, about 24575, a sample passes unchanged. A full-scale 32767 lies one whole
// knee-to-full distance above it, so tanh(1), about 0.76, brings it to 30814; -32768 gives -30814.
std::int16_t SdlAudio::Limit(int sample) {
    constexpr float full = 32767.0f;
    constexpr float knee = kLimiterThreshold * full;
    const float magnitude = std::fabs(static_cast<float>(sample));
    if (magnitude <= knee) return static_cast<std::int16_t>(sample);
    // Above the knee the curve rises ever more slowly; tanh stays below 1, so the result stays
    // below full scale whatever comes in.
    const float bent = knee + (full - knee) * std::tanh((magnitude - knee) / (full - knee));
    // In float, tanh rounds to exactly 1 for large inputs, so the cap at 32766 is what keeps the
    // result under full scale.
    const auto out = static_cast<int>(std::min(bent, full - 1.0f));
    return static_cast<std::int16_t>(sample < 0 ? -out : out);
}

bool SdlAudio::Open(const std::string& recordTo) {
    if (m_open) return true;
    // A recording swaps the driver for the disk driver while the output opens, then puts the
    // environment back.
    struct Env {
        const char* name;
        bool had = false;
        std::string value;
    } env[] = {{"SDL_AUDIODRIVER", false, {}}, {"SDL_DISKAUDIOFILE", false, {}}};
    if (!recordTo.empty()) {
        for (auto& e : env)
            if (const char* v = SDL_getenv(e.name)) {
                // The value is copied because the SDL_setenv calls below may invalidate the
                // pointer. had tells a variable that was unset from one that was set but empty.
                e.had = true;
                e.value = v;
            }
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", recordTo.c_str(), 1);
    }
    // Working from the destructor covers the failure returns as well as success. It must be
    // declared after env, so that it runs while the saved values still exist.
    struct Restore {
        Env* env;
        bool active;
        ~Restore() {
            if (!active) return;
            for (int i = 0; i < 2; ++i)
                if (env[i].had)
                    SDL_setenv(env[i].name, env[i].value.c_str(), 1);
                else
                    unsetenv(env[i].name);
        }
    } restore{env, !recordTo.empty()};
    const auto quietly = [](auto call) {
        // The guard lasts just for the one call, so the warnings below are logged after it is
        // gone.
        QuietLibraries quiet;
        return call();
    };
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
        Log::Warning(std::string("no audio output (") + SDL_GetError() + "); playing without sound");
        return false;
    }
    m_subsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (quietly([] { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024); }) != 0) {
        Log::Warning(std::string("cannot open the audio output (") + Mix_GetError() +
                     "); playing without sound");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemStarted = false;
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // LimitMix reads the buffer as native 16-bit samples, so the hook is installed for that format
    // alone.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && format == AUDIO_S16SYS)
        Mix_SetPostMix(LimitMix, nullptr);
    else
        Log::Warning("the audio output is not 16-bit; playing without the limiter");
    if (!recordTo.empty()) Log::Info("recording the mix to " + recordTo + " (16-bit stereo, 44.1 kHz)");
    m_open = true;
    return true;
}

void SdlAudio::Close() {
    if (m_open) {
        // The hook goes first and the device last: chunks and music are freed while the mixer is
        // still open, after everything that plays them has been halted.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        StopStream();
        if (m_stream) Mix_FreeMusic(m_stream);
        m_stream = nullptr;
        m_streamPath.clear();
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

// Reuses the lowest free slot before growing: with slots 0 and 2 taken it returns 1, with all
// three taken it adds 3. The vector never shrinks here, so channel numbers already handed out stay
// valid.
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
    if (channel == m_streamChannel) StopStream();
    m_channelInUse[static_cast<size_t>(channel)] = false;
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
    auto it = m_chunks.find(clip.path);
    if (it != m_chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(Resources::PathOf(clip.path).c_str());
    if (!chunk) Log::Error("cannot decode audio clip " + clip.path + ": " + Mix_GetError());
    // A failed load is stored as null too, so a broken clip is logged once and not decoded again
    // on each play.
    m_chunks.emplace(clip.path, chunk);
    return chunk;
}

bool SdlAudio::PlayStream(int channel, const AudioClip& clip, float volume) {
    const auto length = static_cast<std::uint64_t>(clip.length * 1000.0f);
    const std::uint64_t now = SDL_GetTicks64();
    // The same track again on the same source, while the mixer still runs it: one more pass.
    if (channel == m_streamChannel && m_streamPath == clip.path && Mix_PlayingMusic() &&
        now < m_streamEndsAt + 500) {
        // The end moves on from the old end, not from now, so late calls don't add up: a 120 s
        // track due to end at 121000 and replayed at 121020 now ends at 241000.
        m_streamEndsAt += length;
        SetVolume(channel, volume);
        return true;
    }
    StopStream();
    // StopStream keeps the music loaded, so restarting the same track skips the load. The path is
    // remembered even when loading fails, which stops repeated attempts until another track is
    // asked for.
    if (m_streamPath != clip.path) {
        if (m_stream) Mix_FreeMusic(m_stream);
        m_stream = Mix_LoadMUS(Resources::PathOf(clip.path).c_str());
        m_streamPath = clip.path;
        if (!m_stream) Log::Error("cannot decode audio clip " + clip.path + ": " + Mix_GetError());
    }
    if (!m_stream) return false;
    Mix_HaltChannel(channel);
    // Set before SetVolume, which would otherwise adjust the effect channel instead of the music.
    m_streamChannel = channel;
    SetVolume(channel, volume);
    // -1 loops without end, so the mixer never reports the track as finished; m_streamEndsAt marks
    // that instead.
    if (Mix_PlayMusic(m_stream, -1) != 0) {
        m_streamChannel = -1;
        return false;
    }
    m_streamEndsAt = now + length;
    return true;
}

void SdlAudio::StopStream() {
    if (m_streamChannel < 0) return;
    Mix_HaltMusic();
    m_streamChannel = -1;
}

bool SdlAudio::Play(int channel, const AudioClip& clip, float volume) {
    if (!m_open || channel < 0) return false;
    if (clip.length > kStreamSeconds) return PlayStream(channel, clip, volume);
    // Releasing the stream first also makes SetVolume below address the mixer channel.
    if (channel == m_streamChannel) StopStream();
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return false;
    SetVolume(channel, volume);
    return Mix_PlayChannel(channel, chunk, 0) == channel;
}

void SdlAudio::Stop(int channel) {
    if (!m_open || channel < 0) return;
    if (channel == m_streamChannel) StopStream();
    Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const {
    if (!m_open || channel < 0) return false;
    // The clock reports the end of a pass while the music is still looping, which gives the source
    // the chance to play it again and continue seamlessly.
    if (channel == m_streamChannel) return Mix_PlayingMusic() != 0 && SDL_GetTicks64() < m_streamEndsAt;
    return Mix_Playing(channel) != 0;
}

// Asks the mixer and not the clock, so the track is still named between the end of a pass and its
// replay.
std::string SdlAudio::StreamPlaying() const {
    return m_open && m_streamChannel >= 0 && Mix_PlayingMusic() ? m_streamPath : std::string();
}

void SdlAudio::SetPan(int channel, float pan) {
    // The music streams outside the channels and stays in the middle.
    if (!m_open || channel < 0 || channel == m_streamChannel) return;
    // A balance: the far speaker fades, the near one stays at full, so the centre is as loud
    // as before. Both at full removes the mixer's panning effect from the channel.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (!m_open || channel < 0) return;
    const float gain = channel == m_streamChannel ? kMusicGain : kEffectGain;
    // Full volume gives 0.6 * 128, rounded to 77; half volume gives 38.
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * gain * MIX_MAX_VOLUME));
    if (channel == m_streamChannel)
        Mix_VolumeMusic(level);
    else
        Mix_Volume(channel, level);
}

}  // namespace Host::Sdl
