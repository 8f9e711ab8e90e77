/*
 * Loads and measures sound clips, and plays them through the installed device or, without a
 * channel on one, by counting frame time against the clip's length. Loaded clips stay in a shared
 * cache, so sources hold plain pointers to them. A source opens its channel on Play and keeps it
 * for later plays until it is destroyed or Play finds another device installed. Installing a
 * device does not notify the sources, so they compare their remembered device with the installed
 * one before using the channel.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace Host {
namespace {

// Owns the loaded clips. Nothing here erases an entry, which keeps the pointers returned by Load
// valid.
std::map<std::string, std::unique_ptr<AudioClip>>& ClipCache() {
    static std::map<std::string, std::unique_ptr<AudioClip>> cache;
    return cache;
}

// Borrowed: whoever installs a device keeps it alive until another one, or null, is installed.
AudioDevice* g_device = nullptr;

bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Little-endian, built byte by byte, so neither the host's byte order nor alignment matters: 44 AC
// 00 00 gives 44100.
std::uint32_t ReadU32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t ReadU64(const unsigned char* p) {
    return std::uint64_t(ReadU32(p)) | std::uint64_t(ReadU32(p + 4)) << 32;
}

// The last page's granule position counts samples per channel from the stream's start. The
// sample rate is in the identification header at the head of the file; an Ogg page is at most
// 64 kB, so the last one lies within the tail.
float OggLength(const std::string& head, const std::string& tail) {
    const auto* headData = reinterpret_cast<const unsigned char*>(head.data());
    const auto* tailData = reinterpret_cast<const unsigned char*>(tail.data());
    // The packet starts with a type byte and "vorbis" (7 bytes), then a 4-byte version and a
    // channel byte, which puts the sample rate at offsets 12 to 15.
    const size_t ident = head.find("\x01vorbis");
    if (ident == std::string::npos || ident + 16 > head.size()) return 0.0f;
    const std::uint32_t rate = ReadU32(headData + ident + 12);
    // After "OggS" come a version byte and a flags byte, so the granule position fills offsets 6
    // to 13 and the page needs 14 bytes here.
    const size_t last = tail.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) return 0.0f;
    const std::uint64_t granule = ReadU64(tailData + last + 6);
    // All bits set marks a page on which no packet ends; it carries no position.
    if (granule == ~std::uint64_t{0}) return 0.0f;
    // Divided as double so that a long stream's count keeps its precision: 441000 samples at 44100
    // Hz give 10 seconds.
    return static_cast<float>(static_cast<double>(granule) / rate);
}

float WavLength(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return 0.0f;
    std::uint32_t byteRate = 0;
    // Chunks follow the 12-byte header, each with a 4-byte id, a 4-byte size and its body.
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = ReadU32(data + pos + 4);
        // The byte rate comes after format, channels and sample rate (2 + 2 + 4 bytes) in the
        // body, so 16 bytes from the chunk's start.
        if (bytes.compare(pos, 4, "fmt ") == 0 && pos + 20 <= bytes.size())
            byteRate = ReadU32(data + pos + 16);
        if (bytes.compare(pos, 4, "data") == 0) {
            if (byteRate == 0) return 0.0f;
            // A cut-off file may announce more data than it holds; the bytes present set the
            // length. At 176400 bytes per second, 352800 bytes give 2 seconds.
            const size_t available = bytes.size() - (pos + 8);
            return static_cast<float>(std::min<size_t>(size, available)) / static_cast<float>(byteRate);
        }
        pos += 8 + size + (size & 1u);
    }
    return 0.0f;
}

}  // namespace

float AudioClips::MeasureLength(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return 0.0f;
    if (EndsWith(fullPath, ".ogg")) {
        // Music tracks run to megabytes: read only the head and the tail, not the whole stream.
        constexpr std::streamoff kHead = 4096, kTail = 65536 + 282;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size <= 0) return 0.0f;
        std::string head(static_cast<size_t>(std::min(size, kHead)), '\0');
        in.seekg(0);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // A file shorter than the tail window is read whole here and overlaps the head, which does
        // no harm as the two are searched separately.
        const std::streamoff tailStart = std::max<std::streamoff>(0, size - kTail);
        std::string tail(static_cast<size_t>(size - tailStart), '\0');
        in.seekg(tailStart);
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        // One check covers both reads, because a failed stream stays failed through the later seek
        // and read.
        if (!in) return 0.0f;
        return OggLength(head, tail);
    }
    if (EndsWith(fullPath, ".wav")) {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return WavLength(bytes);
    }
    return 0.0f;
}

const AudioClip* AudioClips::Load(const std::string& path) {
    auto& cache = ClipCache();
    // Keyed by the file on disk: tests point the resource root elsewhere.
    const std::string full = Resources::PathOf(path);
    if (auto it = cache.find(full); it != cache.end()) return it->second.get();
    if (!Resources::Exists(path)) {
        Log::Error("missing audio clip " + path);
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->path = path;
    const size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // "audio/sfx/click.ogg" becomes "click"; a name without a dot is kept whole.
    clip->name = file.substr(0, file.find_last_of('.'));
    clip->length = MeasureLength(full);
    // The clip is still cached and returned. A device may play it, while simulated playback counts
    // it as over at once.
    if (clip->length <= 0.0f) Log::Warning("audio clip " + path + " has no readable length");
    const AudioClip* out = clip.get();
    cache.emplace(full, std::move(clip));
    return out;
}

std::vector<const AudioClip*> AudioClips::LoadFolder(const std::string& folder) {
    std::vector<const AudioClip*> out;
    for (const auto& path : Resources::ListFolder(folder)) {
        if (!EndsWith(path, ".ogg") && !EndsWith(path, ".wav")) continue;
        if (const AudioClip* c = Load(path)) out.push_back(c);
    }
    return out;
}

void AudioDevice::Install(AudioDevice* device) {
    g_device = device;
}
AudioDevice* AudioDevice::Installed() {
    return g_device;
}

// Returns the installed device with a channel open on it, or null when playback has to be
// simulated. When the device had no channel to give, the next Play asks again.
AudioDevice* AudioSource::Device() {
    AudioDevice* d = g_device;
    // A channel number means nothing on another device, so it is dropped before a new one is
    // opened.
    if (m_channelDevice != d) ReleaseChannel();
    if (d && m_channel < 0) {
        m_channel = d->OpenChannel();
        m_channelDevice = m_channel >= 0 ? d : nullptr;
    }
    return m_channel >= 0 ? d : nullptr;
}

void AudioSource::ReleaseChannel() {
    // The device may have gone (tests swap it); only hand a channel back to the live one.
    if (m_channel >= 0 && m_channelDevice && m_channelDevice == g_device)
        m_channelDevice->CloseChannel(m_channel);
    m_channel = -1;
    m_channelDevice = nullptr;
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Stops the old clip before the pointer changes; the new one waits for Play.
    Stop();
    m_clip = clip;
}

static AudioSource::PlayListener& InstalledPlayListener() {
    static AudioSource::PlayListener listener;
    return listener;
}

void AudioSource::SetPlayListener(PlayListener listener) {
    InstalledPlayListener() = std::move(listener);
}

void AudioSource::Play() {
    m_time = 0.0f;
    m_playing = m_clip != nullptr;
    if (!m_playing) return;
    // Called before the device is tried, so the listener also hears of a clip the device then
    // refuses.
    if (InstalledPlayListener()) InstalledPlayListener()(*m_clip);
    if (AudioDevice* d = Device()) {
        m_playing = d->Play(m_channel, *m_clip, m_volume);
        // Sent with each start, because a pan set before the channel was open has not reached the
        // device.
        d->SetPan(m_channel, m_pan);
    }
}

void AudioSource::SetPan(float pan) {
    // std::clamp would let NaN through; a value that is not finite becomes the centre.
    m_pan = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    if (m_channel >= 0 && m_channelDevice && m_channelDevice == g_device)
        m_channelDevice->SetPan(m_channel, m_pan);
}

void AudioSource::Stop() {
    if (m_playing && m_channel >= 0 && m_channelDevice == g_device && m_channelDevice)
        m_channelDevice->Stop(m_channel);
    // The channel stays open for the next Play.
    m_playing = false;
    m_time = 0.0f;
}

bool AudioSource::IsPlaying() const {
    if (!m_playing || !m_clip) return false;
    // The device knows when its sound ends. m_playing stays true after that, so on a channel it
    // means started and not stopped.
    if (m_channel >= 0 && m_channelDevice && m_channelDevice == g_device)
        return m_channelDevice->IsPlaying(m_channel);
    return m_time < m_clip->length;
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_channel >= 0 && m_channelDevice && m_channelDevice == g_device)
        m_channelDevice->SetVolume(m_channel, m_volume);
}

void AudioSource::OnUpdate(float dt) {
    if (!m_playing || !m_clip) return;
    // Frame time counts for simulated playback alone.
    if (m_channel >= 0 && m_channelDevice == g_device && m_channelDevice) return;
    m_time += dt;
    if (m_time >= m_clip->length) m_playing = false;
}

void AudioSource::OnDestroy() {
    // Stop needs the channel, so it has to come before the release.
    Stop();
    ReleaseChannel();
}

void AudioSource::Fields(FieldVisitor& v) {
    v("m_volume", m_volume);
    // A value read from data does not pass through SetVolume, so the range is enforced here.
    if (v.IsReading()) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
}

}  // namespace Host
