/*
 * Checks a puzzle entity as a whole: the order of its events, its tweens, its save records and the
 * errors it logs. A test builds a small hierarchy with the fixture and calls Init to hand the
 * entity its record. Updates or hand-driven tweens then move it on, and the shared journal is
 * compared with the exact lines expected. Where Listen stands relative to Init matters, because
 * only a probe added before Init hears the events sent during initialisation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/FieldJson.h"

namespace {

using namespace PuzzleFakes;
using ::testing::ElementsAre;

class PuzzleEntityTest : public PuzzleTest {
protected:
    // Puts the tween on the entity root itself. With the default of two frames, the first
    // UpdateTween leaves it running and the second ends it.
    FakeTween& AddTween(const std::string& id, int frames = 2) {
        auto& t = m_root->AddComponent<FakeTween>();
        t.m_id = id;
        t.m_frames = frames;
        return t;
    }
};

TEST_F(PuzzleEntityTest, LastPuzzleableSolvedAnnouncesTheEntityBeforeThePuzzleable) {
    MakeEntity("room");
    AddPuzzleable(m_root, "done", true, true);
    // The condition holds from the start, so the first update starts the solving and the second
    // ends it.
    Add<ProbeCondition>(AddPuzzleable(m_root, "lock")).m_solved = true;
    Init();
    // Listening only after Init keeps the start event out of the journal.
    Listen();
    Updates(2);
    EXPECT_THAT(Journal(), ElementsAre("ev SolvedEntity:room", "ev SolvedPuzzleable:room/lock"));
    EXPECT_TRUE(m_data.m_hasSolved);
    EXPECT_TRUE(m_entity->CheckPuzzleableSolved("lock"));
    // An unknown id answers false and is not treated as solved.
    EXPECT_FALSE(m_entity->CheckPuzzleableSolved("nothing"));
}

TEST_F(PuzzleEntityTest, AlwaysAccessibleEntityIsNeverMarkedSolved) {
    MakeEntity("hall");
    m_data.m_isAlwaysAccessible = true;
    AddPuzzleable(m_root, "a", true, true);
    // Without a condition "b" solves itself within two updates; the third shows that nothing
    // follows, not even an event for the entity.
    AddPuzzleable(m_root, "b");
    Listen();
    Init();
    Updates(3);
    EXPECT_THAT(Journal(), ElementsAre("ev Start:hall", "ev SolvedPuzzleable:hall/b"));
    EXPECT_FALSE(m_data.m_hasSolved);
    EXPECT_TRUE(m_entity->CheckAllPuzzleableSolved());
}

// With no puzzleables there is nothing left to solve, so the solved event is sent inside Init,
// ahead of the start event and without a single update.
TEST_F(PuzzleEntityTest, EntityWithoutPuzzleablesIsSolvedByItsStartEvent) {
    MakeEntity("empty");
    Listen();
    Init();
    EXPECT_THAT(Journal(), ElementsAre("ev SolvedEntity:empty", "ev Start:empty"));
}

TEST_F(PuzzleEntityTest, ListenersAreInitialisedBeforeAnyPuzzleable) {
    MakeEntity("room");
    Puzzleable& p = AddPuzzleable(m_root, "p");
    Add<ProbeObserver>(p, "a");
    // The listener comes after the puzzleable in the hierarchy, so its leading place in the
    // journal is not just hierarchy order.
    m_root->CreateChild("deco")->AddComponent<ProbeListener>();
    Init();
    EXPECT_THAT(Journal(), ElementsAre("listener.Init", "a.Setup", "a.Incomplete"));
}

TEST_F(PuzzleEntityTest, ShowTweenRaisesTheEntityAndHideTweenPutsItAway) {
    MakeEntity("room");
    Host::SceneObject* holder = m_world->CreateObject("holder");
    m_root->SetParent(holder, false);
    // Created after the root moved in, so the root begins at sibling index 0 and showing it has to
    // lift it past this one to index 1.
    holder->CreateChild("other");
    auto& show = AddTween("puzshow");
    auto& hide = AddTween("puzhide");
    auto& extra = AddTween("wobble", 1);
    Init();
    EXPECT_EQ(m_entity->OnShowTween(), &show);
    EXPECT_EQ(m_entity->OnHideTween(), &hide);
    Listen();
    // Start from a hidden root so that the show tween has something to change.
    m_root->SetActive(false);

    show.Play();
    EXPECT_TRUE(m_root->ActiveSelf());
    EXPECT_EQ(m_root->SiblingIndex(), 1);
    // Two frames: the first call returns true, the second tells the entity that the tween ended
    // and returns false.
    while (show.UpdateTween(0.1f)) {
    }
    EXPECT_TRUE(m_root->ActiveSelf());

    hide.Play();
    EXPECT_TRUE(m_root->ActiveSelf()) << "hidden only once the tween ends";
    while (hide.UpdateTween(0.1f)) {
    }
    EXPECT_FALSE(m_root->ActiveSelf());

    // Any other tween of the root also hides the entity when it ends.
    m_root->SetActive(true);
    extra.Play();
    extra.UpdateTween(0.1f);
    EXPECT_FALSE(m_root->ActiveSelf());
    // A plus marks showing and a minus hiding. The last pair comes from "wobble" and equals the
    // one sent for "puzhide".
    EXPECT_THAT(Journal(), ElementsAre("ev WillShow:room+", "ev DidShow:room+", "ev WillShow:room-",
                                       "ev DidShow:room-", "ev WillShow:room-", "ev DidShow:room-"));
}

TEST_F(PuzzleEntityTest, SceneBuilderDataDescribesTheTemplateInHierarchyOrder) {
    MakeEntity("cabinet");
    m_data.m_id = "cab1";
    // This name must lose to the name of the root object, "cabinet", when the data is built.
    m_data.m_prefabName = "stale";
    m_data.m_isAlwaysAccessible = true;
    AddPuzzleable(m_root, "top");
    Host::SceneObject* drawer = m_root->CreateChild("drawer");
    // Nested between two direct children, so a walk that took the root's direct children first
    // would put "inner" last instead of second.
    AddPuzzleable(drawer, "inner", true, true);
    AddPuzzleable(m_root, "bottom");
    Init();

    PuzzleEntityData built = m_entity->GetSceneBuilderData();
    EXPECT_EQ(built.m_id, "cab1");
    EXPECT_EQ(built.m_prefabName, "cabinet");
    EXPECT_TRUE(built.m_isAlwaysAccessible);
    ASSERT_EQ(built.m_puzzleables.size(), 3u);
    EXPECT_EQ(built.m_puzzleables[0].m_id, "top");
    EXPECT_EQ(built.m_puzzleables[1].m_id, "inner");
    EXPECT_TRUE(built.m_puzzleables[1].m_hasSolved);
    EXPECT_EQ(built.m_puzzleables[2].m_id, "bottom");
}

TEST_F(PuzzleEntityTest, RecordsRoundTripThroughSaveFileText) {
    PuzzleEntityData data("room", "room_tpl", false);
    data.m_puzzleables.emplace_back("lock", true);
    data.m_puzzleables.back().tags = {"key"};
    const std::string text = Host::FieldJson::ToText(data);

    PuzzleEntityData back;
    ASSERT_TRUE(Host::FieldJson::FromText(text, back));
    EXPECT_EQ(back.m_prefabName, "room_tpl");
    ASSERT_NE(back.GetPuzzleable("lock"), nullptr);
    EXPECT_EQ(back.GetPuzzleable("lock")->tags, std::vector<std::string>{"key"});
    EXPECT_EQ(back.GetPuzzleable("none"), nullptr);

    // "lock" was saved as solved, so its cleared flag shows that the call reaches the puzzleable
    // records and not just the entity.
    back.SetSolveAll(false);
    EXPECT_FALSE(back.m_hasSolved);
    EXPECT_FALSE(back.m_puzzleables[0].m_hasSolved);
    PuzzleEntityData header = PuzzleEntityData::CopyWithoutPuzzleables(data);
    EXPECT_EQ(header.m_id, "room");
    EXPECT_TRUE(header.m_puzzleables.empty());
}

// Broken save data and templates: one error line per fault, and the rest of the entity plays.
TEST_F(PuzzleEntityTest, BrokenRecordsAreReportedOnceAndTheRestPlays) {
    MakeEntity("room");
    AddTween("puzshow");
    Puzzleable& good = AddPuzzleable(m_root, "good");
    Add<ProbeObserver>(good, "good");
    Puzzleable& orphan = AddPuzzleable(m_root, "orphan", /*saved*/ false);
    Add<ProbeObserver>(orphan, "orphan");
    // Shares the id of the first puzzleable. Its observer never appears in the journal, so the
    // first object with an id is the one that runs.
    Puzzleable& twin = AddPuzzleable(m_root, "good", /*saved*/ false);
    Add<ProbeObserver>(twin, "twin");
    m_data.m_puzzleables.emplace_back("ghost", false);  // matches nothing
    // This record says solved, yet "good" still goes through solving below: the first record for
    // an id wins.
    m_data.m_puzzleables.emplace_back("good", true);    // a second record for the same puzzleable
    Init();

    const auto errors = m_log.Errors();
    // The five faults are the twin id, the ghost record, the second "good" record, the orphan and
    // the absent hide tween.
    ASSERT_EQ(errors.size(), 5u) << ::testing::PrintToString(errors);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "duplicate puzzleable id \"good\""));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "saved puzzleable \"ghost\" matches no puzzleable"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "second saved record for puzzleable \"good\""));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "puzzleable \"orphan\" has no saved record"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no \"puzhide\" tween"));

    // Drops the lines written during Init, so that only the two updates are compared.
    Journal().clear();
    Updates(2);
    EXPECT_THAT(Journal(), ElementsAre("good.StartSolved", "good.Solving", "good.DoneSolving"));
    EXPECT_TRUE(good.HasSolved());
    EXPECT_FALSE(orphan.IsBusy()) << "a puzzleable without a record never runs";
}

}  // namespace
