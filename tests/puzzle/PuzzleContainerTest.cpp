/*
 * Runs a container of puzzle entities over small prefab templates written to a temporary folder,
 * and checks how it builds, shows, switches and destroys them. A test fills m_records, calls
 * Populate to build entities from them, then drives time with Updates. Results are read from the
 * entities, the log and the Journal, a shared list of strings kept in the order things happened.
 * Entities work on the elements of m_records themselves, so a flag changed there later still takes
 * effect. The last tests tap switchers inside a template and load one full of tapping puzzle
 * components.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PuzzleFakes.h"
#include "platform/EventTrigger.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "puzzle/PuzzleConstants.h"
#include "puzzle/PuzzleEntity.h"
#include "puzzle/PuzzleEntityContainer.h"
#include "puzzle/Puzzleable.h"
#include "puzzle/kinds/PuzzleTapping.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "support/TestSupport.h"

namespace {

using namespace PuzzleFakes;
using Host::LogLevel;
using ::testing::ElementsAre;

// An entity template: its id, its tweens, and one puzzleable "lock" whose condition a test
// can flip and whose observer a test can hold in its solving effect.
std::string EntityTemplate(const std::string& id, bool withTweens = true) {
    // The leading comma belongs to the JSON: the text is spliced in right after the PuzzleEntity
    // component, so an empty string still leaves a valid array. With m_frames at 2, a switch
    // between two such entities takes two updates to finish.
    std::string tweens = withTweens ? R"(, {"type": "TestTween", "m_id": "puzshow", "m_frames": 2},
                                          {"type": "TestTween", "m_id": "puzhide", "m_frames": 2})"
                                    : "";
    // The id goes in three times: as the entity's id and as the names of the condition and the
    // observer, which is why journal lines such as "room.Solving" tell the entities apart. The
    // root is called "tpl" in each of these templates, so an object later found under the name
    // "desk" was renamed during population.
    return R"({"name": "tpl", "components": [{"type": "PuzzleEntity", "m_puzzleEntityData": {"m_id": ")" +
           id + R"("}})" + tweens + R"(],
        "children": [{"name": "Lock", "components": [
            {"type": "Puzzleable", "m_data": {"m_id": "lock"}},
            {"type": "TestCondition", "m_name": ")" +
           id + R"("},
            {"type": "TestObserver", "m_name": ")" +
           id + R"("}]}]})";
}

// Gives each test its own resource folder and an empty container that is already set up. Derived
// fixtures add their templates after this SetUp and before they populate.
class PuzzleContainerTest : public TestSupport::WorldTest {
protected:
    // Makes the fake component types known by the names the templates use, such as "TestTween". It
    // runs once for each suite, and the derived fixtures inherit it, so one process may register
    // the fakes several times.
    static void SetUpTestSuite() { RegisterFakes(); }
    void SetUp() override {
        // The journal is shared by the tests of a process, so lines from the previous test have to
        // go first.
        Journal().clear();
        m_oldRoot = Host::Resources::Root();
        Host::Resources::SetRoot(m_res.Path());
        // Each test writes the same prefab paths under a different folder, so a cached template
        // from an earlier root must not answer for the new one.
        Host::Resources::ClearCaches();
        for (const char* id : {"room", "desk", "safe"})
            TestSupport::WriteFile(m_res.File(std::string("prefabs/puzzles/") + id + ".prefab.json"),
                                   EntityTemplate(id));
        // Two special templates: "bare" is an entity without show and hide tweens, and "plain" is
        // a valid prefab without a PuzzleEntity.
        TestSupport::WriteFile(m_res.File("prefabs/puzzles/bare.prefab.json"), EntityTemplate("bare", false));
        TestSupport::WriteFile(m_res.File("prefabs/puzzles/plain.prefab.json"), R"({"name": "plain"})");
        m_containerObj = m_world->CreateObject("Container");
        m_container = &m_containerObj->AddComponent<PuzzleEntityContainer>();
        m_container->Setup(m_starter);
    }
    void TearDown() override {
        // m_res is destroyed only after TearDown, so the root is moved off its folder while that
        // folder's owner still exists.
        Host::Resources::SetRoot(m_oldRoot);
        Host::Resources::ClearCaches();
    }

    // Records for the scene: one per id, the template named like the id.
    void Records(std::initializer_list<const char*> ids) {
        // The second loop runs over the whole vector, not just the new ids. A record added before
        // this call gets its "lock" here too, and a second call without clearing m_records would
        // give the earlier records a second one.
        for (const char* id : ids) m_records.emplace_back(id, id, false);
        for (auto& r : m_records) r.m_puzzleables.emplace_back("lock", false);
    }
    // Entities keep referring to the record they were built from, so m_records must not grow or be
    // cleared afterwards while they live; growth could move the elements.
    void Populate() {
        // The index decides what is shown: the record at 0 is shown at once, the others stay
        // hidden. Skipped records use up their index as well.
        for (size_t i = 0; i < m_records.size(); ++i)
            m_container->PopulatePuzzleEntity("prefabs/puzzles", m_records[i], static_cast<int>(i));
        // Drops whatever population wrote, so that a test's expected journal starts with its own
        // first action.
        Journal().clear();
    }
    // Only for ids that have an entity. GetPuzzleEntity returns null for a skipped or unknown
    // record, and this dereferences the result.
    PuzzleEntity& Entity(const std::string& id) { return *m_container->GetPuzzleEntity(id); }
    ProbeCondition& Lock(const std::string& id) {
        return *Entity(id).Object().Find("Lock")->GetComponent<ProbeCondition>();
    }
    ProbeObserver& LockObserver(const std::string& id) {
        return *Entity(id).Object().Find("Lock")->GetComponent<ProbeObserver>();
    }
    // Each round is one frame of 1/60 second for the container alone; the world's own frames are
    // run separately with Frames.
    void Updates(int n) {
        for (int i = 0; i < n; ++i) m_container->UpdatePuzzleContainer(1.0f / 60.0f);
    }
    // The probe joins after population, so it comes behind the container in the entity's list of
    // observers. Its name is the first word of its journal lines, which shows who heard the news
    // as well as what it was.
    EventProbe& Listen(const std::string& id) {
        auto& probe = Entity(id).Object().AddComponent<EventProbe>();
        probe.m_name = id;
        Entity(id).AddPuzzleEntityObserver(&probe);
        return probe;
    }

    TestSupport::TempDir m_res;
    std::string m_oldRoot;
    FakeStarter m_starter;
    Host::SceneObject* m_containerObj = nullptr;
    PuzzleEntityContainer* m_container = nullptr;
    std::vector<PuzzleEntityData> m_records;
};

TEST_F(PuzzleContainerTest, PopulationShowsTheFirstRecordAtOnceAndKeepsTheRestHidden) {
    Records({"room", "desk"});
    Populate();
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("room"));
    EXPECT_TRUE(Entity("room").Object().ActiveSelf());
    EXPECT_FALSE(Entity("desk").Object().ActiveSelf());
    EXPECT_EQ(Entity("desk").Object().Name(), "desk");
    EXPECT_EQ(&Entity("desk").PuzEntityData(), &m_records[1]) << "the entity works on the saved record";
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0u);
}

TEST_F(PuzzleContainerTest, SolvedFirstRecordIsSkippedAndNothingIsShown) {
    Records({"room", "desk"});
    // Set before Populate, so no entity is built for index 0. Nothing moves up to replace it: desk
    // is at index 1 and stays hidden, yet the solved state of room can still be asked for by id.
    m_records[0].m_hasSolved = true;
    Populate();
    EXPECT_EQ(m_container->GetPuzzleEntity("room"), nullptr);
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), nullptr);
    EXPECT_TRUE(m_container->HasPuzzleEntitySolved("room")) << "skipped because solved";
    EXPECT_FALSE(m_container->HasPuzzleEntitySolved("desk"));
    EXPECT_FALSE(m_container->HasAllPuzzleEntitySolved());
    Updates(2);  // nothing shown, nothing updated
}

TEST_F(PuzzleContainerTest, SwitchPlaysBothTweensAndRefusesASecondSwitchMeanwhile) {
    Records({"room", "desk", "safe"});
    Populate();
    Listen("room");
    Listen("desk");

    EXPECT_TRUE(m_container->SwitchPuzzleEntity("desk"));
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("desk")) << "the shown entity changes at once";
    EXPECT_TRUE(Entity("desk").Object().ActiveSelf());
    EXPECT_FALSE(m_container->CanInteract());
    // The tweens of the first switch are still running, so even a valid target is turned down.
    EXPECT_FALSE(m_container->SwitchPuzzleEntity("safe"));

    // Two updates match the two frames of the templates' tweens; only then is room deactivated and
    // interaction allowed again.
    Updates(2);
    EXPECT_FALSE(Entity("room").Object().ActiveSelf());
    EXPECT_TRUE(m_container->CanInteract());
    // Plus marks showing and minus marks hiding. The new entity is announced before the old one
    // starts to leave, and each probe hears only about its own entity, so show and hide news is
    // not relayed as solved news is.
    EXPECT_THAT(Journal(), ElementsAre("desk WillShow:desk+", "room WillShow:room-", "desk DidShow:desk+",
                                       "room DidShow:room-"));
}

TEST_F(PuzzleContainerTest, SwitchRefusals) {
    Records({"room", "desk", "safe"});
    Populate();
    // The flag is set after Populate, so safe does have an entity. The refusal below therefore
    // comes from the record's state at the time of the switch, and changing the next flag alone is
    // enough to lift it.
    m_records[2].m_hasSolved = true;

    EXPECT_FALSE(m_container->SwitchPuzzleEntity("room")) << "already shown";
    EXPECT_FALSE(m_container->SwitchPuzzleEntity("attic"));
    EXPECT_TRUE(m_log.Contains(LogLevel::Info, "cant switch to puzzle entity with id = attic"));
    EXPECT_FALSE(m_container->SwitchPuzzleEntity("safe")) << "solved and not always accessible";
    m_records[2].m_isAlwaysAccessible = true;
    EXPECT_TRUE(m_container->SwitchPuzzleEntity("safe"));
}

TEST_F(PuzzleContainerTest, SwitchWhileTheShownEntityIsSolvingIsRefused) {
    Records({"room", "desk"});
    Populate();
    // Holds the solving effect open: the lock counts as solved at the next update, but the entity
    // stays busy until the observer reports that it has finished.
    LockObserver("room").m_finished = false;
    Lock("room").m_solved = true;
    Updates(1);
    ASSERT_TRUE(Entity("room").IsBusy());
    EXPECT_FALSE(m_container->SwitchPuzzleEntity("desk"));
    EXPECT_FALSE(m_container->CanInteract());
    // The comparison covers the whole list of info lines, so the refused switch and the
    // CanInteract call together may leave just one.
    EXPECT_EQ(m_log.Texts(LogLevel::Info), std::vector<std::string>{"room is busy!"})
        << "once per busy stretch";

    LockObserver("room").m_finished = true;
    // The entity learns that its observer has finished only during an update, so the switch would
    // still be refused without this one.
    Updates(1);
    EXPECT_TRUE(m_container->SwitchPuzzleEntity("desk"));
}

TEST_F(PuzzleContainerTest, SwitchEventFromInsideAnEntityIsServed) {
    Records({"room", "desk"});
    Populate();
    // No update follows: the container observes the entity and serves the request within the
    // broadcast itself.
    Entity("room").BroadcastPuzzleEntityEvent(SwitchPuzzleEntityEv("desk"));
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("desk"));
}

TEST_F(PuzzleContainerTest, SolvedNewsReachesEveryOtherEntity) {
    Records({"room", "desk", "safe"});
    Populate();
    Listen("room");
    Listen("desk");
    Listen("safe");
    Lock("room").m_solved = true;
    Updates(2);
    // The container registered on room before room's own probe did, so it relays first.
    EXPECT_THAT(Journal(),
                ElementsAre("room.StartSolved", "room.Solving", "room.DoneSolving",
                            "desk SolvedOtherEntity:room", "safe SolvedOtherEntity:room",
                            "room SolvedEntity:room", "desk SolvedOtherPuzzleable:room/lock",
                            "safe SolvedOtherPuzzleable:room/lock", "room SolvedPuzzleable:room/lock"));
    EXPECT_TRUE(m_container->HasPuzzleEntitySolved("room"));
}

TEST_F(PuzzleContainerTest, RelayedNewsLetsAnotherEntityNoticeItIsSolved) {
    // desk's only puzzleable is solved in its record, but the entity's own flag is not set:
    // the relay through its broadcast makes it check, and its news goes round as well.
    Records({"room", "desk"});
    Populate();
    // Changed only after Populate, which leaves desk with a solved lock and an unsolved entity
    // flag. The steps are then: room is solved, the relay reaches desk, desk checks its
    // puzzleables and sets its flag, and its own news travels back to room.
    m_records[1].m_puzzleables[0].m_hasSolved = true;
    Listen("room");
    Lock("room").m_solved = true;
    Updates(2);
    EXPECT_TRUE(m_records[1].m_hasSolved);
    EXPECT_TRUE(m_container->HasAllPuzzleEntitySolved());
    // Looks for the one line that proves the way back and leaves the order of the rest open.
    EXPECT_THAT(Journal(), ::testing::Contains("room SolvedOtherEntity:desk"));
}

TEST_F(PuzzleContainerTest, FlushDestroysEveryEntityAndForgetsTheShownOne) {
    Records({"room", "desk"});
    Populate();
    // Kept as a pointer because the container can no longer find the object by id after the flush.
    Host::SceneObject* room = &Entity("room").Object();
    // Leaves the tweens running, so the flush comes in the middle of a switch. CanInteract being
    // true afterwards shows that the unfinished switch is forgotten too.
    m_container->SwitchPuzzleEntity("desk");
    m_container->FlushPuzzleEntities();
    EXPECT_TRUE(room->IsDestroyed());
    EXPECT_EQ(m_container->PuzzleEntityCount(), 0u);
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), nullptr);
    EXPECT_TRUE(m_container->CanInteract());
    // Runs a world frame and a container update after the flush, to show that nothing still
    // reaches for the destroyed entities.
    Frames(1);
    Updates(1);

    // The container can be filled again for the next scene.
    m_records.clear();
    // safe is now at index 0 and is shown at once, as the first record of a fresh container would
    // be.
    Records({"safe"});
    Populate();
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("safe"));
}

TEST_F(PuzzleContainerTest, ContainerTweensShowAndHideItsObject) {
    auto& show = m_containerObj->AddComponent<FakeTween>();
    show.m_id = PuzzleEntityContainer::ShowTweenId;
    auto& hide = m_containerObj->AddComponent<FakeTween>();
    hide.m_id = PuzzleEntityContainer::HideTweenId;
    // Setup looks the tweens up by id. The call in SetUp came before they were added, so it has to
    // run again.
    m_container->Setup(m_starter);
    EXPECT_EQ(m_container->OnShowTween(), &show);
    EXPECT_EQ(m_container->OnHideTween(), &hide);
    // The two directions differ: the object stays active while the hide tween plays and goes
    // inactive when it stops, but is activated as soon as the show tween starts.
    hide.Play();
    EXPECT_TRUE(m_containerObj->ActiveSelf());
    hide.Stop();
    EXPECT_FALSE(m_containerObj->ActiveSelf());
    show.Play();
    EXPECT_TRUE(m_containerObj->ActiveSelf());
}

// Bad records and templates: one error line each, no entity for them, the others still built.
struct BrokenCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique.
    const char* name;
    const char* prefabName;
    const char* error;
};
// GoogleTest finds this function by argument-dependent lookup when it prints the parameter;
// otherwise a failure would show the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class PuzzleContainerBrokenTest : public PuzzleContainerTest,
                                  public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(PuzzleContainerBrokenTest, BrokenRecordIsSkippedWithOneErrorLine) {
    const BrokenCase& c = GetParam();
    // Added before room so that the bad record takes index 0 and room gets index 1. A failed first
    // record does not pass its place as the shown entity on to the next.
    m_records.emplace_back("broken", c.prefabName, false);
    Records({"room"});
    Populate();
    EXPECT_EQ(m_container->GetPuzzleEntity("broken"), nullptr);
    ASSERT_NE(m_container->GetPuzzleEntity("room"), nullptr);
    EXPECT_FALSE(Entity("room").Object().ActiveSelf()) << "index 1 is not shown";
    const auto errors = m_log.Errors();
    // Stops the test if the count is off, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], ::testing::HasSubstr(c.error));
    Frames(1);
    EXPECT_EQ(m_containerObj->ChildCount(), 1u) << "nothing of the broken entity is left behind";
}

// Three kinds of failure: a plain name without a file, names refused for what they contain or
// lack, and a template that loads but holds no PuzzleEntity. The C++ literal "x\\room" stands for
// a name with a single backslash.
INSTANTIATE_TEST_SUITE_P(Records, PuzzleContainerBrokenTest,
                         ::testing::Values(BrokenCase{"MissingTemplate", "cellar",
                                                      "missing template 'prefabs/puzzles/cellar'"},
                                           BrokenCase{"Subfolder", "../scenes/Menu", "is not a plain name"},
                                           BrokenCase{"Parent", "..", "is not a plain name"},
                                           BrokenCase{"Backslash", "x\\room", "is not a plain name"},
                                           BrokenCase{"Empty", "", "is not a plain name"},
                                           BrokenCase{"NotAnEntity", "plain", "has no PuzzleEntity"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PuzzleContainerTest, SecondRecordWithTheSameIdIsSkipped) {
    Records({"room"});
    // Same id but another template, so the clash is on the id alone. The first record keeps its
    // entity and the second adds only an error line.
    m_records.emplace_back("room", "desk", false);
    Populate();
    EXPECT_EQ(m_container->PuzzleEntityCount(), 1u);
    EXPECT_EQ(m_log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(Entity("room").Object().Name(), "room");
}

TEST_F(PuzzleContainerTest, TemplateWithoutTweensStillSwitchesAtOnce) {
    Records({"room", "bare"});
    Populate();
    EXPECT_EQ(m_log.Count(LogLevel::Error), 2u) << "no puzshow, no puzhide";
    Listen("bare");
    Listen("room");
    EXPECT_TRUE(m_container->SwitchPuzzleEntity("bare"));
    EXPECT_TRUE(Entity("bare").Object().ActiveSelf());
    // Without a show tween, both show messages for bare arrive inside the switch, before room is
    // even told to leave. room does have a hide tween and so needs the two updates below.
    EXPECT_THAT(Journal(), ElementsAre("bare WillShow:bare+", "bare DidShow:bare+", "room WillShow:room-"));
    Updates(2);
    EXPECT_FALSE(Entity("room").Object().ActiveSelf());

    // The other way round: room now plays its show tween, while bare has nothing to play and is
    // gone before the call returns.
    EXPECT_TRUE(m_container->SwitchPuzzleEntity("room"));
    EXPECT_FALSE(Entity("bare").Object().ActiveSelf()) << "hidden at once without its hide tween";
}

}  // namespace

namespace {

// A switcher inside the lock opens "desk" only once the lock is solved; one outside any
// puzzleable opens it whenever the entity is idle.
class SwitcherTest : public PuzzleContainerTest {
protected:
    void SetUp() override {
        // Must come first: it creates the container and points the resource root at the folder the
        // hall template is written to.
        PuzzleContainerTest::SetUp();
        TestSupport::WriteFile(m_res.File("prefabs/puzzles/hall.prefab.json"), R"({"name": "hall",
            "components": [{"type": "PuzzleEntity", "m_puzzleEntityData": {"m_id": "hall"}},
                           {"type": "TestTween", "m_id": "puzshow"}, {"type": "TestTween", "m_id": "puzhide"}],
            "children": [
                {"name": "Lock", "components": [
                    {"type": "Puzzleable", "m_data": {"m_id": "lock"}},
                    {"type": "TestCondition", "m_name": "hall"}, {"type": "TestObserver", "m_name": "hall"}],
                 "children": [{"name": "Door", "components": [
                    {"type": "PuzzleEntitySwitcher", "m_event": {"m_id": "desk"}}]}]},
                {"name": "Back", "components": [{"type": "PuzzleEntitySwitcher", "m_event": {"m_id": "desk"}}]}]})");
        // hall takes index 0 and is shown, and desk is the hidden target. Both records are
        // complete before Populate, as the entities will refer to them.
        m_records.emplace_back("hall", "hall", false);
        m_records.back().m_puzzleables.emplace_back("lock", false);
        m_records.emplace_back("desk", "desk", false);
        m_records.back().m_puzzleables.emplace_back("lock", false);
        Populate();
    }
    // The path starts below hall's root. The template lists no EventTrigger, so one must have been
    // added by the time population is done; the result is dereferenced unchecked.
    void TapOn(const std::string& path) {
        Host::SceneObject* obj = Entity("hall").Object().Find(path);
        obj->GetComponent<Host::EventTrigger>()->OnPointer(Host::PointerEventKind::Click, {});
    }
};

TEST_F(SwitcherTest, SwitcherInsideAnUnsolvedPuzzleShowsItIsLocked) {
    TapOn("Lock/Door");
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("hall"));
    // The refused tap is passed on to the lock, whose observer writes this line; the shown entity
    // stays as it was.
    EXPECT_THAT(Journal(), ElementsAre("hall.Unsolved"));

    Lock("hall").m_solved = true;
    Updates(2);
    // Makes sure the record really says solved, so that the second tap tests the switcher and not
    // an unfinished solving effect.
    ASSERT_TRUE(m_records[0].m_puzzleables[0].m_hasSolved);
    TapOn("Lock/Door");
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("desk"));
}

TEST_F(SwitcherTest, SwitcherOutsideAPuzzleableWaitsOnlyForTheEntity) {
    LockObserver("hall").m_finished = false;
    Lock("hall").m_solved = true;
    Updates(1);
    // Back lies outside the lock, so the lock's solved state does not concern it. What holds this
    // tap up is the entity being busy with the solving effect.
    TapOn("Back");
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("hall")) << "busy entity";
    LockObserver("hall").m_finished = true;
    Updates(1);
    TapOn("Back");
    EXPECT_EQ(m_container->ShowingPuzzleEntity(), &Entity("desk"));
}

// Every puzzle component placed by content reads its fields strictly: a template using them
// all builds without a content error.
TEST_F(PuzzleContainerTest, TappingPuzzleTemplateReadsCleanly) {
    // Uses the real tapping components instead of the fakes. The counter refers to its label by a
    // path that starts with the root's name, so renaming the root or moving the label breaks that
    // reference.
    TestSupport::WriteFile(m_res.File("prefabs/puzzles/vault.prefab.json"), R"({"name": "vault",
        "components": [{"type": "PuzzleEntity", "m_puzzleEntityData": {"m_id": "vault", "m_isAlwaysAccessible": true}},
                       {"type": "TestTween", "m_id": "puzshow"}, {"type": "TestTween", "m_id": "puzhide"}],
        "children": [{"name": "Lock", "components": [
                {"type": "Puzzleable", "m_data": {"m_id": "lock", "tags": ["x"]}},
                {"type": "PuzzleTapping", "m_tapSound": {"m_sfxName": "click", "m_delay": 0.1}}],
            "children": [
                {"name": "Label", "components": [{"type": "Text"}]},
                {"name": "Counter", "components": [{"type": "TapNumberUnit", "m_text": "@vault/Lock/Label",
                    "m_maxNumber": 5, "m_initialNumber": 2, "m_correctNumber": 4}]},
                {"name": "Dial", "components": [{"type": "TapDialUnit", "m_correctDigits": [1, 2],
                    "m_maxDigit": 10, "m_isUsingTapArea": true, "m_rotationAngle": [-10, -20, -30]}],
                 "children": [{"name": "One", "components": [{"type": "TapDialUnitTapArea", "m_digit": 1}]}]},
                {"name": "Piece", "components": [{"type": "TapRotateUnit", "m_correctRotation": 90,
                    "m_deltaRotation": 45, "m_speed": 0.3}]},
                {"name": "Switch", "components": [{"type": "TapToggleUnit", "m_target": true,
                    "m_selectTweenId": "on", "m_unselectTweenId": "off"}]},
                {"name": "Anim", "components": [{"type": "Image"}, {"type": "TapAnimUnit", "m_correctIdx": 1,
                    "m_initIdx": 0, "m_animData": [{"m_shouldFlipX": true}, {"m_shouldFlipX": false}]}]},
                {"name": "Exit", "components": [{"type": "PuzzleEntitySwitcher", "m_event": {"m_id": "room"}}]}]}]})");
    m_records.emplace_back("vault", "vault", false);
    m_records.back().m_puzzleables.emplace_back("lock", false);
    Populate();
    EXPECT_EQ(m_log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(m_log.Errors());
    PuzzleEntity& vault = Entity("vault");
    // The counter writes its m_initialNumber, 2, into the label during population; no update has
    // run yet.
    EXPECT_EQ(vault.Object().Find("Lock/Label")->GetComponent<Host::Text>()->text, "2");
    auto* dial = vault.Object().Find("Lock/Dial")->GetComponent<TapDialUnit>();
    EXPECT_EQ(dial->m_rotationAngle.size(), 3u);
    // Counter, Dial, Piece, Switch and Anim make five. The label, the dial's tap area and the exit
    // switcher are not counted as units.
    EXPECT_EQ(vault.Object().Find("Lock")->GetComponent<PuzzleTapping>()->Units().size(), 5u);
    EXPECT_EQ(vault.Object().Find("Lock")->GetComponent<PuzzleTapping>()->m_tapSound.m_sfxName, "click");
}

}  // namespace
