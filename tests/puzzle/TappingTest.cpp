/*
 * Taps puzzle units and checks what they show, when they count as solved and what they save. The
 * fixtures build a lock whose units are its children; a test sets the units' fields, calls Init()
 * to start the puzzle, then runs frames by hand, since turns, tweens and the lock's own solve need
 * updates to finish. A tap reaches a unit first, which drops it while still moving, then the
 * processor, which asks the lock's play conditions before the unit may act; the gate's counter
 * shows how far a tap got. The later fixture rebuilds the same lock after a restart and compares
 * its look with the one before.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "PuzzleFixture.h"
#include "audio/AudioTestSupport.h"
#include "core/VelEngine.h"
#include "platform/Content.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "puzzle/kinds/PuzzleTapping.h"
#include "puzzle/kinds/TapAnimUnit.h"
#include "puzzle/kinds/TapDialUnit.h"
#include "puzzle/kinds/TapDialUnitTapArea.h"
#include "puzzle/kinds/TapNumberUnit.h"
#include "puzzle/kinds/TapRotateUnit.h"
#include "puzzle/kinds/TapToggleUnit.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;
using ::testing::ElementsAre;

// A tapping puzzle on an 800 x 600 canvas: entity "room", puzzleable "lock" with the
// processor, and the units as children of the puzzleable. Taps go through the event system.
class TappingTest : public PuzzleTest {
protected:
    // The screen size is read here, before the body changes it, so the destructor can put it back.
    // The event system needs the world, which the base class has already made by this point.
    TappingTest() : m_oldScreen(Host::Screen::Size()), m_events(m_world.get()) {
        Host::Screen::SetSize(800, 600);
        m_canvas = m_world->CreateObject("Canvas");
        m_canvas->AddComponent<Host::Canvas>();
        auto& scaler = m_canvas->AddComponent<Host::CanvasScaler>();
        // The reference resolution equals the screen size, so one canvas unit is one screen pixel
        // and the positions given to units can be used as tap distances unscaled.
        scaler.referenceResolution = {800, 600};
        scaler.Apply();
        MakeEntity("room");
        m_root->SetParent(m_canvas, false);
        for (const char* id : {"puzshow", "puzhide"}) m_root->AddComponent<FakeTween>().m_id = id;
        m_lock = &AddPuzzleable(m_root, "lock");
        m_tapping = &m_lock->Object().AddComponent<PuzzleTapping>();
        m_gate = &m_lock->Object().AddComponent<ProbePlayCondition>();
    }
    ~TappingTest() override {
        // The screen size is static and outlives the fixture, so leaving 800 x 600 behind would
        // leak into whichever test runs next.
        Host::Screen::SetSize(static_cast<int>(m_oldScreen.x), static_cast<int>(m_oldScreen.y));
    }

    template <class T>
    T& Unit(const std::string& name, Vector2 pos = {0, 0}) {
        // Each unit is its own child of the lock. Units that default to {0, 0} lie on top of each
        // other, so a test that taps one of several units gives them separate positions. Fields of
        // the returned unit are to be set before Init().
        Host::SceneObject* obj = m_lock->Object().CreateChild(name);
        obj->Rect().anchoredPosition = pos;
        obj->AddComponent<Host::Image>();
        return obj->AddComponent<T>();
    }
    void TapAt(Vector2 screen) {
        // Press and release come at the same point with no frame between them, so this is a plain
        // tap and never a drag.
        m_events.PointerDown(0, screen);
        m_events.PointerUp(0, screen);
    }
    void Tap(Host::Component& c) { TapAt(c.Rect().WorldPosition()); }
    // Updates until the puzzle has noticed and finished solving, or the frames run out.
    void Settle(int frames = 600) {
        // The full number of frames runs even if the puzzle settles sooner, so a caller can rely
        // on how much time has passed.
        for (int i = 0; i < frames; ++i) Updates(1);
    }

    Vector2 m_oldScreen;
    Host::EventSystem m_events;
    Host::SceneObject* m_canvas = nullptr;
    Puzzleable* m_lock = nullptr;
    PuzzleTapping* m_tapping = nullptr;
    // Stands in for the lock's play conditions: asked counts how often the processor consulted it,
    // and m_allow decides its answer.
    ProbePlayCondition* m_gate = nullptr;
};

TEST_F(TappingTest, NumberUnitCountsRoundAndSolvesThePuzzle) {
    auto& text = m_lock->Object().CreateChild("label")->AddComponent<Host::Text>();
    auto& counter = Unit<TapNumberUnit>("counter");
    counter.m_text = &text;
    // The maximum is itself shown, so 9 gives ten values. From 8 the three taps below go 9, then
    // round to 0, then 1, which is the correct number.
    counter.m_maxNumber = 9;
    counter.m_initialNumber = 8;
    counter.m_correctNumber = 1;
    Init();
    EXPECT_EQ(text.text, "8");

    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        Tap(counter);
        shown.push_back(text.text);
    }
    EXPECT_THAT(shown, ElementsAre("9", "0", "1"));
    // The unit is right as soon as the third tap lands, but the lock is given updates to notice it
    // before its own solve is checked.
    Updates(2);
    EXPECT_TRUE(m_lock->HasSolved());
    Tap(counter);
    EXPECT_EQ(text.text, "1") << "a solved puzzle refuses every tap";
}

// Without any state observer: the restore must not depend on one being there.
TEST_F(TappingTest, RestoredPuzzleShowsEveryUnitInItsSolvedLook) {
    // Set before Init(), which is when the lock reads its stored data and puts its units into
    // their solved look.
    m_data.m_puzzleables[0].m_hasSolved = true;
    // Sized once and never grown: the unit keeps pointers to these elements, and a reallocation
    // would leave them dangling.
    std::vector<Host::Sprite> sprites(3);
    auto& anim = Unit<TapAnimUnit>("anim", {0, 100});
    for (auto& sprite : sprites) anim.m_animData.push_back({&sprite, false});
    anim.m_correctIdx = 2;
    auto& text = m_lock->Object().CreateChild("label")->AddComponent<Host::Text>();
    auto& counter = Unit<TapNumberUnit>("counter");
    counter.m_text = &text;
    counter.m_correctNumber = 7;
    auto& piece = Unit<TapRotateUnit>("piece", {100, 0});
    piece.m_correctRotation = 270;
    auto& toggle = Unit<TapToggleUnit>("toggle", {-100, 0});
    toggle.m_target = true;
    Init();
    EXPECT_EQ(text.text, "7");
    EXPECT_FLOAT_EQ(piece.Rect().localEulerAngles.z, 270.0f);
    EXPECT_TRUE(toggle.IsSelected());
    EXPECT_EQ(anim.CurrentIndex(), 2);
    EXPECT_EQ(anim.GetComponent<Host::Image>()->sprite, &sprites[2]);
    Tap(counter);
    // The counter stands at zero for the whole test, so the refusal happens earlier in the chain
    // than the gate.
    EXPECT_EQ(m_gate->asked, 0) << "taps on a solved puzzle are refused before its play conditions";
}

TEST_F(TappingTest, RotatingPieceTurnsByItsDeltaAndSolvesOnlyAtRest) {
    auto& piece = Unit<TapRotateUnit>("piece");
    piece.m_deltaRotation = 90;
    piece.m_speed = 0.1f;
    piece.m_correctRotation = 180;
    // This second unit is never tapped and so never reaches 5. Without it the lock would be solved
    // when the piece rests at 180, and the remaining taps would be refused.
    auto& other = Unit<TapNumberUnit>("keep-unsolved", {150, 0});
    other.m_correctNumber = 5;
    Init();

    std::vector<float> rests;
    std::vector<bool> solved;
    for (int i = 0; i < 5; ++i) {
        Tap(piece);
        Tap(piece);  // during the turn: ignored
        EXPECT_TRUE(piece.IsTurning());
        // Thirty frames are enough for the turn to end at this speed, so the angle read next is a
        // resting one.
        Settle(30);
        rests.push_back(piece.Rect().localEulerAngles.z);
        solved.push_back(piece.HasSolved());
    }
    // The turn itself does not wrap 360 to 0; the next turn reads it as 0.
    EXPECT_THAT(rests, ElementsAre(90.0f, 180.0f, 270.0f, 360.0f, 90.0f));
    // The second stop, at 180, is the one that counts. The piece loses its solved state again as
    // soon as it is turned on to 270.
    EXPECT_THAT(solved, ElementsAre(false, true, false, false, false));
    EXPECT_EQ(m_gate->asked, 5) << "taps during a turn never reach the processor";
}

TEST_F(TappingTest, RotatingPieceWrapsTheLongWayRound) {
    auto& piece = Unit<TapRotateUnit>("piece");
    // From 300 a turn of 90 would reach 390, which has to come to rest as 30.
    piece.Rect().localEulerAngles.z = 300;
    piece.m_deltaRotation = 90;
    piece.m_speed = 0.1f;
    Init();
    Tap(piece);
    float lowest = 360;
    for (int i = 0; i < 30; ++i) {
        Updates(1);
        lowest = std::min(lowest, piece.Rect().localEulerAngles.z);
    }
    EXPECT_FLOAT_EQ(piece.Rect().localEulerAngles.z, 30.0f);
    EXPECT_LT(lowest, 31.0f);
}

TEST_F(TappingTest, ToggleCountsOnlyInPositionAndAfterItsTween) {
    auto& off = Unit<TapToggleUnit>("off");  // target false: solved from the start
    auto& on = Unit<TapToggleUnit>("on", {150, 0});
    on.m_target = true;
    // The unit finds this tween by its id when it gets selected. Three frames make a window in
    // which the unit is already selected but not yet solved.
    auto& select = on.Object().AddComponent<FakeTween>();
    select.m_id = "onselect";
    select.m_frames = 3;
    Init();
    EXPECT_TRUE(off.HasSolved());
    EXPECT_FALSE(on.HasSolved());

    Tap(on);
    EXPECT_TRUE(on.IsSelected());
    EXPECT_EQ(select.plays, 1);
    EXPECT_FALSE(on.HasSolved()) << "still animating";
    Tap(on);  // ignored while its tween plays
    EXPECT_TRUE(on.IsSelected());
    // Four frames are one more than the tween lasts, so it has ended and the unit counts. The two
    // further frames below are for the lock to notice.
    Settle(4);
    EXPECT_TRUE(on.HasSolved());
    Settle(2);
    EXPECT_TRUE(m_lock->HasSolved());
}

TEST_F(TappingTest, AnimationUnitBouncesAtBothEnds) {
    std::vector<Host::Sprite> sprites(4);
    auto& anim = Unit<TapAnimUnit>("anim");
    for (int i = 0; i < 4; ++i) {
        sprites[i].name = "frame" + std::to_string(i);
        // Widths run 10, 20, 30, 40, so the size of the picture tells which frame is up: frame 2
        // must make the unit 30 x 20. It is also the one frame with its flag set, which mirrors
        // it.
        sprites[i].pixelRect = {0, 0, 10.0f * (i + 1), 20};
        anim.m_animData.push_back({&sprites[i], i == 2});
    }
    anim.m_correctIdx = 3;
    Init();
    EXPECT_EQ(anim.CurrentIndex(), 0);

    std::vector<int> shown;
    // No update runs between the taps, so passing the correct frame 3 on the third tap does not
    // stop the walk. At frame 3 the step turns round to give 2, and at 0 it turns round again to
    // give 1.
    for (int i = 0; i < 7; ++i) {
        Tap(anim);
        shown.push_back(anim.CurrentIndex());
        // Frame 2 comes up twice, on the second and the fourth tap, so its sprite, size and
        // mirroring are checked in both directions.
        if (anim.CurrentIndex() == 2) {
            EXPECT_EQ(anim.GetComponent<Host::Image>()->sprite, &sprites[2]);
            EXPECT_EQ(anim.Rect().sizeDelta, Vector2(30, 20));
            EXPECT_EQ(anim.Rect().localScale.x, -1.0f);
        }
    }
    EXPECT_THAT(shown, ElementsAre(1, 2, 3, 2, 1, 0, 1));
}

TEST_F(TappingTest, AnimationUnitWithOneFrameStaysPutWithAnError) {
    Host::Sprite only{"only", "", {0, 0, 8, 8}};
    auto& anim = Unit<TapAnimUnit>("anim");
    anim.m_animData.push_back({&only, false});
    Init();
    // With a single frame there is no neighbour to step to from either end, so the index has to
    // stay at 0 instead of running out of the list.
    Tap(anim);
    Tap(anim);
    EXPECT_EQ(anim.CurrentIndex(), 0);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "needs two to step through"));
}

// ---- the dial ----

class DialTest : public TappingTest {
protected:
    // A dial with code 1, 2, 3 and ten tap areas; each area turns the dial by -10 degrees per digit.
    TapDialUnit& AreaDial() {
        auto& dial = Unit<TapDialUnit>("dial");
        dial.m_correctDigits = {1, 2, 3};
        dial.m_isUsingTapArea = true;
        for (int d = 0; d < 10; ++d) {
            // The list is indexed by digit: 0 turns to -10, 4 to -50 and 9 to -100. A test that
            // needs other angles changes the list after this call and before Init().
            dial.m_rotationAngle.push_back(-10.0f * static_cast<float>(d + 1));
            Host::SceneObject* area = dial.Object().CreateChild("digit" + std::to_string(d));
            // The areas stand 40 apart and are 30 wide, from -200 for digit 0 to 160 for digit 9,
            // so they do not overlap and a tap at the middle of one hits no other.
            area->Rect().anchoredPosition = {-200.0f + 40.0f * d, -200};
            area->Rect().sizeDelta = {30, 30};
            area->AddComponent<Host::Image>();
            area->AddComponent<TapDialUnitTapArea>().m_digit = d;
        }
        return dial;
    }
    void Dial(TapDialUnit& dial, std::initializer_list<int> digits) {
        for (int d : digits) {
            // Goes straight to the dial and skips the event system. The digit counts once the dial
            // is home, so each turn is run to its end before the next digit; the limit of 200
            // frames keeps a dial that never stops from hanging the test.
            dial.TapAreaTapped(d);
            for (int i = 0; i < 200 && dial.IsTurning(); ++i) Updates(1);
        }
    }
};

TEST_F(DialTest, WrongDigitThatOpensTheCodeStartsANewAttempt) {
    auto& dial = AreaDial();
    Init();
    // The third digit should be 3, so 1 is wrong, but it is also the first digit of the code and
    // is kept as the start of a new attempt. The 2 then makes it 1, 2, and the single 3 below
    // completes it.
    Dial(dial, {1, 2, 1, 2});
    EXPECT_FALSE(dial.HasSolved());
    Dial(dial, {3});
    EXPECT_TRUE(dial.HasSolved());
}

TEST_F(DialTest, WrongDigitThatDoesNotOpenTheCodeNeedsTheWholeCodeAgain) {
    auto& dial = AreaDial();
    Init();
    // Here 3 comes where 2 is due and cannot start the code, so the attempt is emptied. The
    // following 2 and 3 cannot start it either, which leaves nothing entered.
    Dial(dial, {1, 3, 2, 3});
    EXPECT_FALSE(dial.HasSolved());
    Dial(dial, {1, 2, 3});
    EXPECT_TRUE(dial.HasSolved());
}

// The display shows the attempt as it comes home; a wrong digit stays up a moment as dialled,
// the puzzle hears of the wrong try once, and a restored solve shows the whole code.
TEST_F(DialTest, DisplayShowsTheAttemptAndAWrongCodeIsReportedThenCleared) {
    auto& dial = AreaDial();
    auto& shown = dial.Object().CreateChild("display")->AddComponent<Host::Text>();
    dial.m_display = &shown;
    m_lock->Object().AddComponent<ProbeObserver>();
    Init();
    // Counts the journal afresh at each call, so the same lambda shows zero reports before the
    // wrong digit and one after it.
    auto unsolved = [] { return std::count(Journal().begin(), Journal().end(), "obs.Unsolved"); };
    EXPECT_EQ(shown.text, "\u2013  \u2013  \u2013");
    Dial(dial, {1, 2});
    EXPECT_EQ(shown.text, "1  2  \u2013");
    EXPECT_EQ(unsolved(), 0);
    Dial(dial, {5});
    EXPECT_EQ(shown.text, "1  2  5");
    EXPECT_EQ(unsolved(), 1);
    // The wrong attempt stays readable for a while; ninety frames are enough for it to be cleared
    // back to three dashes.
    Updates(90);
    EXPECT_EQ(shown.text, "\u2013  \u2013  \u2013");
    Dial(dial, {1, 2, 3});
    EXPECT_TRUE(dial.HasSolved());
    EXPECT_EQ(shown.text, "1  2  3");

    auto& restored = Unit<TapDialUnit>("restored");
    restored.m_correctDigits = {4, 2};
    auto& code = restored.Object().CreateChild("display")->AddComponent<Host::Text>();
    restored.m_display = &code;
    // No digit has been dialled on this unit, so the text can come from nowhere but its code. With
    // a code of two digits it also shows that the display follows the code's length.
    restored.ForceSolve();
    EXPECT_EQ(code.text, "4  2");
}

TEST_F(DialTest, TapAreaTurnsTheDialOutAndBackBeforeTheDigitCounts) {
    auto& dial = AreaDial();
    // The code is cut to one digit so that this single turn decides the solve.
    dial.m_correctDigits = {4};
    Init();
    Tap(*dial.Object().Find("digit4")->GetComponent<TapDialUnitTapArea>());
    ASSERT_TRUE(dial.IsTurning());
    float furthest = 0;
    while (dial.IsTurning()) {
        // Checked in each frame of the turn, out and back, so a digit that counted at the far
        // point instead of at home would fail here.
        EXPECT_FALSE(dial.HasSolved());
        dial.TapAreaTapped(1);  // ignored during the turn
        Updates(1);
        furthest = std::min(furthest, dial.Rect().localEulerAngles.z);
    }
    // Angles go negative, so the smallest one seen is the far point: digit 4 has the angle -10 * 5
    // = -50.
    EXPECT_FLOAT_EQ(furthest, -50.0f);
    EXPECT_FLOAT_EQ(dial.Rect().localEulerAngles.z, 0.0f);
    EXPECT_TRUE(dial.HasSolved());
    // The accepted tap is the one question asked. The calls made in each frame of the turn are
    // dropped before they get to the processor.
    EXPECT_EQ(m_gate->asked, 1);
}

TEST_F(DialTest, TapPositionPicksTheSectorCounterClockwiseFromTheRight) {
    auto& dial = Unit<TapDialUnit>("dial", {100, 50});
    // Ten sectors of 36 degrees each. They are numbered from 1 at the right, and the tenth stands
    // for digit 0.
    dial.m_maxDigit = 10;
    dial.m_correctDigits = {3};
    dial.Rect().sizeDelta = {300, 300};
    Init();
    const Vector2 centre = dial.Rect().WorldPosition();
    auto at = [&](float degrees) {
        // A radius of 100 keeps the points inside the dial, whose half width is 150.
        const float r = 100.0f, rad = degrees * 3.14159265f / 180.0f;
        return centre + Vector2{r * std::cos(rad), r * std::sin(rad)};
    };
    struct Case {
        float degrees;
        int digit;
    };
    // The sector is the angle divided by 36, rounded down, plus one: 100 gives 2 + 1 = 3. The pair
    // 215 and 220 lies on either side of the border at 216, and 330 and 359 both fall in the tenth
    // sector, digit 0.
    for (Case c : {Case{5, 1}, Case{100, 3}, Case{215, 6}, Case{220, 7}, Case{330, 0}, Case{359, 0}})
        EXPECT_EQ(dial.DigitAt(at(c.degrees)), c.digit) << c.degrees << " degrees";

    TapAt(at(100));
    ASSERT_TRUE(dial.IsTurning());
    float furthest = 0;
    while (dial.IsTurning()) {
        Updates(1);
        furthest = std::min(furthest, dial.Rect().localEulerAngles.z);
    }
    // Without tap areas the dial turns by the angle that was tapped, so a tap at 100 degrees takes
    // it to about -100. The tolerance covers the rounding in the tapped point.
    EXPECT_NEAR(furthest, -100.0f, 1.0f);
    EXPECT_TRUE(dial.HasSolved());
}

TEST_F(DialTest, DialWithoutSectorsOrAnglesIgnoresTheTapWithAnError) {
    auto& plain = Unit<TapDialUnit>("plain", {250, 150});
    plain.m_maxDigit = 0;
    plain.m_correctDigits = {1};
    auto& areas = AreaDial();
    areas.m_rotationAngle.resize(3);  // digits 3 to 9 have no angle
    Init();

    Tap(plain);
    EXPECT_FALSE(plain.IsTurning());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no sectors"));
    Tap(*areas.Object().Find("digit5")->GetComponent<TapDialUnitTapArea>());
    EXPECT_FALSE(areas.IsTurning());
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "has no angle for digit 5"));
    EXPECT_EQ(m_gate->asked, 0) << "ignored before the processor, so no tap sound either";
    // One error for each of the two taps, so neither is reported twice.
    EXPECT_EQ(m_log.Count(Host::LogLevel::Error), 2u);

    areas.TapAreaTapped(2);
    EXPECT_TRUE(areas.IsTurning()) << "digits with an angle still work";
}

TEST_F(DialTest, ProcessorRefusesTapsWhilePlayIsForbidden) {
    auto& dial = AreaDial();
    Init();
    m_gate->m_allow = false;
    dial.TapAreaTapped(1);
    EXPECT_FALSE(dial.IsTurning());
    // The gate is opened again before the lock is made busy, so the second refusal can come from
    // the busy state alone.
    m_gate->m_allow = true;
    m_lock->SetIsBusy(true);
    dial.TapAreaTapped(1);
    EXPECT_FALSE(dial.IsTurning());
}

// The tap sound goes through the engine's audio system, and only for taps the dial accepts.
TEST_F(DialTest, AcceptedTapSoundsAndATapDuringTheTurnDoesNot) {
    TestSupport::TempDir res;
    const std::string oldRoot = Host::Resources::Root();
    Host::Resources::SetRoot(res.Path());
    // Anything cached under the old root is dropped, so the files written below are the ones that
    // get loaded.
    Host::Resources::ClearCaches();
    AudioTest::WriteWav(res.File("audio/sfx/click.wav"), 0.05f);
    TestSupport::WriteFile(res.File("prefabs/sys/audio.prefab.json"), R"({"name": "Audio",
        "components": [{"type": "AudioManager", "m_bgmSource": "@Audio/Bgm", "m_sfxSources": ["@Audio/Fx"]}],
        "children": [{"name": "Bgm", "components": [{"type": "CSound"}]},
                     {"name": "Fx", "components": [{"type": "CSound"}]}]})");
    // The engine names the audio prefab as a system template, so that file has to be written
    // before the engine is created.
    Host::Content::InstantiateFromText(
        R"({"name": "Engine", "components": [{"type": "VelEngine", "m_systemTemplates": ["prefabs/sys/audio"]}]})",
        "engine.json", nullptr);
    m_starter.engine = Velmora::Core::VelEngine::Instance();
    ASSERT_NE(m_starter.engine, nullptr);
    Velmora::SfxManager* sfx = m_starter.engine->GetSystem<Velmora::AudioManager>()->Sfx();

    m_tapping->m_tapSound = Velmora::SfxData("click");
    auto& dial = AreaDial();
    dial.m_rotationAngle[1] = -100;  // a long turn: 0.2 s out and 0.2 s back
    Init();
    dial.TapAreaTapped(1);
    Frames(1);
    EXPECT_TRUE(sfx->IsSoundPlaying("click"));
    // The clip lasts 0.05 s and the turn 0.4 s. After these frames the sound is over while the
    // dial still moves, so a sound heard after the next tap could only be a new one.
    Frames(10);
    ASSERT_FALSE(sfx->IsSoundPlaying("click"));
    ASSERT_TRUE(dial.IsTurning());
    dial.TapAreaTapped(2);
    Frames(1);
    EXPECT_FALSE(sfx->IsSoundPlaying("click"));
    // Root and caches are static too, and the temporary folder goes away with this test, so both
    // are reset for the tests that follow.
    Host::Resources::SetRoot(oldRoot);
    Host::Resources::ClearCaches();
}

}  // namespace

namespace {

// A lock of every tapping unit, left half set and found again after a restart: a wheel (0 to
// 9, opens at 2), a switch, a piece that turns by 90 degrees (opens at 180), a picture of
// three frames (opens on the last) and a dial (code 1 2 3) dialled through its tap areas.
class TappingStateTest : public KindTest {
protected:
    // The sprites exist before Build() takes their addresses.
    TappingStateTest() : m_frames(3) { Build(); }
    // Run once here and again by each restart, so it points every member at the newly made units.
    // The order in which the units are made is the order of their entries in the saved state.
    void Build() {
        m_puzzle->Object().AddComponent<PuzzleTapping>();
        m_wheel = &Piece("wheel", {-300, 0})->AddComponent<TapNumberUnit>();
        m_wheel->m_text = &m_wheel->Object().CreateChild("number")->AddComponent<Host::Text>();
        m_wheel->m_correctNumber = 2;
        m_switch = &Piece("switch", {-150, 0})->AddComponent<TapToggleUnit>();
        m_switch->m_target = true;
        m_piece = &Piece("piece", {0, 0})->AddComponent<TapRotateUnit>();
        m_piece->m_correctRotation = 180;
        m_piece->m_speed = 0.1f;
        m_picture = &Piece("picture", {150, 0})->AddComponent<TapAnimUnit>();
        for (Host::Sprite& frame : m_frames) m_picture->m_animData.push_back({&frame, false});
        m_picture->m_correctIdx = 2;
        m_dial = &Piece("dial", {300, 0})->AddComponent<TapDialUnit>();
        m_dial->m_correctDigits = {1, 2, 3};
        m_dial->m_isUsingTapArea = true;
        m_dial->m_display = &m_dial->Object().CreateChild("display")->AddComponent<Host::Text>();
        for (int d = 0; d < 10; ++d) {
            m_dial->m_rotationAngle.push_back(-10.0f * static_cast<float>(d + 1));
            Piece("digit" + std::to_string(d), {-200.0f + 40.0f * d, -200}, {30, 30}, &m_dial->Object())
                ->AddComponent<TapDialUnitTapArea>()
                .m_digit = d;
        }
    }
    void Dial(int digit) {
        m_dial->TapAreaTapped(digit);
        Settle(60);
    }
    // What each unit shows: the number, the switch, the angle, the frame, the dial's display.
    std::string Shown() const {
        // Read from the units themselves, so two equal strings mean the lock looks the same. The
        // angle is cut to a whole number.
        return m_wheel->m_text->text + " " + (m_switch->IsSelected() ? "on" : "off") + " " +
               std::to_string(static_cast<int>(m_piece->Rect().localEulerAngles.z)) + " " +
               std::to_string(m_picture->CurrentIndex()) + " " + m_dial->Shown();
    }

    // Owned by the fixture and not rebuilt by Build(), so a picture made after a restart can still
    // be compared with the same sprite addresses.
    std::vector<Host::Sprite> m_frames;
    TapNumberUnit* m_wheel = nullptr;
    TapToggleUnit* m_switch = nullptr;
    TapRotateUnit* m_piece = nullptr;
    TapAnimUnit* m_picture = nullptr;
    TapDialUnit* m_dial = nullptr;
};

TEST_F(TappingStateTest, AHalfSetLockIsSavedOnceEachTapPlayedOutAndStandsAsItWasLeftAfterARestart) {
    Init();
    // The wheel is listed twice because it takes two taps to get from 0 to its correct 2; the
    // switch needs one.
    for (const Host::Component* unit :
         std::initializer_list<const Host::Component*>{m_wheel, m_wheel, m_switch})
        Tap(unit->Object());
    Updates(1);
    // One entry per unit: the wheel's number, the switch as 0 or 1, the piece's count of 90 degree
    // turns, the picture's frame with the direction of its next step, and the digits dialled so
    // far.
    const std::string before = R"({"m_units":[[2],[1],[0],[0,1],[]]})";
    EXPECT_EQ(SavedState(), before);
    Tap(m_piece->Object());
    Updates(1);
    EXPECT_EQ(SavedState(), before) << "a turn is kept once it is home";
    Settle(30);
    Tap(m_picture->Object());
    Dial(1);
    // After the turn the piece stands at one step, 90 degrees, the picture at frame 1 still going
    // forward, and the dial holds its first digit.
    EXPECT_EQ(SavedState(), R"({"m_units":[[2],[1],[1],[1,1],[1]]})");
    const std::string shown = Shown();
    EXPECT_EQ(shown, "2 on 90 1 1  \u2013  \u2013");

    // The units of the old lock are replaced, so the earlier pointers are refreshed by Build() and
    // not kept.
    Restart([this] { Build(); });
    Settle(30);
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(m_picture->GetComponent<Host::Image>()->sprite, &m_frames[1]);
    EXPECT_FALSE(Solved());
    // The dial goes on from the digit dialled before the restart.
    Tap(m_piece->Object());
    // The piece is now at 180. The picture's tap takes it from 1 to 2, because its direction was
    // saved as well, and with the wheel and switch already right the digits 2 and 3 complete the
    // lock.
    Settle(30);
    Tap(m_picture->Object());
    Dial(2);
    Dial(3);
    Settle(30);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(m_log.Warnings().empty());
}

// Saved states that these units cannot show: the lock starts as content sets it up, with one
// warning; one that cannot be read is one error.
TEST_F(TappingStateTest, SavedStatesThatDoNotFitTheLockStartItAfresh) {
    // Each entry differs in one place from the state [2],[1],[1],[1,1],[1], which does fit, so
    // each one tests a single rule.
    const char* broken[] = {
        R"({"m_units":[[2],[1],[1],[1,1]]})",          // a unit missing
        R"({"m_units":[[10],[1],[1],[1,1],[1]]})",     // past the wheel's 9
        R"({"m_units":[[2],[2],[1],[1,1],[1]]})",      // a switch with three positions
        R"({"m_units":[[2],[1],[5],[1,1],[1]]})",      // past the piece's round of 0, 90 .. 360
        R"({"m_units":[[2],[1],[1],[3,1],[1]]})",      // no fourth frame
        R"({"m_units":[[2],[1],[1],[1,0],[1]]})",      // frames that step by nothing
        R"({"m_units":[[2],[1],[1],[1,1],[2]]})",      // digits that do not start the code
        R"({"m_units":[[2],[1],[1],[1,1],[1,2,3]]})",  // the whole code, which would have opened it
    };
    for (const char* saved : broken) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build(); });
        // One entry that does not fit rejects the whole state: the other units go back to their
        // starting look too, instead of being restored in part.
        EXPECT_EQ(Shown(), "0 off 0 0 \u2013  \u2013  \u2013");
        EXPECT_THAT(m_log.Warnings(), ElementsAre(::testing::HasSubstr("does not fit these 5 pieces")));
        // The rejected state is dropped and not written back, and a lock at its start saves
        // nothing until it is played.
        EXPECT_EQ(SavedState(), "");
    }
    // These values are at the edge but fit: 4 turns of 90 make 360, the picture is at frame 1 on
    // its way back to 0, and the dial has no digits yet.
    RestartFrom(R"({"m_units":[[4],[1],[4],[1,-1],[]]})", [this] { Build(); });
    EXPECT_EQ(Shown(), "4 on 360 1 \u2013  \u2013  \u2013")
        << "a full turn round stands at 360, as the tap left it";
    // Here the units are a string instead of a list, so reading itself fails. That is logged as
    // one error and no warning, and the lock again starts afresh.
    RestartFrom(R"({"m_units":"five"})", [this] { Build(); });
    EXPECT_EQ(Shown(), "0 off 0 0 \u2013  \u2013  \u2013");
    EXPECT_THAT(m_log.Errors(), ElementsAre(::testing::HasSubstr("cannot be read")));
    EXPECT_TRUE(m_log.Warnings().empty());
}

}  // namespace
