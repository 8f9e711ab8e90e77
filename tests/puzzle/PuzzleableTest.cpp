/*
 * Follows a single puzzleable through its states: its conditions let it start solving, its
 * observers are polled until they have finished, and then its record is marked solved. The tests
 * drive it through its entity with Init and Updates and read the order of calls from the journal,
 * often clearing it after Init to leave the setup lines out. Others restore it from a record that
 * is already solved, and the last one steps a puzzleable that was never given an entity.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleFixture.h"

namespace {

using namespace PuzzleFakes;
using ::testing::ElementsAre;

class PuzzleableTest : public PuzzleTest {};

TEST_F(PuzzleableTest, WithoutConditionsSolvesOverTwoUpdatesAndWritesTheSavedRecord) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "knob");
    Add<ProbeObserver>(p, "a");
    Init();
    Listen();
    Journal().clear();

    // With no conditions there is nothing to wait for. This update only starts the solving; the
    // observer is first polled in the next one.
    Updates(1);
    EXPECT_TRUE(p.IsBusy());
    EXPECT_FALSE(p.HasSolved());
    EXPECT_THAT(Journal(), ElementsAre("a.StartSolved"));

    Updates(1);
    EXPECT_FALSE(p.IsBusy());
    // m_data belongs to the fixture, and the flag turns true there without anything being copied
    // back after Init.
    EXPECT_TRUE(m_data.m_puzzleables[0].m_hasSolved) << "the saved record itself is what gets solved";
    EXPECT_THAT(Journal(), ElementsAre("a.StartSolved", "a.Solving", "a.DoneSolving", "ev SolvedEntity:room",
                                       "ev SolvedPuzzleable:room/knob"));

    Updates(3);
    EXPECT_EQ(Journal().size(), 5u) << "a solved puzzleable never starts solving again";
}

TEST_F(PuzzleableTest, ObserverThatNeverFinishesKeepsTheWholeEntityBusy) {
    MakeEntity("room");
    Puzzleable& stuck = AddPuzzleable(m_root, "stuck");
    Add<ProbeObserver>(stuck).m_finished = false;
    Puzzleable& other = AddPuzzleable(m_root, "other");
    // Its condition stays false, so "other" never starts solving and its refusal below can only
    // come from the busy entity.
    Add<ProbeCondition>(other);
    Init();

    EXPECT_TRUE(other.CanPlay());
    Updates(30);
    EXPECT_TRUE(stuck.IsBusy());
    EXPECT_FALSE(stuck.HasSolved());
    EXPECT_TRUE(m_entity->IsBusy());
    EXPECT_FALSE(other.CanPlay()) << "no puzzleable of a busy entity can be played";
    EXPECT_FALSE(stuck.CanPlay());
}

TEST_F(PuzzleableTest, PollingStopsAtTheFirstObserverStillRunning) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p");
    Add<ProbeObserver>(p, "a");
    Add<ProbeObserver>(p, "b").m_finished = false;
    Add<ProbeObserver>(p, "c");
    Init();
    // Spends the update that starts the solving, so the next one is the first to poll.
    Updates(1);
    Journal().clear();

    Updates(1);
    // "b" answers false and ends the round, so "c" is not asked.
    EXPECT_THAT(Journal(), ElementsAre("a.Solving", "b.Solving"));
}

TEST_F(PuzzleableTest, ConditionsThatStopHoldingWhileBusyLeaveItSolving) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p");
    auto& cond = Add<ProbeCondition>(p);
    Add<ProbeObserver>(p, "a");
    Init();
    cond.m_solved = true;
    Updates(1);
    // Conditions are checked again while the puzzleable is busy. As long as one fails, observers
    // are not polled, so the five updates below leave the journal empty.
    cond.m_solved = false;
    Journal().clear();
    Updates(5);
    EXPECT_TRUE(p.IsBusy());
    EXPECT_TRUE(Journal().empty());
    cond.m_solved = true;
    // A single update is enough, because the puzzleable is still busy and need not start over.
    Updates(1);
    EXPECT_TRUE(p.HasSolved());
}

TEST_F(PuzzleableTest, RestoredSolvedForcesConditionsOnceAfterTheObserversAndNeverReportsSolving) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p", true, /*solved*/ true);
    Add<ProbeCondition>(p, "c1");
    Add<ProbeCondition>(p, "c2");
    Add<ProbeObserver>(p, "a");
    Add<ProbeObserver>(p, "b");
    // Added before Init, since the two entity events expected here are sent from inside it.
    Listen();
    Init();
    // Each stage runs through its whole group before the next begins: setups, completes, forced
    // conditions, then the entity's events.
    EXPECT_THAT(Journal(), ElementsAre("a.Setup", "b.Setup", "a.Complete", "b.Complete", "c1.ForceSolve",
                                       "c2.ForceSolve", "ev SolvedEntity:room", "ev Start:room"));
    Journal().clear();
    Updates(3);
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(p.CanPlay());
}

TEST_F(PuzzleableTest, RestoredSolvedForcesOnceWhateverTheNumberOfObservers) {
    // Zero is the edge case: forcing must not depend on there being an observer, nor be repeated
    // for each one.
    for (int observers : {0, 1, 3}) {
        Journal().clear();
        // Replaces the root, the entity and m_data, so each round has a single record of its own.
        MakeEntity("room" + std::to_string(observers));
        Puzzleable& p = AddPuzzleable(m_root, "p", true, true);
        Add<ProbeCondition>(p, "c");
        for (int i = 0; i < observers; ++i) Add<ProbeObserver>(p, "o" + std::to_string(i));
        Init();
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "c.ForceSolve"), 1)
            << observers << " observers";
    }
}

TEST_F(PuzzleableTest, InitStartsVariantsBeforeObserversAndSeesTheSavedFlag) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p", true, true);
    Add<ProbeObserver>(p, "a");
    p.Object().AddComponent<ProbePlayCondition>();
    // Below the puzzleable, inactive: still found.
    Host::SceneObject* deep = p.Object().CreateChild("deep");
    deep->SetActive(false);
    auto& variant = deep->AddComponent<ProbeVariant>();
    Init();
    // The play condition is set up between the observer's setup and its first state call.
    EXPECT_THAT(Journal(), ElementsAre("variant.Start", "a.Setup", "play.Init", "a.Complete"));
    EXPECT_TRUE(variant.sawSolvedAtStart);
    EXPECT_EQ(variant.puzzleable, &p);
}

TEST_F(PuzzleableTest, CanPlayAsksPlayConditionsOnlyWhenNothingElseForbids) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p");
    Add<ProbeCondition>(p);
    auto& gate = p.Object().AddComponent<ProbePlayCondition>();
    Init();
    EXPECT_TRUE(p.CanPlay());
    gate.m_allow = false;
    EXPECT_FALSE(p.CanPlay());
    // Opened again so that the refusals that follow come from the busy flag and then from the
    // solved flag, not from the gate.
    gate.m_allow = true;
    p.SetIsBusy(true);
    EXPECT_FALSE(p.CanPlay());
    p.SetIsBusy(false);
    p.PuzzleData().m_hasSolved = true;
    EXPECT_FALSE(p.CanPlay());
}

TEST_F(PuzzleableTest, UnsolvedBroadcastReachesObserversEvenWhenSolved) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p", true, true);
    Add<ProbeObserver>(p, "a");
    Init();
    Journal().clear();
    // The call passes straight on to the observers and does not look at the solved flag.
    p.BroadcastUnsolved();
    EXPECT_THAT(Journal(), ElementsAre("a.Unsolved"));
}

TEST_F(PuzzleableTest, ComponentsInsideAPuzzleableHearTheEntityEvents) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p");
    Add<ProbeCondition>(p);
    // Never handed to AddPuzzleEntityObserver: the entity finds it below the puzzleable by itself.
    p.Object().CreateChild("ears")->AddComponent<EventProbe>().m_name = "inner";
    Init();
    EXPECT_THAT(Journal(), ElementsAre("inner Start:room"));
}

TEST_F(PuzzleableTest, AnUninitialisedPuzzleableIsInert) {
    // Never given an entity (no saved record): it must neither run nor allow play.
    Host::SceneObject* obj = m_world->CreateObject("loose");
    auto& p = obj->AddComponent<Puzzleable>();
    obj->AddComponent<ProbeObserver>();
    // Two updates would solve a puzzleable without conditions inside an entity, so staying
    // unsolved here shows that it did nothing.
    p.UpdatePuzzleable(0.1f);
    p.UpdatePuzzleable(0.1f);
    EXPECT_FALSE(p.IsBusy());
    EXPECT_FALSE(p.HasSolved());
    EXPECT_FALSE(p.CanPlay());
}

}  // namespace
