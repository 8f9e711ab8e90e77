#pragma once
// A resource root of its own holding WAV clips of exact lengths, and an audio system built on
// plain objects, driven frame by frame like the engine drives it.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace AudioTest {

// 8 kHz, mono, 8-bit silence of the given length.
inline void WriteWav(const std::string& path, float seconds) {
    const std::uint32_t samples = static_cast<std::uint32_t>(seconds * 8000.0f + 0.5f);
    std::string b = "RIFF";
    auto u32 = [&b](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&b](std::uint16_t v) {
        b.push_back(static_cast<char>(v & 0xff));
        b.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + samples);
    b += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    b += "data";
    u32(samples);
    b.append(samples, static_cast<char>(0x80));
    TestSupport::WriteFile(path, b);
}

class AudioFixture : public TestSupport::WorldTest {
protected:
    AudioFixture() : m_previousRoot(Host::Resources::Root()) {
        Host::Resources::SetRoot(m_resources.Path());
        WriteWav(m_resources.File("audio/music/a.wav"), 1.0f);
        WriteWav(m_resources.File("audio/music/b.wav"), 2.0f);
        WriteWav(m_resources.File("audio/sfx/one.wav"), 0.5f);
        WriteWav(m_resources.File("audio/sfx/two.wav"), 1.0f);
    }
    ~AudioFixture() override { Host::Resources::SetRoot(m_previousRoot); }

    // Builds the system with `poolSize` effect sources and the given playlists.
    Velmora::AudioManager& Build(int poolSize, std::vector<Velmora::BgmLevelsData> playlists = {}) {
        Host::SceneObject* root = m_world->CreateObject("Audio");
        auto& am = root->AddComponent<Velmora::AudioManager>();
        am.m_bgmSource = &root->CreateChild("Bgm")->AddComponent<Velmora::CSound>();
        for (int i = 0; i < poolSize; ++i)
            am.m_sfxSources.push_back(
                &root->CreateChild("Sfx" + std::to_string(i))->AddComponent<Velmora::CSound>());
        am.m_bgmData = std::move(playlists);
        am.InitSystem();
        m_am = &am;
        return am;
    }

    // One engine frame: the system's update, then the host's (which runs the simulated clocks).
    void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            m_am->UpdateSystem(dt);
            m_world->Frame(dt);
        }
    }

    static Velmora::BgmLevelsData Playlist(std::vector<Velmora::BgmLevelData> tracks) {
        Velmora::BgmLevelsData d;
        d.m_bgmLevels = std::move(tracks);
        return d;
    }
    static Velmora::BgmLevelData Track(std::string name, int plays = 1, bool fade = false,
                                       float delay = 0.0f) {
        Velmora::BgmLevelData t;
        t.m_name = std::move(name);
        t.m_loopCount = plays;
        t.m_isFadeOnStart = fade;
        t.m_fadeSpeed = delay;
        return t;
    }

    TestSupport::TempDir m_resources;
    std::string m_previousRoot;
    Velmora::AudioManager* m_am = nullptr;
};

}  // namespace AudioTest
