/*
 * Plays sound effects through an audio manager with a small pool of sources and checks which
 * sources are in use, how loud they are and what is heard. Each test calls Build first, because
 * Busy and the later checks work on that manager and its source list. PlaySound claims a source at
 * once, but the clip starts, fades and ends only as Step moves time on, by 0.1 s a step. The step
 * counts are therefore chosen to land just before or just after a change.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using Velmora::SfxData;

namespace {

class SfxTest : public AudioTest::AudioFixture {
protected:
    // A source's object is active while the source is in use, so the number of active objects
    // tells how full the pool is.
    int Busy() const {
        int n = 0;
        for (auto* s : m_am->m_sfxSources) n += s->Object().ActiveSelf() ? 1 : 0;
        return n;
    }
    SfxData Sfx(const char* name, int loops = 0, float delay = 0.0f, bool fade = false) {
        SfxData d(name);
        d.m_loopCount = loops;
        d.m_delay = delay;
        d.m_isFadeOnPlay = fade;
        return d;
    }
};

TEST_F(SfxTest, LoopCountGivesTheNumberOfPlaysAndANegativeOneRepeatsUntilStopped) {
    struct Case {
        int loops;
        float busyAfter;  // seconds the source stays in use (clip "one" lasts 0.5 s)
    };
    // Loops count the repeats after the first play: 0 gives one play of 0.5 s, 2 gives three
    // plays, 1.5 s in all.
    for (Case c : {Case{0, 0.5f}, Case{2, 1.5f}}) {
        SCOPED_TRACE(c.loops);
        auto& am = Build(1);
        am.Sfx()->PlaySound(Sfx("one", c.loops), false);
        Step(1);
        EXPECT_TRUE(am.Sfx()->IsSoundPlaying("one"));
        // One step has already run. For 1.5 s this adds 14, so at step 15 the source is still
        // busy, and two more carry it past the end.
        Step(static_cast<int>(c.busyAfter / 0.1f) - 1);
        EXPECT_EQ(Busy(), 1);
        Step(2);
        EXPECT_EQ(Busy(), 0);
        EXPECT_FALSE(am.Sfx()->IsSoundPlaying("one"));
        m_am->Object().Destroy();
        Frames(1);
    }
    auto& am = Build(1);
    am.Sfx()->PlaySound(Sfx("one", -1), false);
    // 52 steps are 5.2 s, more than ten lengths of the clip.
    Step(52);
    EXPECT_TRUE(am.Sfx()->IsSoundPlaying("one"));
    am.Sfx()->StopAllAudio();
    EXPECT_EQ(Busy(), 0);
    EXPECT_FALSE(am.Sfx()->IsSoundPlaying("one"));
}

TEST_F(SfxTest, PoolHandsOutFreeSourcesSkipsUniqueRepeatsAndDropsWhenFull) {
    auto& am = Build(2);
    am.Sfx()->PlaySound(Sfx("two"), true);
    Step(1);
    am.Sfx()->PlaySound(Sfx("two"), true);  // already playing: skipped
    EXPECT_EQ(Busy(), 1);
    am.Sfx()->PlaySound(Sfx("two"), false);  // not unique: a second source
    EXPECT_EQ(Busy(), 2);
    am.Sfx()->PlaySound(Sfx("one"), false);  // pool full: not heard, nothing else changes
    Step(1);
    EXPECT_FALSE(am.Sfx()->IsSoundPlaying("one"));
    EXPECT_EQ(am.m_sfxSources[0]->GetAudioName(), "two");
    EXPECT_EQ(am.m_sfxSources[1]->GetAudioName(), "two");

    // Once a source is free again it is reused.
    Step(11);
    EXPECT_EQ(Busy(), 0);
    am.Sfx()->PlaySound(Sfx("one"), false);
    // Both sources are free here, and the one at the front of the list is taken.
    EXPECT_EQ(am.m_sfxSources[0]->Object().ActiveSelf(), true);
    EXPECT_EQ(am.m_sfxSources[0]->GetAudioName(), "one");

    // Empty and unknown names play nothing.
    am.Sfx()->StopAllAudio();
    am.Sfx()->PlaySound(Sfx(""), false);
    am.Sfx()->PlaySound(Sfx("nosuchclip"), false);
    EXPECT_EQ(Busy(), 0);
}

TEST_F(SfxTest, DelayPostponesTheStart) {
    auto& am = Build(1);
    am.Sfx()->PlaySound(Sfx("two", 0, 0.45f), false);
    // Four steps make 0.4 s, short of the 0.45 s delay; the fifth makes 0.5 s and passes it.
    Step(4);
    EXPECT_FALSE(am.Sfx()->IsSoundPlaying("two"));
    Step(1);
    EXPECT_TRUE(am.Sfx()->IsSoundPlaying("two"));
}

TEST_F(SfxTest, FadeInRisesByFrameTimeToThePlayersVolumeAndNeverAbove) {
    auto& am = Build(1);
    am.Sfx()->SetFXVolume(0.3f);
    am.Sfx()->PlaySound(Sfx("two", 0, 0.0f, true), false);
    Velmora::CSound* s = am.m_sfxSources[0];
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.0f);
    Step(1);  // the clip starts, from silence
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.0f);
    Step(1);  // effects fade in at 0.5 per second
    EXPECT_NEAR(s->GetVolume(), 0.05f, 1e-4f);
    // Six more steps of 0.05 would give 0.35, so the rise is cut off at the ceiling of 0.3 and the
    // fade ends.
    Step(6);
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.3f);
    EXPECT_EQ(s->FadeState(), Velmora::AudioFadeType::NONE);

    // A volume change in the middle of a fade-in jumps at once.
    am.Sfx()->StopAllAudio();
    am.Sfx()->PlaySound(Sfx("two", 0, 0.0f, true), false);
    Step(2);
    am.Sfx()->SetFXVolume(0.8f);
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.8f);
    // A fade still running from the old level would show up here as a volume below 0.8.
    Step(5);
    EXPECT_FLOAT_EQ(s->GetVolume(), 0.8f);
}

TEST_F(SfxTest, StopByNameFadesByFrameTimeOrStopsAtOnceWithoutASpeed) {
    auto& am = Build(3);
    am.Sfx()->PlaySound(Sfx("two", -1), false);
    am.Sfx()->PlaySound(Sfx("two", -1), false);
    am.Sfx()->PlaySound(Sfx("one", -1), false);
    Step(1);
    am.Sfx()->StopAudioByName("two", true, 2.0f);  // two volume units per second
    // Each step takes off 2.0 x 0.1 = 0.2, so four leave 0.2 of the full 1.0, and a fading sound
    // still counts as playing. The fifth reaches zero, for both sources named "two".
    Step(4);
    EXPECT_TRUE(am.Sfx()->IsSoundPlaying("two"));
    EXPECT_NEAR(am.m_sfxSources[0]->GetVolume(), 0.2f, 1e-4f);
    Step(3);
    EXPECT_FALSE(am.Sfx()->IsSoundPlaying("two"));
    EXPECT_TRUE(am.Sfx()->IsSoundPlaying("one"));
    EXPECT_FLOAT_EQ(am.m_sfxSources[0]->GetVolume(), 1.0f);  // a reset source is back at its ceiling

    // Such speeds could never bring a fade down to silence, so the sound stops within the call.
    // Each round starts "one" again, which also leaves it playing for the stop without a fade
    // below.
    for (float speed : {0.0f, -1.0f}) {
        am.Sfx()->StopAudioByName("one", true, speed);
        EXPECT_FALSE(am.Sfx()->IsSoundPlaying("one")) << speed;
        am.Sfx()->PlaySound(Sfx("one", -1), false);
        Step(1);
    }
    am.Sfx()->StopAudioByName("one", false, 0.0f);
    EXPECT_FALSE(am.Sfx()->IsSoundPlaying("one"));
}

TEST_F(SfxTest, StopCallbackRunsOnceAfterTheLastPlay) {
    auto& am = Build(1);
    int calls = 0;
    am.Sfx()->PlaySound("one", 2, 0.0f, false, [&calls] { ++calls; });
    // After 0.9 s the first 0.5 s play is over, so a callback run after each play would already
    // have been counted.
    Step(9);
    EXPECT_EQ(calls, 0);
    Step(4);
    EXPECT_EQ(calls, 1);
    Step(10);
    EXPECT_EQ(calls, 1);
}

// A device that only listens for where each channel should sound.
class PanDevice : public Host::AudioDevice {
public:
    int OpenChannel() override { return opened++; }
    void CloseChannel(int) override {}
    bool Play(int, const Host::AudioClip&, float) override { return true; }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }  // every effect ends at once
    void SetVolume(int, float) override {}
    // Pans are kept in call order, so back() is the latest one, whatever its channel.
    void SetPan(int ch, float pan) override { pans.push_back({ch, pan}); }
    int opened = 0;
    std::vector<std::pair<int, float>> pans;
};

TEST_F(SfxTest, AnEffectSoundsWhereItsPanSaysAndThePooledSourceForgetsIt) {
    PanDevice device;
    Host::AudioDevice::Install(&device);
    auto& am = Build(1);
    SfxData right = Sfx("one");
    right.m_pan = 0.8f;
    am.Sfx()->PlaySound(right, false);
    Step(1);
    ASSERT_FALSE(device.pans.empty());
    EXPECT_FLOAT_EQ(device.pans.back().second, 0.8f);
    Step(2);  // the clip has ended, the source is back in the pool
    am.Sfx()->PlaySound(Sfx("one"), false);
    Step(1);
    EXPECT_FLOAT_EQ(device.pans.back().second, 0.0f);
    SfxData wild = Sfx("one");
    wild.m_pan = -7.0f;  // content out of range sounds fully left, no further
    // The pool has a single source, so it must be free again or the next sound would be dropped.
    Step(6);
    am.Sfx()->PlaySound(wild, false);
    Step(1);
    EXPECT_FLOAT_EQ(device.pans.back().second, -1.0f);
    // The manager goes while the device is still installed. The device is a local of this test, so
    // it is uninstalled before it goes out of scope.
    m_am->Object().Destroy();
    Frames(1);
    Host::AudioDevice::Install(nullptr);
}

}  // namespace
