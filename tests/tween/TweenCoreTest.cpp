/*
 * Steps CTween by hand with fixed time steps and compares the exact values written to a target,
 * the order of listener and callback events, and the number of updates until the end. A segment
 * first waits out its delay, writing a held value, and then interpolates until an update passes
 * its end. UpdateTween returns true while the run goes on and false on the update that ends it or
 * when the tween is idle. Targets and listeners are handed over by plain pointer, so each is
 * declared ahead of its tween and outlives it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "TweenTestSupport.h"
#include "platform/Log.h"
#include "tween/CTween.h"
#include "tween/CTypedTween.h"

using namespace Velmora;
using namespace Velmora::Tween;
using TweenTest::Events;
using TweenTest::NumberTarget;
using TweenTest::RecordingListener;

namespace {

// Makes a one-value segment. Duration comes before delay, both as floats, so swapped arguments
// would still compile and merely change the timing.
TweenLerpData Node(float from, float to, float duration, float delay = 0.0f, Easing ease = Easing::Linear) {
    return TweenLerpData(from, to, TweenData(ease, TimeData(duration, delay)));
}

// Updates until the tween ends (or `limit` updates); returns how many updates returned true.
int RunToEnd(CTween<TweenNumberData>& tween, float dt, int limit = 10000) {
    // Counts the updates that returned true. The one that ends the tween returns false and is left
    // out, so callers add 1 for the total. The limit is tested before the call, so an endless
    // tween gets exactly `limit` updates.
    int running = 0;
    while (running < limit && tween.UpdateTween(dt)) ++running;
    return running;
}

// One pass of a 1 s node at dt 0.5 takes four updates: leaving the delay, 0.5, 1.0, and the
// update that passes the end.
TEST(TweenLoop, PassCountFollowsTheLoopCount) {
    // A loop count is the number of extra passes: 0 and the default both give one pass, and 2
    // gives three. Yoyo counts each direction as a pass, so Yoyo 1 is one trip there and one back.
    const struct {
        LoopData loop;
        int passes;
    } cases[] = {
        {LoopData(0), 1},
        {LoopData(), 1},
        {LoopData(2, Loop::Restart), 3},
        {LoopData(1, Loop::Yoyo), 2},
        {LoopData(3, Loop::Yoyo), 4},
    };
    for (const auto& c : cases) {
        NumberTarget target;
        CTween<TweenNumberData> tween(&target, "n");
        tween.Play(Node(0, 10, 1.0f), c.loop);
        // For a count of 2 the run takes 4 * 3 = 12 updates: eleven return true and the twelfth
        // returns false.
        EXPECT_EQ(RunToEnd(tween, 0.5f) + 1, 4 * c.passes) << "loop count " << c.loop.m_loopCount;
        EXPECT_FALSE(tween.IsPlaying());
    }
}

TEST(TweenLoop, NegativeCountLoopsUntilStoppedOrFastForwarded) {
    for (Loop type : {Loop::Restart, Loop::Yoyo}) {
        Events events;
        RecordingListener listener(events);
        NumberTarget target;
        CTween<TweenNumberData> tween(&target, "forever");
        tween.Listener = &listener;
        tween.Play(Node(0, 10, 1.0f), LoopData(-1, type));
        // A result equal to the limit means that RunToEnd gave up first. At four updates a pass,
        // 2000 updates are 500 passes without an end.
        EXPECT_EQ(RunToEnd(tween, 0.5f, 2000), 2000);
        tween.FastForward();
        EXPECT_FALSE(tween.IsPlaying());
        // One will/did pair covers all 500 passes: a turn or restart raises no event, and the end
        // is announced once, by FastForward.
        EXPECT_EQ(events, (Events{"will:forever", "did:forever"}));
    }
}

TEST(TweenLoop, YoyoOnceGoesThereAndBackAndEndsAtTheStart) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "yoyo");
    tween.Play(Node(0, 10, 1.0f), LoopData(1, Loop::Yoyo));
    RunToEnd(tween, 0.5f);
    // The first four values are the way there: the start, halfway, the end, and the end again from
    // the update that passes it. The second pass does the same from 10 back to 0.
    EXPECT_EQ(target.written, (std::vector<float>{0, 5, 10, 10, 10, 5, 0, 0}));
}

TEST(TweenLoop, RestartPassHoldsTheEndDuringItsDelayThenJumpsToTheStart) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "again");
    tween.Play(Node(0, 10, 1.0f), LoopData(1, Loop::Restart));
    RunToEnd(tween, 0.5f);
    // The fifth value is the hold: the second pass spends its first update leaving the delay and
    // still shows 10. The sixth is already halfway through the segment, so the start value 0 is
    // not written a second time.
    EXPECT_EQ(target.written, (std::vector<float>{0, 5, 10, 10, 10, 5, 10, 10}));
}

TEST(TweenLoop, YoyoOverSeveralSegmentsRetracesThemAll) {
    NumberTarget target;
    std::vector<TweenLerpData> nodes;
    nodes.push_back(Node(0, 10, 1.0f));
    nodes.push_back(Node(10, 20, 1.0f));
    CTween<TweenNumberData> tween(&target, "two");
    tween.Play(std::move(nodes), LoopData(1, Loop::Yoyo));
    RunToEnd(tween, 0.5f);
    // Four updates for each of four segment runs. On the way back the second segment runs first,
    // 20 to 10, and then the first, 10 to 0, so both the order and the direction are reversed.
    EXPECT_EQ(target.written,
              (std::vector<float>{0, 5, 10, 10, 10, 15, 20, 20, 20, 15, 10, 10, 10, 5, 0, 0}));
}

TEST(TweenNode, DelayHoldsTheStartFromTheFirstUpdate) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "late");
    // Time left over when the delay ends is dropped. The third update oversteps the delay by 0.25
    // s, yet the fourth shows 2.5, a quarter of the way, and not 5.
    tween.Play(Node(0, 10, 1.0f, 0.5f), LoopData(0));
    EXPECT_TRUE(target.written.empty());  // Play writes nothing
    for (int i = 0; i < 4; ++i) tween.UpdateTween(0.25f);
    // 0.25 and 0.5 still wait (equal to the delay counts as waiting), 0.75 ends the delay
    // without moving, then the interpolation starts.
    EXPECT_EQ(target.written, (std::vector<float>{0, 0, 0, 2.5f}));
}

TEST(TweenNode, ZeroLengthNodeEndsOnItsSecondUpdate) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "instant");
    // Even without a delay or a duration, the first update is spent on leaving the delay and shows
    // 0. The second writes 10 and ends the run.
    tween.Play(Node(0, 10, 0.0f), LoopData(0));
    EXPECT_TRUE(tween.UpdateTween(0.016f));
    EXPECT_FALSE(tween.UpdateTween(0.016f));
    EXPECT_EQ(target.written, (std::vector<float>{0, 10}));

    // A step of no time takes no fraction of the zero length: it shows the start and waits.
    NumberTarget held;
    CTween<TweenNumberData> paused(&held, "held");
    paused.Play(Node(0, 10, 0.0f), LoopData(0));
    EXPECT_TRUE(paused.UpdateTween(0.016f));
    // Elapsed time divided by length would be 0 / 0 here, which is NaN in floating point and must
    // not reach the target.
    EXPECT_TRUE(paused.UpdateTween(0.0f));
    EXPECT_FALSE(paused.UpdateTween(0.016f));
    EXPECT_EQ(held.written, (std::vector<float>{0, 0, 10}));
}

TEST(TweenNode, AStepPastTheEndWritesTheEndWithoutAnInBetweenValue) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "jump");
    tween.Play(Node(0, 10, 1.0f), LoopData(0));
    // However long the step, the first update just leaves the delay. The second is far beyond 1 s
    // and is cut to the end value, not extrapolated to 50.
    EXPECT_TRUE(tween.UpdateTween(5.0f));
    EXPECT_FALSE(tween.UpdateTween(5.0f));
    EXPECT_EQ(target.written, (std::vector<float>{0, 10}));
}

// Back easings swing outside the range 0 to 1 by nature: OutBack overshoots the end and InBack
// first dips below the start. Lerp has to cut both off at the segment's own values.
TEST(TweenNode, BackCurvesNeverLeaveTheSegment) {
    TweenLerpData outBack = Node(0, 100, 1.0f, 0.0f, Easing::OutBack);
    TweenLerpData inBack = Node(0, 100, 1.0f, 0.0f, Easing::InBack);
    for (int i = 0; i <= 100; ++i) {
        const float p = static_cast<float>(i) / 100.0f;
        outBack.Lerp(p);
        inBack.Lerp(p);
        EXPECT_LE(outBack.Values[0], 100.0f) << p;
        EXPECT_GE(inBack.Values[0], 0.0f) << p;
        if (p <= 0.62f) {
            EXPECT_EQ(inBack.Values[0], 0.0f) << p;
        }
    }
    // Just after the dip the curve is above the start again, so the value must move. This catches
    // a cut that holds the start for too long.
    inBack.Lerp(0.64f);
    EXPECT_GT(inBack.Values[0], 0.0f);
}

TEST(TweenNode, SegmentWithMismatchedArraysHoldsTheMissingValues) {
    Host::LogCapture log;
    // The end has one value for three starts. Lanes 1 and 2 have no end of their own and use their
    // start, so they stay at 2 and 3 while lane 0 reaches 10. The error is logged when the segment
    // is built, not on each Lerp.
    TweenLerpData node(FloatArray{1, 2, 3}, FloatArray{10}, 1.0f, 0.0f);
    EXPECT_EQ(log.Count(Host::LogLevel::Error), 1u);
    node.Lerp(1.0f);
    EXPECT_EQ(node.Values, (FloatArray{10, 2, 3}));
}

TEST(TweenEvents, PlayingAgainEndsTheOldRunAndStartsWithAFreshDelay) {
    Events events;
    RecordingListener listener(events);
    NumberTarget target(&events);
    CTween<TweenNumberData> tween(&target, "re");
    tween.Listener = &listener;
    tween.Play(Node(0, 10, 1.0f), LoopData(0));
    tween.UpdateTween(0.5f);
    tween.UpdateTween(0.5f);  // 5
    // Play on a running tween first closes the old run, so the listener gets did:re before the
    // second will:re and the pairs stay balanced.
    tween.Play(Node(0, 10, 1.0f), LoopData(0));
    tween.UpdateTween(0.5f);  // the new run's delay: the node's start again
    EXPECT_EQ(events, (Events{"will:re", "set:0", "set:5", "did:re", "will:re", "set:0"}));
}

// A number tween on a text, with the listener and the callback writing into one list.
class NumberOnText : public ::testing::Test {
protected:
    NumberOnText() : m_object("counter"), m_listener(m_events) {
        m_text = &m_object.AddComponent<Host::Text>();
        // Designated initialisers must follow the order in which Params declares its members;
        // moving these lines about does not compile.
        m_tween = std::make_unique<CTweenNumber>(
            CTweenNumber::Params{.object = &m_object,
                                 .id = "count",
                                 .type = TargetType::Text,
                                 .data = NumberData(0, 10, Easing::Linear, TimeData(1.0f)),
                                 .listener = &m_listener});
        m_tween->SetCompleteCallback([this] { m_events.push_back("callback:" + m_text->text); });
    }

    // Members are destroyed in reverse order, so the tween goes first, while the object, text,
    // event list and listener it points to still exist. Keep m_tween last.
    Host::SceneObject m_object;
    Host::Text* m_text = nullptr;
    Events m_events;
    RecordingListener m_listener;
    std::unique_ptr<CTweenNumber> m_tween;
};

// Six updates of 0.25 s: five return true and show 0, 2.5, 5, 7.5 and 10, and the sixth ends the
// run. The callback records the text it sees, so "callback:10" proves that the final value was
// written before it ran.
TEST_F(NumberOnText, NaturalEndWritesTheTargetThenTellsTheListenerThenRunsTheCallbackOnce) {
    m_tween->Play();
    std::vector<std::string> shown;
    while (m_tween->UpdateTween(0.25f)) shown.push_back(m_text->text);
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "3", "5", "8", "10"}));  // halves away from zero
    EXPECT_EQ(m_text->text, "10");
    EXPECT_EQ(m_events, (Events{"will:count", "did:count", "callback:10"}));
    EXPECT_FALSE(m_tween->UpdateTween(0.25f));
    EXPECT_EQ(m_events.size(), 3u);  // one-shot
}

TEST_F(NumberOnText, CallbackWaitsForTheNextUpdateAfterStopOrFastForward) {
    for (const bool fastForward : {false, true}) {
        m_events.clear();
        // The callback is used up when it fires, so each round arms it again. In the first round
        // this replaces the one set by the fixture.
        m_tween->SetCompleteCallback([this] { m_events.push_back("callback"); });
        m_tween->Play();
        m_tween->UpdateTween(0.25f);
        if (fastForward) {
            m_tween->FastForward();
            EXPECT_EQ(m_text->text, "10");
        } else {
            m_tween->Stop();
        }
        // Stop and FastForward tell the listener at once but leave the callback pending. The next
        // update delivers it and returns false, since nothing is playing any more.
        EXPECT_EQ(m_events, (Events{"will:count", "did:count"}));
        EXPECT_FALSE(m_tween->UpdateTween(0.25f));
        EXPECT_EQ(m_events, (Events{"will:count", "did:count", "callback"}));
    }
}

TEST_F(NumberOnText, CallbackFiresOnTheFirstUpdateOfANeverPlayedTween) {
    // A pending callback does not depend on a run having taken place. Nothing was written to the
    // text, so the recorded part after the colon is empty.
    EXPECT_FALSE(m_tween->UpdateTween(0.1f));
    EXPECT_EQ(m_events, (Events{"callback:"}));
}

TEST_F(NumberOnText, CallbackThatArmsANewCallbackKeepsIt) {
    m_tween->SetCompleteCallback([this] {
        m_events.push_back("first");
        // The callback replaces itself while it is running. Clearing the stored callback after the
        // call, and not before it, would lose the new one.
        m_tween->SetCompleteCallback([this] { m_events.push_back("second"); });
    });
    m_tween->UpdateTween(0.1f);
    m_tween->UpdateTween(0.1f);
    EXPECT_EQ(m_events, (Events{"first", "second"}));
}

TEST_F(NumberOnText, PausedTweenHoldsItsValueAndResumesWhereItStopped) {
    m_tween->Play();
    m_tween->UpdateTween(0.25f);
    m_tween->UpdateTween(0.25f);  // 2.5 -> "3"
    m_tween->Core().Pause();
    // A paused tween still counts as running, so updates return true. These ten steps add up to
    // 2.5 s and would finish the 1 s run if any of that time were counted.
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(m_tween->UpdateTween(0.25f));
    EXPECT_EQ(m_text->text, "3");
    EXPECT_TRUE(m_tween->IsPlaying());
    m_tween->Core().Resume();
    m_tween->UpdateTween(0.25f);
    EXPECT_EQ(m_text->text, "5");
}

TEST_F(NumberOnText, NumberTweenIgnoresTheShownNumberAndLoopsFromItsOwnStart) {
    m_text->SetText("77");
    m_tween->SetLoop(1, Loop::Restart).Start();
    m_tween->UpdateTween(0.25f);
    EXPECT_EQ(m_text->text, "0");
    // Starts at 1 for the update made above; the final update returns false and is added in the
    // check. Each pass takes six updates: the start, four quarter steps and the one past the end.
    int updates = 1;
    while (m_tween->UpdateTween(0.25f)) ++updates;
    EXPECT_EQ(updates + 1, 12);  // two passes of six updates
}

TEST(TweenErrors, EmptySegmentListIsReportedAndLeavesTheTweenIdle) {
    Host::LogCapture log;
    Events events;
    RecordingListener listener(events);
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, "empty");
    tween.Listener = &listener;
    // No run begins, so the listener hears neither will nor did, and the error names the tween by
    // its id.
    tween.Play({}, LoopData(0));
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.UpdateTween(0.1f));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("'empty'"));
}

TEST(TweenErrors, TweenWithoutATargetIsReportedOnceAndNeverRuns) {
    Host::LogCapture log;
    // The cast gives the null pointer the type of a target, so it selects the same constructor as
    // a real target would.
    CTween<TweenNumberData> tween(static_cast<ITweenTarget<TweenNumberData>*>(nullptr), "orphan");
    tween.Play(Node(0, 1, 1.0f), LoopData(0));
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.UpdateTween(0.1f));
    tween.Stop();
    tween.FastForward();
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(TweenErrors, IdleOperationsAreHarmless) {
    NumberTarget target;
    Events events;
    RecordingListener listener(events);
    CTween<TweenNumberData> tween(&target, "idle");
    tween.Listener = &listener;
    tween.Stop();
    tween.FastForward();
    tween.Pause();
    tween.Resume();
    EXPECT_FALSE(tween.UpdateTween(0.1f));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(target.written.empty());
}

TEST(TweenCore, ConstructorWithSegmentsPlaysAtOnceWithoutIdOrListener) {
    NumberTarget target;
    CTween<TweenNumberData> tween(&target, Node(3, 4, 1.0f));
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_EQ(tween.Id, "");
    // Playing writes nothing before the first update, so the target still holds its own 0 and not
    // the segment's start, 3.
    EXPECT_EQ(tween.Values(), (FloatArray{0}));  // reads the target
    // SetValues reaches the target at once, even during a run and without an update.
    tween.SetValues(FloatArray{9});
    EXPECT_EQ(target.value, 9.0f);
}

TEST(TweenCore, FastForwardWritesTheLastSegmentsEndAndEndsTheRunOnce) {
    Events events;
    RecordingListener listener(events);
    NumberTarget target(&events);
    std::vector<TweenLerpData> nodes;
    nodes.push_back(Node(0, 1, 1.0f));
    nodes.push_back(Node(1, 2, 1.0f));
    nodes.push_back(Node(2, 3, 1.0f));
    CTween<TweenNumberData> tween(&target, "ff");
    tween.Listener = &listener;
    tween.Play(std::move(nodes), LoopData(0));
    tween.UpdateTween(0.5f);
    tween.FastForward();
    tween.FastForward();
    // The ends of the skipped segments, 1 and 2, are not written: one write goes straight to 3.
    // The second FastForward finds an idle tween and adds nothing.
    EXPECT_EQ(events, (Events{"will:ff", "set:0", "set:3", "did:ff"}));
    EXPECT_FALSE(tween.IsPlaying());
}

}  // namespace

namespace {

// A target of a game's own with more values than fit beside a segment (six).
class WideTarget : public ITweenTarget<TweenNumberData> {
public:
    TweenNumberData& GetTargetData(TweenNumberData& data) override {
        // Rebuilds the record from the target's own storage, so a read shows the current values
        // whatever the record held before.
        data.TargetData = FloatArray(values.data(), values.size());
        return data;
    }
    void SetTargetData(TweenNumberData& data) override {
        values.assign(data.TargetData.begin(), data.TargetData.end());
        written.push_back(values);
    }
    std::vector<float> values = std::vector<float>(6, 0.0f);
    std::vector<std::vector<float>> written;
};

}  // namespace

// Wide segments keep their arrays apart from the narrow ones' fast path; lane by lane they
// must show exactly what six one-value tweens over the same segments show, through delays,
// a yoyo turn and a second pass.
TEST(TweenNode, WideSegmentsPlayLaneByLaneLikeNarrowOnes) {
    constexpr int kLanes = 6;
    const auto segments = [](float from, float mid, float to) {
        return std::vector<TweenLerpData>{Node(from, mid, 0.5f, 0.1f, Easing::OutBounce),
                                          Node(mid, to, 0.3f, 0.0f, Easing::InOutCubic)};
    };
    WideTarget wide;
    CTween<TweenNumberData> wideTween(&wide, "wide");
    std::vector<TweenLerpData> wideNodes;
    for (const TweenLerpData& node : segments(0, 1, 2)) {
        FloatArray start, end;
        start.Resize(kLanes);
        end.Resize(kLanes);
        for (int k = 0; k < kLanes; ++k) {
            // Lane k is the base path times k + 1, so lane 2 runs 0, 3, 6. Small whole numbers
            // multiply exactly in floats, which allows exact comparison with the narrow tweens.
            start[k] = node.m_start[0] * static_cast<float>(k + 1);
            end[k] = node.m_end[0] * static_cast<float>(k + 1);
        }
        wideNodes.emplace_back(start, end, node.m_tweenData);
    }
    wideTween.Play(wideNodes, LoopData(2, Loop::Yoyo));

    // Created at full size and not resized later: the narrow tweens keep pointers to these
    // elements, and a reallocation would leave them dangling.
    std::vector<NumberTarget> lanes(kLanes);
    std::vector<std::unique_ptr<CTween<TweenNumberData>>> narrow;
    for (int k = 0; k < kLanes; ++k) {
        const float f = static_cast<float>(k + 1);
        narrow.push_back(std::make_unique<CTween<TweenNumberData>>(&lanes[k], "lane"));
        narrow.back()->Play(segments(0, f, 2 * f), LoopData(2, Loop::Yoyo));
    }
    int updates = 0;
    // The last round is the one in which the wide tween returns false; it is compared and counted
    // as well, so the ends must fall on the same update.
    for (bool running = true; running; ++updates) {
        running = wideTween.UpdateTween(0.07f);
        for (int k = 0; k < kLanes; ++k) {
            EXPECT_EQ(narrow[k]->UpdateTween(0.07f), running) << "update " << updates;
            ASSERT_EQ(wide.values[k], lanes[k].value) << "lane " << k << ", update " << updates;
        }
    }
    // Guards against a run that ends early with all lanes in agreement. A pass takes about 16
    // updates: 10 for the first segment with its delay and 6 for the second.
    EXPECT_GT(updates, 30);
    EXPECT_EQ(wide.values, (std::vector<float>{2, 4, 6, 8, 10, 12}));  // three passes end at the far end
}
