/*
 * Exercises CTweenChainer, which takes bare ITween pointers and hands update time to the ones it
 * is playing, either together (Simultaneous) or one after another (StepByStep). The tests own
 * their tweens and lend them through AddTween, which registers them for a later PlayAll or
 * PlayTween, or through AddAndPlay, which starts them at once. A listener writes "will:" and
 * "did:" entries into one shared list, so the order of starts and ends can be compared exactly.
 * The while loops rely on Update returning false once nothing is left to run. A tween's first
 * update only leaves its delay, so a run takes more updates than its duration divided by the step.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "tween/CTweenChainer.h"
#include "tween/CTypedTween.h"
#include "tween/TweenComponent.h"
#include "tween/TweenerFactory.h"

using namespace Velmora;
using namespace Velmora::Tween;
using TweenTest::Events;
using TweenTest::RecordingListener;

namespace {

class Chainer : public TestSupport::WorldTest {
protected:
    Chainer() : m_listener(m_events) {
        m_object = m_world->CreateObject("box");
        m_image = &m_object->AddComponent<Host::Image>();
    }
    // Builds a move with a single linear step. The caller owns the result and must keep it alive
    // while a chainer may still use it, because the tests pass on only the bare pointer.
    std::unique_ptr<CTweenMove> Move(const std::string& id, Host::Vector2 to, float duration = 1.0f) {
        return std::make_unique<CTweenMove>(
            CTweenMove::Params{.object = m_object,
                               .id = id,
                               .data = {MoveData(to, duration, TweenType::To, Easing::Linear, 0)}});
    }
    // Works on the same object as Move but changes the image's alpha instead of the position, so
    // the two can run side by side without overwriting each other.
    std::unique_ptr<CTweenFade> Fade(const std::string& id, float to, float duration = 1.0f) {
        return std::make_unique<CTweenFade>(CTweenFade::Params{
            .object = m_object, .id = id, .data = {FadeData(to, duration, Easing::Linear, 0)}});
    }

    Host::SceneObject* m_object = nullptr;
    Host::Image* m_image = nullptr;
    // Must stay declared before m_listener: members are built in declaration order, and the
    // listener takes this list in its constructor.
    Events m_events;
    RecordingListener m_listener;
};

TEST_F(Chainer, NewChainerIsIdle) {
    for (TweenerType type : {TweenerType::Simultaneous, TweenerType::StepByStep}) {
        CTweenChainer chainer(type);
        EXPECT_FALSE(chainer.Update(0.1f));
        EXPECT_FALSE(chainer.IsPlaying());
    }
}

TEST_F(Chainer, PlayTweenWithAnEmptyIdDoesNothingEvenWhenAskedToStopFirst) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    // The tween's own id is empty too, so a plain id comparison would match it; PlayTween has to
    // turn the empty id away before it compares or stops anything.
    auto move = Move("", {10, 0});
    chainer.AddTween(move.get(), &m_listener);
    chainer.AddAndPlay(move.get());
    chainer.PlayTween("", true);
    EXPECT_TRUE(move->IsPlaying());
    // The one entry comes from AddAndPlay. A stop would have added "did:" and a replay a second
    // "will:".
    EXPECT_EQ(m_events, (Events{"will:"}));
}

TEST_F(Chainer, PlayTweenStopsEverythingThenPlaysEveryMatchInRegistrationOrder) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto first = Move("show", {10, 0});
    auto other = Fade("hide", 0.0f);
    auto second = Fade("show", 0.5f);
    chainer.AddTween(first.get(), &m_listener)
        .AddTween(other.get(), &m_listener)
        .AddTween(second.get(), &m_listener);
    // Gives the later call something to stop; the clear that follows drops the "will:hide" entry
    // so that only the second PlayTween is recorded.
    chainer.PlayTween("hide", false);
    m_events.clear();
    chainer.PlayTween("show", true);
    // The running "hide" reports its end before either "show" tween reports its start, so stopping
    // comes first.
    EXPECT_EQ(m_events, (Events{"did:hide", "will:show", "will:show"}));
    EXPECT_FALSE(other->IsPlaying());
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
}

// Both tweens start (and read their start values) at PlayAll; only the head gets time.
TEST_F(Chainer, StepByStepRunsOneAfterAnotherAndReportsOneUpdateLate) {
    m_image->color.a = 1.0f;
    CTweenChainer chainer(TweenerType::StepByStep);
    auto move = Move("move", {100, 0});
    auto fade = Fade("fade", 0.0f);
    chainer.AddTween(move.get(), &m_listener).AddTween(fade.get(), &m_listener);
    chainer.PlayAll();
    EXPECT_EQ(m_events, (Events{"will:move", "will:fade"}));
    m_image->color.a = 0.6f;  // too late: the fade already read 1

    std::vector<float> alphas;
    int updates = 0;
    int moveEnded = -1;
    while (chainer.Update(0.25f)) {
        ++updates;
        // updates is raised before this check, so moveEnded counts from 1 while alphas is indexed
        // from 0: with moveEnded at 6, alphas[5] holds the value after the move's last update.
        if (moveEnded < 0 && !move->IsPlaying()) moveEnded = updates;
        alphas.push_back(m_image->color.a);
    }
    EXPECT_EQ(moveEnded, 6);  // delay, 0.25, 0.5, 0.75, 1.0, past the end
    EXPECT_EQ(alphas[moveEnded - 1], 0.6f);
    EXPECT_EQ(alphas[moveEnded], 1.0f);       // the fade's first update leaves its delay at its start
    EXPECT_EQ(alphas[moveEnded + 1], 0.75f);  // and moves on the one after
    // Six updates for the move and six for the fade; the thirteenth call finds nothing to run and
    // ends the loop.
    EXPECT_EQ(updates, 12);                   // the fade's last update still returned true
    EXPECT_EQ(m_image->color.a, 0.0f);
    EXPECT_EQ(m_object->Rect().anchoredPosition, Host::Vector2(100, 0));
}

TEST_F(Chainer, SimultaneousReportsDoneInTheFrameTheLastTweenEnds) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto move = Move("a", {10, 0});
    auto fade = Fade("b", 0.0f);
    chainer.AddTween(move.get(), nullptr).AddTween(fade.get(), nullptr);
    chainer.PlayAll();
    // Starts at 1 to count the call that returns false: five calls return true and the sixth ends
    // both tweens. Unlike the step by step run, no extra call is needed to learn that the work is
    // over.
    int updates = 1;
    while (chainer.Update(0.25f)) ++updates;
    EXPECT_EQ(updates, 6);
    EXPECT_FALSE(chainer.IsPlaying());
}

TEST_F(Chainer, AddAndPlayOfARunningTweenRestartsItWithoutAddingItTwice) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto move = Move("m", {10, 0});
    // AddAndPlay takes no listener, so the tween is given one directly beforehand.
    move->Setup(&m_listener);
    chainer.AddAndPlay(move.get());
    chainer.Update(0.25f);
    chainer.Update(0.25f);
    chainer.AddAndPlay(move.get());
    // The second AddAndPlay stops the running tween before starting it again, hence a "did:"
    // between the two "will:" entries.
    EXPECT_EQ(m_events, (Events{"will:m", "did:m", "will:m"}));
    // AddAndPlay only plays. A tween that never went through AddTween stays out of the registered
    // list, so PlayAll would not find it.
    EXPECT_EQ(chainer.RegisteredCount(), 0u);
    // Running once per update: the restarted run still takes its six updates.
    int updates = 1;
    while (chainer.Update(0.25f)) ++updates;
    EXPECT_EQ(updates, 6);
}

TEST_F(Chainer, ClearLeavesTweensWhereTheyAreAndStillPlaying) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto fade = Fade("f", 0.0f);
    chainer.AddTween(fade.get(), &m_listener);
    chainer.PlayAll();
    chainer.Update(0.5f);
    // The first update leaves the delay and the second takes the fade halfway, from 1 to 0.5.
    chainer.Update(0.5f);
    chainer.Clear();
    EXPECT_FALSE(chainer.IsPlaying());
    // Clear only lets go of the tween. It is not told to stop, so it still counts itself as
    // playing and sends no "did:", but it no longer gets any time.
    EXPECT_TRUE(fade->IsPlaying());
    EXPECT_EQ(m_image->color.a, 0.5f);
    EXPECT_FALSE(chainer.Update(0.5f));
    EXPECT_EQ(m_image->color.a, 0.5f);
    EXPECT_EQ(m_events, (Events{"will:f"}));
}

TEST_F(Chainer, StopAndFastForwardEmptyTheContainerAndSkipCompletionCallbacks) {
    for (const bool fastForward : {false, true}) {
        CTweenChainer chainer(TweenerType::StepByStep);
        // Both passes share the fixture's object, so the values left by the first pass are put
        // back before the tweens read their start values.
        m_object->Rect().anchoredPosition = {0, 0};
        m_image->color.a = 1.0f;
        auto move = Move("m", {10, 0});
        auto fade = Fade("f", 0.0f);
        int callbacks = 0;
        move->SetCompleteCallback([&] { ++callbacks; });
        chainer.AddTween(move.get(), &m_listener).AddTween(fade.get(), &m_listener);
        chainer.PlayAll();
        chainer.Update(0.5f);
        chainer.Update(0.5f);
        m_events.clear();
        if (fastForward) {
            chainer.FastForward();
            // The fade had not yet received any time, being second in line, but FastForward still
            // takes it to its end value.
            EXPECT_EQ(m_object->Rect().anchoredPosition, Host::Vector2(10, 0));
            EXPECT_EQ(m_image->color.a, 0.0f);
        } else {
            chainer.Stop();
            // One update for the delay and one of 0.5 s leave the move halfway to 10; Stop keeps
            // it there.
            EXPECT_EQ(m_object->Rect().anchoredPosition, Host::Vector2(5, 0));
        }
        // Both tweens report an end because PlayAll had started both, including the one still
        // waiting its turn.
        EXPECT_EQ(m_events, (Events{"did:m", "did:f"}));
        EXPECT_FALSE(chainer.IsPlaying());
        EXPECT_FALSE(chainer.Update(0.5f));
        EXPECT_EQ(callbacks, 0);
        // Only the playing container was emptied; the registrations remain, so the tweens could be
        // played again.
        EXPECT_EQ(chainer.RegisteredCount(), 2u);
    }
}

TEST_F(Chainer, CompletionCallbackFiresWhenTheChainerRunsATweenToItsEnd) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto move = Move("m", {10, 0});
    int callbacks = 0;
    move->SetCompleteCallback([&] { ++callbacks; });
    chainer.AddAndPlay(move.get());
    while (chainer.Update(0.5f)) {
    }
    // The counterpart of Stop and FastForward: when updates carry the tween to its end, the
    // callback runs exactly once.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(Chainer, PlayAllAfterStopStartsAgainFromTheCurrentValues) {
    CTweenChainer chainer(TweenerType::Simultaneous);
    auto move = std::make_unique<CTweenMove>(CTweenMove::Params{
        .object = m_object, .id = "m", .data = {MoveData({10, 0}, 1.0f, TweenType::By, Easing::Linear, 0)}});
    chainer.AddTween(move.get(), nullptr);
    chainer.PlayAll();
    chainer.Update(0.5f);
    chainer.Update(0.5f);
    chainer.Stop();
    EXPECT_EQ(m_object->Rect().anchoredPosition.x, 5.0f);
    chainer.PlayAll();
    while (chainer.Update(0.5f)) {
    }
    // A By move adds to the position it finds when it starts. It was stopped at 5, so the second
    // run goes from 5 to 15 and not back to 10.
    EXPECT_EQ(m_object->Rect().anchoredPosition.x, 15.0f);
}

TEST_F(Chainer, RegistersTweenComponentsOfObjectsAndTheirDescendantsOnce) {
    Host::SceneObject* child = m_object->CreateChild("child");
    child->AddComponent<Host::Image>();
    // An inactive child must still be found when descendants are searched.
    child->SetActive(false);
    auto& own = m_object->AddComponent<TweenFade>();
    auto& below = child->AddComponent<TweenMove>();
    own.m_tweenData.m_id = "own";
    below.m_tweenData.m_id = "below";
    CTweenChainer flat(TweenerType::Simultaneous);
    flat.AddTween(m_object, &m_listener, false);
    EXPECT_EQ(flat.RegisteredCount(), 1u);
    CTweenChainer deep(TweenerType::Simultaneous);
    // The second call meets the same two components again, and the count stays at 2.
    deep.AddTween(m_object, &m_listener, true).AddTween(m_object, &m_listener, true);
    EXPECT_EQ(deep.RegisteredCount(), 2u);
    CTweenChainer list(TweenerType::Simultaneous);
    // The child is named directly and is also a descendant of the second entry; the count must not
    // grow because of that.
    list.AddTween(std::vector<Host::SceneObject*>{child, m_object}, nullptr);
    EXPECT_EQ(list.RegisteredCount(), 2u);
    EXPECT_NE(own.Inner(), nullptr);  // set up by registration
    EXPECT_NE(below.Inner(), nullptr);
}

TEST_F(Chainer, TweenOfADestroyedObjectIsSkippedNotTouched) {
    Host::SceneObject* doomed = m_world->CreateObject("doomed");
    doomed->AddComponent<Host::Image>();
    auto& fade = doomed->AddComponent<TweenFade>();
    fade.m_fadeData = {FadeData(0, 1, Easing::Linear, 0)};
    CTweenChainer chainer(TweenerType::Simultaneous);
    chainer.AddTween(doomed, nullptr, false);
    chainer.PlayAll();
    doomed->Destroy();
    Frames(1);  // frees it
    // The chainer still has the component registered and playing although its object is gone, so
    // it has to notice this before using it.
    EXPECT_FALSE(chainer.Update(0.1f));
    chainer.PlayAll();
    chainer.PlayTween("", false);
    EXPECT_FALSE(chainer.IsPlaying());
}

TEST_F(Chainer, ListenerThatStopsTheChainerMidUpdateIsSafe) {
    struct Stopper : ITweenListener {
        CTweenChainer* chainer = nullptr;
        void WillPlayTween(const std::string&) override {}
        // Runs inside CTweenChainer::Update, so Stop empties the playing container while Update is
        // still working through it.
        void DidPlayTween(const std::string&) override { chainer->Stop(); }
    } stopper;
    CTweenChainer chainer(TweenerType::Simultaneous);
    stopper.chainer = &chainer;
    // Ends on the third update (delay, 0.25, past the end), when the 5 s fade beside it has barely
    // begun.
    auto shortOne = Move("short", {1, 0}, 0.25f);
    auto longOne = Fade("long", 0.0f, 5.0f);
    chainer.AddTween(shortOne.get(), &stopper).AddTween(longOne.get(), nullptr);
    chainer.PlayAll();
    while (chainer.Update(0.25f)) {
    }
    EXPECT_FALSE(longOne->IsPlaying());
}

TEST_F(Chainer, UnknownTweenerTypeIsReportedAndPlaysSimultaneously) {
    m_log.Clear();
    CTweenChainer chainer(static_cast<TweenerType>(9));
    // The error comes from the constructor, since nothing else has run after the log was cleared.
    EXPECT_EQ(m_log.Errors().size(), 1u);
    auto a = Move("a", {1, 0});
    auto b = Fade("b", 0.0f);
    chainer.AddAndPlay(std::vector<ITween*>{a.get(), b.get()});
    chainer.Update(0.25f);
    chainer.Update(0.25f);
    // After two updates the move is still running, so a lower alpha means the fade received time
    // alongside it. In step by step mode it would still be waiting.
    EXPECT_LT(m_image->color.a, 1.0f);
}

}  // namespace
