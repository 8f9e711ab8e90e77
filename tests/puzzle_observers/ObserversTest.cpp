#include <gtest/gtest.h>

#include "ObserverFixture.h"
#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/EventTrigger.h"
#include "platform/Widgets.h"

namespace ObserverTest {
namespace {

// Every observer of the lock at once, so the report table is seen as the player meets it.
const char* const kAllObservers = R"(,
    {"type": "PuzzleableSounds", "m_onUnsolved": [{"m_sfxName": "lock"}],
     "m_onStartSolve": [{"m_sfxName": "open"}], "m_onDoneSolve": [{"m_sfxName": "done"}]},
    {"type": "PuzzleableParticles", "m_solveParticleId": "sparkle"},
    {"type": "PuzzleableTweens", "m_tweenObjs": ["@Door/Lock/Looks"]},
    {"type": "PuzzleableStateNavigator", "m_onSolveToPuzEnt": {"m_id": "hall"},
     "m_onUnsolveToPuzEnt": {"m_id": "keyhole"}})";

const char* const kLooks = R"(
    {"type": "ObsTestTween", "m_id": "onincomplete", "m_seconds": 1, "m_loop": true},
    {"type": "ObsTestTween", "m_id": "oncomplete", "m_seconds": 1},
    {"type": "ObsTestTween", "m_id": "onunsolve", "m_seconds": 0.5},
    {"type": "ObsTestTween", "m_id": "onsolve", "m_seconds": 0.5})";

using ObserversTest = ObserverFixture;

TEST_F(ObserversTest, EachReportGivesItsFeedback) {
    BuildDoor(kAllObservers, kLooks);
    ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();

    // Built unsolved: only the idle look.
    Step();
    EXPECT_TRUE(Look("onincomplete")->IsPlaying());
    EXPECT_EQ(Look("oncomplete")->plays, 0);
    EXPECT_EQ(Playing("lock") + Playing("open") + Playing("done"), 0);
    EXPECT_FALSE(ParticlePlaying("sparkle"));
    EXPECT_TRUE(m_ear->heard.empty());

    // Tried while locked: the locked sound and the way to the keyhole. The idle loop still
    // runs, so no shake starts over it.
    m_lock->BroadcastUnsolved();
    Step();
    EXPECT_EQ(Playing("lock"), 1);
    EXPECT_EQ(Look("onunsolve")->plays, 0);
    EXPECT_EQ(m_ear->heard, std::vector<std::string>{"keyhole"});

    // Opened: the idle look gives way to the opening, with its sound and its sparkle.
    OpenLock();
    Step();
    EXPECT_TRUE(m_lock->IsBusy());
    EXPECT_FALSE(Look("onincomplete")->IsPlaying());
    EXPECT_TRUE(Look("onsolve")->IsPlaying());
    EXPECT_TRUE(ParticlePlaying("sparkle"));
    Step();  // sound sources start their clips in the frame after the request
    EXPECT_EQ(Playing("open"), 1);

    // Solved once the sparkle has run out (it outlasts the opening): the done sound and the
    // switch to the hall, sent after the lock stopped being busy.
    ASSERT_GT(StepUntilSolved(20), 0);
    EXPECT_FALSE(ParticlePlaying("sparkle"));
    EXPECT_FALSE(m_lock->IsBusy());
    Step();
    EXPECT_EQ(Playing("done"), 1);
    EXPECT_EQ(m_ear->heard, (std::vector<std::string>{"keyhole", "hall"}));
    EXPECT_EQ(Look("onsolve")->plays, 1);
    EXPECT_EQ(m_door->Find("Lock/Looks/Deeper")->GetComponent<TimedTween>()->plays, 0)
        << "only the tweens of the listed objects themselves";
}

TEST_F(ObserversTest, TheSolveTweenTimesTheSolution) {
    BuildDoor(R"(, {"type": "PuzzleableTweens", "m_tweenObjs": ["@Door/Lock/Looks"]})",
              R"({"type": "ObsTestTween", "m_id": "onsolve", "m_seconds": 2})");
    OpenLock();
    // Two seconds of frames of a quarter second, then the frame that notices the end.
    EXPECT_EQ(StepUntilSolved(40), 9);
}

TEST_F(ObserversTest, SolvingLastsAsLongAsTheParticleEffect) {
    BuildDoor(R"(, {"type": "PuzzleableParticles", "m_solveParticleId": "sparkle"})");
    OpenLock();
    int stoppedAt = -1;
    int solvedAt = -1;
    for (int i = 1; i <= 20 && solvedAt < 0; ++i) {
        Step();
        if (stoppedAt < 0 && !ParticlePlaying("sparkle")) stoppedAt = i;
        if (Solved()) solvedAt = i;
    }
    // A second of emission and half a second of particle life, and solved in the frame the
    // effect ends.
    EXPECT_GE(stoppedAt, 6);
    EXPECT_EQ(solvedAt, stoppedAt);
}

TEST_F(ObserversTest, ARestoredSolvedPuzzleShowsItsEndWithoutSoundsOrParticles) {
    BuildDoor(kAllObservers, kLooks, /*solved=*/true);
    EXPECT_EQ(Look("oncomplete")->plays, 1);
    EXPECT_EQ(Look("oncomplete")->fastForwards, 1);
    EXPECT_FALSE(Look("oncomplete")->IsPlaying());
    EXPECT_EQ(Look("onincomplete")->plays, 0);
    Step(2);
    EXPECT_TRUE(Solved());
    EXPECT_EQ(Playing("open") + Playing("done"), 0);
    EXPECT_FALSE(ParticlePlaying("sparkle"));
    EXPECT_TRUE(m_ear->heard.empty());
}

TEST_F(ObserversTest, ARunningShakeIsNotRestarted) {
    // Ids of the scene's own choosing; an empty one plays nothing.
    BuildDoor(R"(, {"type": "PuzzleableTweens", "m_tweenObjs": ["@Door/Lock/Looks"],
                    "m_unsolveTweenId": "rattle", "m_incompleteTweenId": ""})",
              R"({"type": "ObsTestTween", "m_id": "rattle", "m_seconds": 1},
                 {"type": "ObsTestTween", "m_id": "onunsolve", "m_seconds": 1},
                 {"type": "ObsTestTween", "m_id": "", "m_seconds": 1})");
    EXPECT_EQ(Look("")->plays, 0);
    m_lock->BroadcastUnsolved();
    Step();
    m_lock->BroadcastUnsolved();
    EXPECT_EQ(Look("rattle")->plays, 1);
    Step(4);
    m_lock->BroadcastUnsolved();
    EXPECT_EQ(Look("rattle")->plays, 2);
    EXPECT_EQ(Look("onunsolve")->plays, 0);
}

TEST_F(ObserversTest, ANavigatorWithoutASolveTargetSendsNothingOnSolve) {
    BuildDoor(R"(, {"type": "PuzzleableStateNavigator", "m_onUnsolveToPuzEnt": {"m_id": "keyhole"}})");
    OpenLock();
    EXPECT_EQ(StepUntilSolved(5), 2);
    Step();
    EXPECT_TRUE(m_ear->heard.empty());
}

// ---- tagged observers ----

struct TagCase {
    const char* name;
    std::vector<std::string> tags;
    bool matches;
};

class TaggedObserversTest : public ObserverFixture, public ::testing::WithParamInterface<TagCase> {
protected:
    // The outcome "key" of the lock, with an idle loop that only the key's opening stops.
    void BuildKeyOutcome(bool solved = false) {
        BuildDoor(R"(,
            {"type": "PuzzleableTaggedSounds", "Tag": "key", "m_onUnsolved": [{"m_sfxName": "lock"}],
             "m_onStartSolve": [{"m_sfxName": "open"}], "m_onDoneSolve": [{"m_sfxName": "done"}]},
            {"type": "PuzzleableTaggedTweens", "Tag": "key", "m_tweenObjs": ["@Door/Lock/Looks"]})",
                  R"({"type": "ObsTestTween", "m_id": "onincomplete", "m_seconds": 1, "m_loop": true},
                     {"type": "ObsTestTween", "m_id": "onsolve", "m_seconds": 1},
                     {"type": "ObsTestTween", "m_id": "oncomplete", "m_seconds": 1})",
                  solved, GetParam().tags);
    }
};

TEST_P(TaggedObserversTest, OnlyTheMatchingOutcomePlaysAndHoldsTheSolution) {
    const bool matches = GetParam().matches;
    BuildKeyOutcome();
    m_lock->BroadcastUnsolved();
    Step();
    EXPECT_EQ(Playing("lock"), 1) << "the locked sound plays whatever the tag";

    OpenLock();
    Step();
    EXPECT_EQ(Look("onsolve")->plays, matches ? 1 : 0);
    // Without the tag the idle loop is left running and still does not hold the solution.
    EXPECT_EQ(Look("onincomplete")->IsPlaying(), !matches);
    Step();
    EXPECT_EQ(Playing("open"), matches ? 1 : 0);
    // The key's one-second opening in quarter-second frames, and the frame that notices its end.
    const int steps = Solved() ? 2 : 2 + StepUntilSolved(20);
    EXPECT_EQ(steps, matches ? 5 : 2);
    Step();
    EXPECT_EQ(Playing("done"), matches ? 1 : 0);
}

TEST_P(TaggedObserversTest, OnlyTheMatchingOutcomeShowsItsEndWhenRestored) {
    BuildKeyOutcome(/*solved=*/true);
    EXPECT_EQ(Look("oncomplete")->plays, GetParam().matches ? 1 : 0);
    EXPECT_FALSE(Look("oncomplete")->IsPlaying());
    Step();
    EXPECT_EQ(Playing("open") + Playing("done"), 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, TaggedObserversTest,
                         ::testing::Values(TagCase{"Exact", {"key"}, true},
                                           TagCase{"AmongOthers", {"coin", "key"}, true},
                                           TagCase{"OtherCase", {"Key"}, false},
                                           TagCase{"Longer", {"keys"}, false}, TagCase{"None", {}, false}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- entity listeners ----

TEST_F(ObserversTest, LocaleTextIsSetOnceWhenTheEntityIsBuilt) {
    // The text named in content is filled, not the one beside the component.
    BuildDoor(R"(, {"type": "Text", "m_text": "beside"},
                   {"type": "PuzzleLocaleText", "m_localeId": "door.label", "m_text": "@Door/Lock/Looks"})",
              R"({"type": "Text", "m_text": "authored"})");
    Host::Text* text = m_door->Find("Lock/Looks")->GetComponent<Host::Text>();
    EXPECT_EQ(text->text, "Cellar door");
    EXPECT_EQ(m_door->Find("Lock")->GetComponent<Host::Text>()->text, "beside");
    m_starter.engine->GetSystem<Locale::LocalizationManager>()->SetLang("de");
    Step();
    EXPECT_EQ(text->text, "Cellar door");
}

TEST_F(ObserversTest, LocaleTextFillsTheTextBesideItWhenContentNamesNone) {
    BuildDoor(R"(, {"type": "Text"}, {"type": "PuzzleLocaleText", "m_localeId": "door.label"})");
    EXPECT_EQ(m_door->Find("Lock")->GetComponent<Host::Text>()->text, "Cellar door");
}

TEST_F(ObserversTest, LocaleTextWithoutATextSaysSoAndTheEntityStillBuilds) {
    BuildDoor(R"(, {"type": "PuzzleLocaleText", "m_localeId": "door.label"})");
    ASSERT_EQ(m_log.Errors().size(), 1u);
    EXPECT_NE(m_log.Errors().front().find("Door/Lock"), std::string::npos) << m_log.Errors().front();
    OpenLock();
    EXPECT_GT(StepUntilSolved(5), 0);
}

TEST_F(ObserversTest, EveryTapSoundsWhateverThePuzzleState) {
    BuildDoor(R"(, {"type": "TapSound", "m_tapSound": {"m_sfxName": "click"}})", "", /*solved=*/true);
    auto* trigger = m_door->Find("Lock")->GetComponent<Host::EventTrigger>();
    ASSERT_NE(trigger, nullptr);
    Host::PointerEventData tap;
    tap.target = m_door->Find("Lock");
    trigger->OnPointer(Host::PointerEventKind::Click, tap);
    Step();
    trigger->OnPointer(Host::PointerEventKind::Click, tap);
    Step();
    EXPECT_EQ(Playing("click"), 2) << "a tap sound is not unique: taps overlap";
}

}  // namespace
}  // namespace ObserverTest
