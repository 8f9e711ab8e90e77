#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "AudioTestSupport.h"
#include "platform/AudioSource.h"

namespace {

TEST(AudioClips, LengthsOfWavAndOggFiles) {
    TestSupport::TempDir dir;
    AudioTest::WriteWav(dir.File("x.wav"), 1.25f);
    EXPECT_NEAR(Host::AudioClips::MeasureLength(dir.File("x.wav")), 1.25f, 1e-3f);
    TestSupport::WriteFile(dir.File("broken.ogg"), "OggS not really");
    EXPECT_EQ(Host::AudioClips::MeasureLength(dir.File("broken.ogg")), 0.0f);
    EXPECT_EQ(Host::AudioClips::MeasureLength(dir.File("absent.wav")), 0.0f);
}

// The shipped sounds: music tracks of a minute and a half to three, effects under a second, all
// readable (a track's length comes from the head and tail of its file alone).
TEST(AudioClips, ShippedMusicAndEffectsHaveSensibleLengths) {
    const auto music = Host::AudioClips::LoadFolder("audio/music");
    const auto sfx = Host::AudioClips::LoadFolder("audio/sfx");
    ASSERT_GE(music.size(), 5u);
    ASSERT_GE(sfx.size(), 10u);
    for (const auto* c : music) {
        EXPECT_GE(c->length, 90.0f) << c->path;
        EXPECT_LE(c->length, 180.0f) << c->path;
    }
    for (const auto* c : sfx) {
        EXPECT_GT(c->length, 0.0f) << c->path;
        EXPECT_LT(c->length, 1.0f) << c->path;
    }
}

// Every sound that shipped content names is a shipped clip, so no effect is silently dropped.
TEST(AudioClips, EverySoundNamedByShippedContentExists) {
    std::set<std::string> sfx, music;
    for (const auto* c : Host::AudioClips::LoadFolder("audio/sfx")) sfx.insert(c->name);
    for (const auto* c : Host::AudioClips::LoadFolder("audio/music")) music.insert(c->name);
    const std::regex sfxName(R"re("m_sfxName"\s*:\s*"([^"]*)")re");
    const std::regex playlist(R"re("m_bgmLevels"\s*:\s*\[([^\]]*)\])re");
    const std::regex trackName(R"re("m_name"\s*:\s*"([^"]*)")re");
    size_t named = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Host::Resources::Root())) {
        const auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".json" && ext != ".txt")) continue;
        std::ifstream in(e.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), sfxName), end; it != end; ++it, ++named) {
            const std::string name = (*it)[1];
            EXPECT_TRUE(name.empty() || sfx.count(name)) << e.path() << " names the missing effect " << name;
        }
        for (std::sregex_iterator it(text.begin(), text.end(), playlist), end; it != end; ++it) {
            const std::string list = (*it)[1];
            for (std::sregex_iterator t(list.begin(), list.end(), trackName); t != end; ++t, ++named)
                EXPECT_TRUE(music.count((*t)[1])) << e.path() << " names the missing track " << (*t)[1];
        }
    }
    EXPECT_GT(named, 2u);
}

// A device stands in for the speakers: the source hands it the clip, the volume and the stop.
class FakeDevice : public Host::AudioDevice {
public:
    int OpenChannel() override { return opened++; }
    void CloseChannel(int) override { ++closed; }
    bool Play(int ch, const Host::AudioClip& clip, float volume) override {
        playing = ch;
        last = clip.name;
        lastVolume = volume;
        return true;
    }
    void Stop(int) override { playing = -1; }
    bool IsPlaying(int ch) const override { return playing == ch; }
    void SetVolume(int, float v) override { lastVolume = v; }
    int opened = 0, closed = 0, playing = -1;
    std::string last;
    float lastVolume = -1.0f;
};

class SourceTest : public AudioTest::AudioFixture {};

TEST_F(SourceTest, SimulatedPlaybackLastsTheClipsLengthAndAnInactiveSourceIsSilent) {
    auto* obj = m_world->CreateObject("S");
    auto& src = obj->AddComponent<Host::AudioSource>();
    src.SetClip(Host::AudioClips::Load("audio/sfx/one.wav"));
    src.Play();
    Frames(4, 0.1f);
    EXPECT_TRUE(src.IsPlaying());
    Frames(2, 0.1f);
    EXPECT_FALSE(src.IsPlaying());
    src.Play();
    obj->SetActive(false);
    EXPECT_FALSE(src.IsPlaying());
}

TEST_F(SourceTest, InstalledDeviceGetsOneChannelPerSource) {
    FakeDevice device;
    Host::AudioDevice::Install(&device);
    auto* obj = m_world->CreateObject("S");
    auto& src = obj->AddComponent<Host::AudioSource>();
    src.SetVolume(0.4f);
    src.SetClip(Host::AudioClips::Load("audio/sfx/two.wav"));
    src.Play();
    EXPECT_EQ(device.last, "two");
    EXPECT_FLOAT_EQ(device.lastVolume, 0.4f);
    EXPECT_TRUE(src.IsPlaying());
    src.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(device.lastVolume, 1.0f);
    src.SetClip(nullptr);  // assigning a clip stops the old one
    EXPECT_EQ(device.playing, -1);
    src.Play();
    EXPECT_EQ(device.opened, 1);
    obj->Destroy();
    Frames(1);
    EXPECT_EQ(device.closed, 1);
    Host::AudioDevice::Install(nullptr);
}

}  // namespace

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <thread>

#include "platform/sdl/SdlAudio.h"
#include "support/TestSupport.h"

namespace {

// The mixer device on SDL's silent driver: real decoding and mixing, no speakers needed. A
// music track streams from its file while effects play on their own channels.
TEST(SdlAudio, PlaysAShippedClipOnItsOwnChannelUntilStopped) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Host::LogCapture log;
    Host::Sdl::SdlAudio audio;
    if (!audio.Open()) GTEST_SKIP() << "no SDL audio driver here";
    const Host::AudioClip* clip = Host::AudioClips::Load("audio/music/menu.ogg");
    ASSERT_NE(clip, nullptr);
    const int a = audio.OpenChannel();
    const int b = audio.OpenChannel();
    EXPECT_NE(a, b);
    ASSERT_GT(clip->length, Host::Sdl::SdlAudio::kStreamSeconds);
    EXPECT_TRUE(audio.Play(a, *clip, 0.5f));
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_FALSE(audio.IsPlaying(b));
    const Host::AudioClip* effect = Host::AudioClips::Load("audio/sfx/click.ogg");
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(audio.Play(b, *effect, 1.0f));
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    audio.CloseChannel(a);
    EXPECT_EQ(audio.OpenChannel(), a);  // a closed channel is handed out again
    Host::AudioClip broken{"broken", "audio/nosuch.ogg", 1.0f};
    EXPECT_FALSE(audio.Play(b, broken, 1.0f));
    EXPECT_EQ(log.Errors().size(), 1u);
}

// The limiter leaves quiet samples alone, bends loud ones and never reaches full scale.
TEST(SdlAudio, TheLimiterBendsLoudSamplesBelowFullScale) {
    using Host::Sdl::SdlAudio;
    const int knee = static_cast<int>(SdlAudio::kLimiterThreshold * 32767.0f);
    for (int s : {0, 1, -1, 1000, -12000, knee, -knee}) EXPECT_EQ(SdlAudio::Limit(s), s);
    int previous = SdlAudio::Limit(knee);
    for (int s = knee + 1; s <= 32767; s += 97) {
        const int out = SdlAudio::Limit(s);
        EXPECT_GE(out, previous) << s;  // rises with its input, so loud stays louder
        EXPECT_LE(out, s) << s;
        EXPECT_LT(out, 32767) << s;
        EXPECT_EQ(SdlAudio::Limit(-s), -out) << s;
        previous = out;
    }
    EXPECT_GT(SdlAudio::Limit(-32768), -32767);
}

// What the mixer wrote through the disk driver while `play` ran for 0.7 s: the peaks of
// the left and the right channel. Empty when the machine has no disk driver.
std::optional<std::pair<int, int>> RecordedPeaks(const std::function<void(Host::Sdl::SdlAudio&)>& play) {
    TestSupport::TempDir dir;
    const std::string file = dir.File("mix.raw");
    Host::LogCapture log(false);
    {
        Host::Sdl::SdlAudio audio;
        if (!audio.Open(file)) return std::nullopt;
        play(audio);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peaks[2] = {0, 0};
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        int& peak = peaks[(i / 2) % 2];
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return std::pair{peaks[0], peaks[1]};
}

// Eight effects at full volume at once: the headroom and the limiter keep every sample below
// full scale.
TEST(SdlAudio, EffectsPlayedTogetherDoNotClipTheRecording) {
    const auto peaks = RecordedPeaks([](Host::Sdl::SdlAudio& audio) {
        const Host::AudioClip* effect = Host::AudioClips::Load("audio/sfx/door.ogg");
        ASSERT_NE(effect, nullptr);
        for (int i = 0; i < 8; ++i) EXPECT_TRUE(audio.Play(audio.OpenChannel(), *effect, 1.0f));
    });
    if (!peaks) GTEST_SKIP() << "no SDL disk audio driver here";
    EXPECT_GT(std::max(peaks->first, peaks->second), 1000);  // something was heard
    EXPECT_LT(std::max(peaks->first, peaks->second), 32767);
}

// A door on the left sounds on the left only; the channel it used is in the middle again for
// the next effect.
TEST(SdlAudio, APannedEffectSoundsOnItsSide) {
    const auto left = RecordedPeaks([](Host::Sdl::SdlAudio& audio) {
        const Host::AudioClip* effect = Host::AudioClips::Load("audio/sfx/door.ogg");
        ASSERT_NE(effect, nullptr);
        const int ch = audio.OpenChannel();
        // Panned before it starts: the mixer's thread may mix a first buffer at once.
        audio.SetPan(ch, -1.0f);
        audio.Play(ch, *effect, 1.0f);
    });
    if (!left) GTEST_SKIP() << "no SDL disk audio driver here";
    EXPECT_GT(left->first, 1000);
    EXPECT_LT(left->second, 50);
    const auto centre = RecordedPeaks([](Host::Sdl::SdlAudio& audio) {
        const Host::AudioClip* effect = Host::AudioClips::Load("audio/sfx/door.ogg");
        const int ch = audio.OpenChannel();
        audio.SetPan(ch, -1.0f);
        audio.Play(ch, *effect, 1.0f);
        audio.SetPan(ch, 0.0f);
    });
    ASSERT_TRUE(centre);
    EXPECT_GT(centre->second, 1000);
}

}  // namespace
