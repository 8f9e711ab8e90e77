/*
 * Drives the audio manager through scene changes in steps of 0.1 s and checks which track sounds
 * and how loud. OnChangeScene() picks a playlist by index, and Step() then moves the fades, delays
 * and simulated clips on. The fixture's clips have known lengths, a 1 s and b 2 s, so frame counts
 * stand for exact times.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace {

class BgmTest : public AudioTest::AudioFixture {
protected:
    std::string Playing() {
        auto* s = m_am->m_bgmSource;
        return s->IsPlaying() ? s->GetAudioName() : std::string();
    }
    // The names heard at each of `frames` frames, with repeats folded.
    std::vector<std::string> Heard(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            Step(1);
            const std::string now = Playing();
            if (!now.empty() && (out.empty() || out.back() != now)) out.push_back(now);
        }
        return out;
    }
};

TEST_F(BgmTest, PlaylistPlaysInOrderSkipsEmptyEntriesAndWraps) {
    // The file must exist, so that c is passed over for its zero plays and not for a missing clip.
    AudioTest::WriteWav(m_resources.File("audio/music/c.wav"), 0.5f);
    auto& am = Build(0, {Playlist({Track("a"), Track("c", 0), Track("b")})});
    am.OnChangeScene(0);
    // a (1 s), the zero-play entry is passed over, b (2 s), then round again.
    EXPECT_EQ(Heard(80), (std::vector<std::string>{"a", "b", "a", "b", "a"}));
}

TEST_F(BgmTest, SameSceneKeepsItsMusicAndAnotherFadesOutAtOneUnitPerSecond) {
    auto& am = Build(0, {Playlist({Track("a", -1)}), Playlist({Track("b", -1, true)})});
    am.OnChangeScene(0);
    Step(5);
    EXPECT_EQ(Playing(), "a");
    am.OnChangeScene(0);
    Step(1);
    EXPECT_EQ(Playing(), "a");
    EXPECT_FLOAT_EQ(am.Bgm()->Volume(), 1.0f);

    am.OnChangeScene(1);
    // Three frames are 0.3 s, so the volume falls from 1.0 to 0.7 with a still on. Nine more make
    // 1.2 s, past the full second the fade needs, and b takes over.
    Step(3);
    EXPECT_EQ(am.m_bgmSource->GetAudioName(), "a");
    EXPECT_NEAR(am.Bgm()->Volume(), 0.7f, 1e-4f);
    Step(9);
    EXPECT_EQ(Playing(), "b");
    Step(12);  // b fades in at one unit per second, up to the player's volume
    EXPECT_FLOAT_EQ(am.Bgm()->Volume(), 1.0f);
}

TEST_F(BgmTest, FadeInStopsAtThePlayersVolume) {
    auto& am = Build(0, {Playlist({Track("b", -1, true)})});
    am.SetBgmVolume(0.25f);
    am.OnChangeScene(0);
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Step(1);
        // The peak is kept because a final reading would hide a volume that overshot and came
        // back.
        highest = std::max(highest, am.Bgm()->Volume());
    }
    EXPECT_FLOAT_EQ(highest, 0.25f);
}

TEST_F(BgmTest, MissingOrEmptyPlaylistsLeaveTheMusicAlone) {
    auto& am = Build(0, {Playlist({Track("a", -1)}), Playlist({})});
    am.OnChangeScene(0);
    Step(2);
    for (int index : {1, 2, -1, 7}) {
        am.OnChangeScene(index);
        Step(3);
        EXPECT_EQ(Playing(), "a") << index;
        EXPECT_EQ(am.Bgm()->BgmIndex(), 0) << index;
    }
    // A first scene with an empty playlist starts nothing and breaks nothing.
    m_am->Object().Destroy();
    // Lets the destruction go through before a second system is built. Step() would still update
    // the old one through m_am.
    Frames(1);
    auto& quiet = Build(0, {Playlist({})});
    quiet.OnChangeScene(0);
    Step(3);
    EXPECT_EQ(Playing(), "");
    EXPECT_EQ(quiet.Bgm()->BgmIndex(), -1);
}

TEST_F(BgmTest, StopSilencesUntilAnotherLevelIsAskedFor) {
    auto& am = Build(0, {Playlist({Track("a")}), Playlist({Track("b")})});
    am.OnChangeScene(0);
    Step(2);
    am.Bgm()->Stop();
    // Two seconds outlast the 1 s track, so a playlist still running would have started it again.
    Step(20);
    EXPECT_EQ(Playing(), "");
    am.OnChangeScene(0);
    Step(2);
    EXPECT_EQ(Playing(), "");
    am.OnChangeScene(1);
    Step(2);
    EXPECT_EQ(Playing(), "b");
}

TEST_F(BgmTest, TrackDelayPostponesADirectStart) {
    auto& am = Build(0, {Playlist({Track("a", 1, false, 0.55f)})});
    am.OnChangeScene(0);
    // With the fade off, the last argument is a start delay: 0.55 s is still pending after 0.5 s
    // and over by 0.7 s.
    Step(5);
    EXPECT_EQ(Playing(), "");
    Step(2);
    EXPECT_EQ(Playing(), "a");
}

}  // namespace
