#pragma once
// Audio clips, the audio device seam and the one-channel audio source component.
//
// Clips are found by folder under resources/ ("audio/sfx") and known by their file name
// without extension. The device layer installs a real AudioDevice; without one (headless runs
// and tests) a source plays its clip for the clip's length in frame time, so everything that
// waits for a sound to end behaves the same with and without speakers.
#include <functional>
#include <string>
#include <vector>

#include "platform/SceneObject.h"

namespace Host {

struct AudioClip {
    std::string name;     // file name without extension: "click"
    std::string path;     // resource path: "audio/sfx/click.ogg"
    float length = 0.0f;  // seconds; 0 when the file could not be measured
};

class AudioClips {
public:
    // Every .ogg and .wav file directly in `folder`, sorted by path. Loaded once and kept for
    // the whole run, so the pointers stay valid.
    static std::vector<const AudioClip*> LoadFolder(const std::string& folder);
    // One clip by resource path, or null (logged) when it is missing.
    static const AudioClip* Load(const std::string& path);
    // Playing time of an Ogg Vorbis or PCM WAV file in seconds; 0 when it cannot be read.
    static float MeasureLength(const std::string& fullPath);
};

// A sound output with numbered channels; one channel per audio source.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // A fresh channel, or -1 when the device has none to give.
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;
    // Starts `clip` from its beginning on `channel`; false when it cannot be played.
    virtual bool Play(int channel, const AudioClip& clip, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Where the channel sounds between the speakers: -1 left, 0 both, 1 right. A device
    // without stereo ignores it.
    virtual void SetPan(int /*channel*/, float /*pan*/) {}

    // The device in use; null means simulated playback.
    static void Install(AudioDevice* device);
    static AudioDevice* Installed();
};

class AudioSource : public Component {
public:
    // Assigning a clip stops whatever was playing.
    void SetClip(const AudioClip* clip);
    const AudioClip* Clip() const { return m_clip; }
    // Starts the clip from its beginning.
    void Play();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return m_volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    float Pan() const { return m_pan; }
    // -1 left .. 1 right, clamped; kept for the following plays.
    void SetPan(float pan);

    // Told of every clip any source starts, music and effects alike (tests and the audio log
    // listen; the game itself does not). Null: nobody listens.
    using PlayListener = std::function<void(const AudioClip& clip)>;
    static void SetPlayListener(PlayListener listener);

    void OnUpdate(float dt) override;
    // A source on an inactive object is silent, as the effect pool relies on.
    void OnDeactivate() override { Stop(); }
    void OnDestroy() override;
    void Fields(FieldVisitor& v) override;

private:
    AudioDevice* Device();
    void ReleaseChannel();

    const AudioClip* m_clip = nullptr;
    float m_volume = 1.0f;
    float m_pan = 0.0f;
    bool m_playing = false;
    float m_time = 0.0f;  // simulated playback position
    int m_channel = -1;
    AudioDevice* m_channelDevice = nullptr;
};

}  // namespace Host
