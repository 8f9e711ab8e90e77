/*
 * Checks when coroutine routines started on a component run, wait and end. Each test creates an
 * object with an Owner, starts a routine on it and advances the world with Frames. The routines
 * report through pointers to the test's local variables, which therefore have to outlive them.
 */
#include <gtest/gtest.h>

#include "platform/Routine.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

struct Owner : Host::Component {};

// There is a wait after the last number too, so 99 arrives one wait later than 2.
Host::Routine Count(std::vector<int>* out, float wait) {
    for (int i = 0; i < 3; ++i) {
        out->push_back(i);
        co_await Host::Wait(wait);
    }
    out->push_back(99);
}

class RoutineTest : public TestSupport::WorldTest {};

TEST_F(RoutineTest, WaitZeroResumesEachFrameAndTheFirstStepRunsAtOnce) {
    std::vector<int> seen;
    auto* owner = &m_world->CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(Count(&seen, 0.0f));
    EXPECT_EQ(seen, (std::vector<int>{0}));
    Frames(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    // Two frames are enough for 2 and 99; the third shows that a finished routine adds nothing.
    Frames(3);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 99}));
    EXPECT_EQ(m_world->RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsFrameTime) {
    std::vector<int> seen;
    auto* owner = &m_world->CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(Count(&seen, 1.0f));
    // Quarter seconds add up without rounding, so the fourth frame reaches exactly 1.0.
    Frames(3, 0.25f);  // 0.75 s
    EXPECT_EQ(seen.size(), 1u);
    Frames(1, 0.25f);  // 1.0 s
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RoutineTest, RoutineEndsWithItsOwner) {
    std::vector<int> seen;
    Host::SceneObject* o = m_world->CreateObject("o");
    auto* owner = &o->AddComponent<Owner>();
    owner->StartRoutine(Count(&seen, 0.0f));
    o->SetActive(false);
    Frames(5);
    EXPECT_EQ(seen, (std::vector<int>{0}));
    EXPECT_EQ(m_world->RoutineCount(), 0u);

    o->SetActive(true);
    owner->StartRoutine(Count(&seen, 0.0f));
    o->Destroy();
    Frames(3);
    // The second 0 comes from the new routine's first step, which ran inside StartRoutine before
    // Destroy.
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
}

Host::Routine StopSelf(Owner* self, int* steps) {
    ++*steps;
    self->Object().Destroy();  // cancels this very routine while it runs
    co_await Host::Wait(0);
    // Must not be reached: the test expects the count to stay at 1.
    ++*steps;
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerStopsSafely) {
    int steps = 0;
    auto* owner = &m_world->CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(StopSelf(owner, &steps));
    Frames(3);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(m_world->RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilResumesWhenConditionHolds) {
    bool ready = false;
    int after = 0;
    // The pointers are parameters, which are copied into the coroutine's own state. Captures would
    // stay in the lambda object and be lost with it.
    auto body = [](bool* r, int* a) -> Host::Routine {
        co_await Host::WaitUntil([r] { return *r; });
        ++*a;
    };
    auto* owner = &m_world->CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(body(&ready, &after));
    Frames(3);
    EXPECT_EQ(after, 0);
    ready = true;
    Frames(1);
    EXPECT_EQ(after, 1);
}

}  // namespace
