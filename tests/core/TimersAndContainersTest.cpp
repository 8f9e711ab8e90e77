/*
 * Checks the small building blocks of the core on their own: timers, value records that can be
 * saved, the step controller and the containers. Nothing here needs an engine or a scene; each
 * test builds its object, drives it through a short series of calls and compares the state after
 * each. Many checks depend on the calls before them, so lines within a test cannot be reordered
 * freely. Most of the attention goes to the limits: empty, full, zero length, and values out of
 * range.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CDoubleQueue.h"
#include "core/CSequence.h"
#include "core/CapacityData.h"
#include "core/ComponentsSystem.h"
#include "core/GridData.h"
#include "core/ImageData.h"
#include "core/RangeData.h"
#include "core/SpriteData.h"
#include "core/StepController.h"
#include "core/Timer.h"
#include "platform/FieldJson.h"
#include "platform/Random.h"
#include "platform/Widgets.h"

namespace {

using Velmora::Chrono::Timer;
using Velmora::Chrono::TimerData;

TEST(TimerTest, RunsWhileAtOrBelowMaxAndKeepsCounting) {
    // The two lists run in parallel: running[i] is the expected result of the update with
    // steps[i], so they need the same length.
    struct Case {
        float max, multiplier;
        std::vector<float> steps;
        std::vector<bool> running;
        float endCur;
    };
    const Case cases[] = {
        {2, 1, {1, 1, 0.5f}, {true, true, false}, 2.5f},  // equal to Max still counts as running
        {1, 2, {0.5f}, {true}, 1.0f},
        {1, 0.5f, {1, 1, 1}, {true, true, false}, 1.5f},
    };
    // Each update adds the step times the multiplier. With max 1 and multiplier 0.5, steps of 1
    // give 0.5, 1.0 and 1.5, and only the last is past the end.
    for (const Case& c : cases) {
        Timer t(TimerData(c.max, c.multiplier));
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(t.UpdateTimer(c.steps[i]), c.running[i]) << c.max << "/" << i;
        EXPECT_FLOAT_EQ(t.GetCurrentTime(), c.endCur);
        // The time left is not held at zero: the first case ends at 2 - 2.5 = -0.5.
        EXPECT_FLOAT_EQ(t.GetDeltaTime(), c.max - c.endCur);
    }
}

TEST(TimerTest, AddTimeGivesTimeBackWithinZeroAndMax) {
    Timer t(4.0f);
    t.UpdateTimer(3);
    // Time given back lowers the elapsed time, here from 3 to 2.
    t.AddTime(1);
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 2);
    t.AddTime(10);  // more than elapsed
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 0);
    t.AddTime(-10);  // pushed up, but not past Max
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 4);
    t.Reset();
    EXPECT_FLOAT_EQ(t.GetCurrentTime(), 0);
}

TEST(TimerTest, PercentageOfAZeroLengthTimerIsZeroThenOne) {
    Timer t(2);
    t.UpdateTimer(3);
    EXPECT_FLOAT_EQ(t.GetPercentage(), 1.5f);  // not clamped

    Timer zero(0);
    // Elapsed time and length are both zero here, so a plain division would have no meaningful
    // result.
    EXPECT_EQ(zero.GetPercentage(), 0.0f);
    EXPECT_FALSE(zero.UpdateTimer(0.016f));
    EXPECT_EQ(zero.GetPercentage(), 1.0f);
}

TEST(TimerTest, CopiesItsDataOnConstruction) {
    TimerData d(3.0f);
    Timer t(d);
    d.Max = 100;
    t.UpdateTimer(3.5f);
    EXPECT_FLOAT_EQ(t.Data().Max, 3.0f);
    EXPECT_FLOAT_EQ(TimerData(d).Max, 100.0f);
}

TEST(RangeDataTest, ClampsOnceIntoZeroToAThousand) {
    struct Case {
        float min, max, clampedMin, clampedMax;
    };
    // When the ends are the wrong way round, the upper one is raised to the lower: 5 to 3 becomes
    // 5 to 5. With 2000 to 3000 both ends land on the limit of 1000.
    const Case cases[] = {{5, 3, 5, 5}, {-2, 2000, 0, 1000}, {2000, 3000, 1000, 1000}, {1, 2, 1, 2}};
    for (const Case& c : cases) {
        Velmora::RangeData r(c.min, c.max);
        r.Clamp();
        EXPECT_FLOAT_EQ(r.m_min, c.clampedMin);
        EXPECT_FLOAT_EQ(r.m_max, c.clampedMax);
        EXPECT_TRUE(r.m_hasClamped);
        r.m_min = -5;  // the clamp is applied once per value
        r.Clamp();
        EXPECT_FLOAT_EQ(r.m_min, -5);
    }
    // The crossed range counts as 5 to 5 here as well, although the test does not call Clamp
    // first.
    EXPECT_FLOAT_EQ(Velmora::RangeData(5, 3).GetRand(), 5);
}

TEST(RangeDataTest, GetRandStaysInsideTheRange) {
    // A fixed seed makes the 200 draws the same on every run.
    Host::ScopedSeed seed(7);
    Velmora::RangeData r(2, 4);
    for (int i = 0; i < 200; ++i) {
        const float v = r.GetRand();
        EXPECT_GE(v, 2.0f);
        EXPECT_LT(v, 4.0f);
    }
    // A single value makes a range with equal ends, so it is also the only result.
    EXPECT_FLOAT_EQ(Velmora::RangeData(3.0f).GetRand(), 3.0f);
}

TEST(RecordsTest, GridIndexerReadsRowAtZeroAndColumnEverywhereElse) {
    Velmora::GridData g(2, 5);
    EXPECT_EQ(g[0], 2);
    EXPECT_EQ(g[1], 5);
    EXPECT_EQ(g[7], 5);
    // Index 7 writes the column just as index 1 would, which leaves row 1 and column 9.
    g[7] = 9;
    g[0] = 1;
    EXPECT_TRUE(g.IsEqual(Velmora::GridData(1, 9)));
    EXPECT_FALSE(g.IsEqual(Velmora::GridData(9, 1)));
}

TEST(RecordsTest, SavedRecordsRoundTripThroughTheirFields) {
    Velmora::ImageData img("door", {1.5f, -2}, {100, 50}, 90);
    Velmora::ImageData copy("other", img);
    EXPECT_EQ(copy.m_spriteName, "other");
    EXPECT_EQ(copy.m_size, img.m_size);
    Velmora::ImageData read;
    ASSERT_TRUE(Host::FieldJson::FromText(Host::FieldJson::ToText(img), read));
    EXPECT_EQ(read, img);

    Velmora::GridData g(3, 4), gRead;
    ASSERT_TRUE(Host::FieldJson::FromText(Host::FieldJson::ToText(g), gRead));
    EXPECT_EQ(gRead, g);

    // The sprite has to be registered before it can be found, both when the record is made and
    // when the saved text is read back.
    Host::Sprites::Add({"test-key", "sprites/a.png", {0, 0, 8, 8}});
    Velmora::SpriteData s("key", Host::Sprites::Find("test-key")), sRead;
    const std::string text = Host::FieldJson::ToText(s);
    ASSERT_TRUE(Host::FieldJson::FromText(text, sRead));
    EXPECT_EQ(sRead.m_id, "key");
    EXPECT_EQ(sRead.m_sprite, Host::Sprites::Find("test-key"));
}

TEST(RecordsTest, CapacityCountsBetweenZeroAndMax) {
    Velmora::CapacityData c(2);
    EXPECT_FALSE(c.IsAny());
    EXPECT_FALSE(c.Remove());
    EXPECT_EQ(c.Cur, 0);
    // Two adds fill it and the third is refused without raising Cur. Likewise, the Remove on the
    // empty one above did not take Cur below zero.
    EXPECT_TRUE(c.Add());
    EXPECT_TRUE(c.Add());
    EXPECT_FALSE(c.Add());
    EXPECT_TRUE(c.IsFull());
    EXPECT_EQ(c.Cur, 2);
    EXPECT_TRUE(c.Remove());
    EXPECT_TRUE(c.IsAny());
    Velmora::CapacityData copy(c);
    EXPECT_EQ(copy.Cur, 1);
    EXPECT_EQ(copy.Max, 2);
}

// A step whose answers the test sets through its flags, so it can be held back, kept running or
// finished between two updates.
class Step : public Velmora::ISteppable {
public:
    explicit Step(bool hasStep = true) : m_hasStep(hasStep) {}
    bool HasStep() override { return m_hasStep; }
    void StartStep() override { ++m_starts; }
    bool CanStartStep() override { return m_canStart; }
    bool ShouldNextStep() override { return m_done; }
    bool m_hasStep, m_canStart = true, m_done = false;
    int m_starts = 0;
};

// Keeps addresses rather than copies, so the comparison is about which step object was reported.
class StepLog : public Velmora::IStepListener {
public:
    void OnStartStep(Velmora::ISteppable& s) override { events.push_back({"start", &s}); }
    void OnStopStep(Velmora::ISteppable& s) override { events.push_back({"stop", &s}); }
    std::vector<std::pair<std::string, Velmora::ISteppable*>> events;
};

TEST(StepControllerTest, RunsQueuedStepsOneAfterAnother) {
    StepLog log;
    Step a, b, none(false);
    Velmora::ISteppable* steps[] = {&a, &none, &b, &a};
    Velmora::StepController sc(&log, steps);
    EXPECT_EQ(sc.Count(), 2u);  // no step and duplicates are refused
    EXPECT_FALSE(sc.AddStep(&none));
    EXPECT_FALSE(sc.AddStep(&b));

    a.m_canStart = false;
    // Each update makes at most one change. Although a is already done when it starts, it is
    // stopped only by the next call, and b starts in the one after that.
    EXPECT_TRUE(sc.UpdateStepController());  // waits for a to be able to start
    EXPECT_EQ(a.m_starts, 0);
    a.m_canStart = true;
    a.m_done = true;
    EXPECT_TRUE(sc.UpdateStepController());  // starts a
    EXPECT_TRUE(sc.UpdateStepController());  // a finished: stopped and dropped
    EXPECT_TRUE(sc.UpdateStepController());  // b starts
    EXPECT_TRUE(sc.UpdateStepController());  // b still running
    b.m_done = true;
    EXPECT_TRUE(sc.UpdateStepController());
    // The update that stops the last step still returns true; only the next one finds nothing left
    // to do.
    EXPECT_FALSE(sc.UpdateStepController());
    using E = std::pair<std::string, Velmora::ISteppable*>;
    EXPECT_EQ(log.events, (std::vector<E>{{"start", &a}, {"stop", &a}, {"start", &b}, {"stop", &b}}));
    EXPECT_EQ(a.m_starts, 1);
    EXPECT_EQ(b.m_starts, 1);
}

TEST(ContainersTest, DoubleQueueCyclesItemsBetweenItsSides) {
    Velmora::CDoubleQueue<int> q{1, 2};
    q.Enqueue(3);
    EXPECT_EQ(q.DequeueSecond(), std::nullopt);
    // What leaves one side joins the end of the other. After 1 and 2 have left, the first side
    // holds 3 and the second 1, 2, and Count covers both.
    EXPECT_EQ(q.DequeueFirst(), 1);
    EXPECT_EQ(q.DequeueFirst(), 2);
    EXPECT_EQ(q.Count(), 3);
    // Now the first side is 3, 1 and the second 2, which explains the next two results.
    EXPECT_EQ(q.DequeueSecond(), 1);  // back to the end of the first side
    EXPECT_EQ(q.DequeueFirst(), 3);
    EXPECT_EQ(q.DequeueFirst(), 1);
    EXPECT_EQ(q.DequeueFirst(), std::nullopt);
    EXPECT_EQ(q.Count(), 3);
}

TEST(ContainersTest, SequenceStartsOverOnAMismatchWithoutRetryingIt) {
    Velmora::CSequence<int> s{1, 2, 1};
    // Despite the name, a match also takes the element off, leaving 2, 1 still expected.
    EXPECT_TRUE(s.IsMatchPeek(1));
    EXPECT_FALSE(s.IsMatchPeek(1));  // expected 2: reset, and this 1 does not count as the new first
    EXPECT_EQ(s.Count(), 3);
    EXPECT_TRUE(s.IsMatchPeek(1));
    EXPECT_TRUE(s.IsMatchPeek(2));
    // Before this call only the final 1 was still expected; now it is 1, 3.
    s.AddSequence(3);  // extends both the full sequence and what is still expected
    EXPECT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.IsMatchPeek(1));
    EXPECT_EQ(s.DequeueSequence(), 3);
    EXPECT_EQ(s.Count(), 0);
    EXPECT_FALSE(s.IsMatchPeek(1));  // nothing expected: no reset either
    EXPECT_EQ(s.Count(), 0);
    // With nothing left, the default value of the element type comes back: 0 for int, and an empty
    // string below.
    EXPECT_EQ(s.DequeueSequence(), 0);
    // Brings back the full sequence, with the 3 added on the way.
    EXPECT_EQ(s.ResetSequences(), (std::vector<int>{1, 2, 1, 3}));
    EXPECT_EQ(s.Count(), 4);
    s.ClearAll();
    EXPECT_TRUE(s.GetInitialSequences().empty());
    EXPECT_EQ(s.Count(), 0);

    Velmora::CSequence<std::string> words;
    EXPECT_EQ(words.DequeueSequence(), "");
}

// The virtual destructor makes the type polymorphic, which telling a Derived from a Base at run
// time requires.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

TEST(ContainersTest, ComponentsSystemHonoursItsDuplicateRule) {
    Base b;
    Derived d;
    Velmora::ComponentsSystem<Base> unique(false), dup(true);
    EXPECT_TRUE(unique.AddComponent(&b));
    EXPECT_FALSE(unique.AddComponent(&b));
    // Null is accepted as an entry and keeps its place: the list becomes null, d, b, d.
    EXPECT_TRUE(dup.AddComponent(nullptr));
    EXPECT_TRUE(dup.AddComponent(&d));
    EXPECT_TRUE(dup.AddComponent(&b));
    EXPECT_TRUE(dup.AddComponent(&d));
    EXPECT_EQ(dup.GetComponent(), &d);  // the first non-null entry
    EXPECT_EQ(dup.GetComponents<Derived>(), (std::vector<Derived*>{&d, &d}));
    // Only the first d goes; the null and the later d stay where they were.
    EXPECT_TRUE(dup.RemoveComponent(&d));
    EXPECT_EQ(dup.GetComponents(), (std::vector<Base*>{nullptr, &b, &d}));
    EXPECT_FALSE(unique.RemoveComponent(&d));
    EXPECT_EQ(Velmora::ComponentsSystem<Base>().GetComponent(), nullptr);
}

}  // namespace
