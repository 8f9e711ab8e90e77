/*
 * Drives the swipe-operated puzzle pieces with pointer events: knobs that turn to the finger,
 * gauges that fill, sliders held to a track, and blocks that are slid aside for a running target.
 * Tests set up the pieces, call Init() and then press, move and lift a pointer, with updates in
 * between where the target or the saving needs them. Knobs, gauges and sliders are judged when the
 * finger lifts, while the blocks puzzle is solved by the target getting out. Some tests restart
 * from saved states, good and bad, and there the order in which pieces were registered is the
 * order of the saved values.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KindFixture.h"
#include "puzzle/kinds/CircularSwipingUnit.h"
#include "puzzle/kinds/FillSwipingUnit.h"
#include "puzzle/kinds/LinearSwipingUnit.h"
#include "puzzle/kinds/PuzzleSwipeBlocks.h"
#include "puzzle/kinds/PuzzleSwiping.h"
#include "puzzle/kinds/SliderUnit.h"

namespace {

using namespace PuzzleFakes;
using Host::Vector2;

class SwipingTest : public KindTest {
protected:
    SwipingTest() { m_swiping = &m_puzzle->Object().AddComponent<PuzzleSwiping>(); }
    // Makes a piece that is its own swipe target and registers it with the puzzle. Set the
    // returned unit's fields before Init(); the order of calls becomes the order of m_units, and
    // so of the saved values.
    template <class T>
    T& Unit(const std::string& name, Vector2 pos, Vector2 size = {100, 100}) {
        Host::SceneObject* obj = Piece(name, pos, size);
        T& unit = obj->AddComponent<T>();
        unit.m_target = obj;
        m_swiping->m_units.push_back(&unit);
        return unit;
    }
    PuzzleSwiping* m_swiping = nullptr;
};

TEST_F(SwipingTest, KnobPointsAtTheFingerAndCountsOnlyWhenTheSwipeEnds) {
    auto& knob = Unit<CircularSwipingUnit>("knob", {0, 0}, {200, 200});
    // Accepts 80 to 100 degrees. The last finger position, 3 across and 80 up, lies at about 87.9
    // degrees, so the knob is already inside the leeway while the finger is down and only the lift
    // can change the verdict.
    knob.m_correctRotation = 90;
    knob.m_leeway = 10;
    knob.m_angleOffset = 0;
    auto& any = Unit<CircularSwipingUnit>("any", {250, 0});
    any.m_correctRotation = -1;  // every rotation counts, from the start
    Init();
    EXPECT_TRUE(any.HasSolved());
    EXPECT_FALSE(knob.HasSolved());

    const Vector2 c = At(knob.m_target);
    m_events.PointerDown(0, c + Vector2{60, 0});
    for (Vector2 p : {Vector2{60, 20}, Vector2{40, 50}, Vector2{3, 80}}) m_events.PointerMove(0, c + p);
    EXPECT_NEAR(knob.Target()->localEulerAngles.z, 88.0f, 1.0f);
    EXPECT_FALSE(knob.HasSolved()) << "judged only at the end of the swipe";
    m_events.PointerUp(0, c + Vector2{3, 80});
    EXPECT_TRUE(knob.HasSolved());
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());

    const float before = knob.Target()->localEulerAngles.z;
    Drag(c + Vector2{60, 0}, c + Vector2{0, -60});
    EXPECT_FLOAT_EQ(knob.Target()->localEulerAngles.z, before) << "a solved puzzle takes no swipe";
}

TEST_F(SwipingTest, KnobLeewayIsNotWrappedRoundTheCircle) {
    auto& knob = Unit<CircularSwipingUnit>("knob", {0, 0}, {200, 200});
    knob.m_correctRotation = 355;
    Init();
    const Vector2 c = At(knob.m_target);
    struct Case {
        float degrees;
        bool solved;
    };
    // 350 is 5 degrees off and counts, 344 is 11 off and does not. 2 lies only 7 away round the
    // circle, but the plain difference is 353, so it is refused.
    for (Case k : {Case{350, true}, Case{2, false}, Case{344, false}}) {
        const float rad = k.degrees * 3.14159265f / 180.0f;
        Drag(c + Vector2{0, -70}, c + Vector2{70 * std::cos(rad), 70 * std::sin(rad)});
        EXPECT_EQ(knob.HasSolved(), k.solved) << k.degrees;
    }
}

TEST_F(SwipingTest, GaugeFillsDownwardsAndCountsOnlyAfterTheFingerLifts) {
    auto& gauge = Unit<FillSwipingUnit>("gauge", {0, 0}, {80, 300});
    auto& img = *gauge.m_target->GetComponent<Host::Image>();
    img.fillAmount = 0.0f;
    gauge.m_slideImg = &img;
    gauge.m_correctFillAmount = 0.6f;
    gauge.m_leeway = 0.05f;
    Init();
    const Vector2 c = At(gauge.m_target);
    m_events.PointerDown(0, c + Vector2{0, 100});
    m_events.PointerMove(0, c + Vector2{0, 80});    // begins the drag: -20
    // Travel from the start is 20 + 580 = 600 units, which gives 0.6: a full gauge takes 1000
    // units of travel, not the 300 of its height.
    m_events.PointerMove(0, c + Vector2{0, -500});  // -580
    EXPECT_NEAR(gauge.Fill(), 0.6f, 0.001f);
    EXPECT_FALSE(gauge.HasSolved()) << "not while the finger is down";
    m_events.PointerUp(0, c + Vector2{0, -500});
    EXPECT_TRUE(gauge.HasSolved());

    gauge.m_leeway = 0.0f;
    Drag(c, c + Vector2{0, -2000});
    EXPECT_FLOAT_EQ(gauge.Fill(), 1.0f) << "clamped at full";

    // Drawn at half size (a smaller screen), half the pixels of travel fill it as far.
    img.fillAmount = 0.0f;
    m_puzzle->Object().Rect().localScale = {0.5f, 0.5f, 1.0f};
    // Measured again after the change of scale. 150 pixels at half size are 300 units of travel,
    // hence the 0.3 expected below.
    const Vector2 small = At(gauge.m_target);
    Drag(small, small + Vector2{0, -150});
    EXPECT_NEAR(gauge.Fill(), 0.3f, 0.02f);
}

TEST_F(SwipingTest, SliderFollowsTheFingerAlongItsTrackAndKeepsItsOvershoot) {
    auto& knob = Unit<SliderUnit>("knob", {-100, 0}, {40, 40});
    knob.m_min = {-100, 0};
    knob.m_max = {100, 0};
    knob.m_correctPos = {-100, 0};
    knob.m_speed = 0.005f;
    knob.m_leeway = 10;
    Init();
    EXPECT_FALSE(knob.HasSolved()) << "already in place, but not until a swipe has ended";
    const Vector2 start = At(knob.m_target);
    // The finger 100 ahead: each step moves the knob by half the track, 0.005 per unit.
    m_events.PointerDown(0, start);
    m_events.PointerMove(0, start + Vector2{100, 0});
    EXPECT_NEAR(knob.TrackPosition(), 0.5f, 1e-4f);
    EXPECT_NEAR(knob.Target()->anchoredPosition.x, 0.0f, 0.01f);
    // The finger is placed ahead of the knob's new position each time, so each move adds another
    // 0.5: 1.0, 1.5, 2.0. The shown position stops at the end of the track, but the track position
    // goes on.
    for (int i = 0; i < 3; ++i) m_events.PointerMove(0, At(knob.m_target) + Vector2{100, 0});
    EXPECT_NEAR(knob.Target()->anchoredPosition.x, 100.0f, 0.01f) << "held at the end";
    EXPECT_GT(knob.TrackPosition(), 1.5f) << "the overshoot is kept";
    // Takes 0.5 off 2.0 and leaves 1.5, so the knob does not stir until the overshoot has been
    // used up.
    m_events.PointerMove(0, At(knob.m_target) + Vector2{-100, 0});
    EXPECT_NEAR(knob.Target()->anchoredPosition.x, 100.0f, 0.01f) << "still past the end";
    m_events.PointerUp(0, At(knob.m_target));
    EXPECT_FALSE(knob.HasSolved());
}

TEST_F(SwipingTest, ZeroOrOutOfRangeContentIsAnErrorLineAndNeverANaN) {
    auto& stuck = Unit<SliderUnit>("stuck", {30, 40}, {40, 40});
    // Both ends at one point give a track of no length, and dividing by that length would make the
    // position NaN. The piece is put at the shared end, away from the 30, 40 where it was built.
    stuck.m_min = stuck.m_max = {50, 50};
    auto& bent = Unit<FillSwipingUnit>("bent", {200, 0});
    bent.m_slideImg = bent.m_target->GetComponent<Host::Image>();
    bent.m_correctFillAmount = 4.0f;
    bent.m_leeway = -1.0f;
    // A sound slider beside the two faulty pieces, to show that their errors do not stop the
    // others.
    auto& fine = Unit<SliderUnit>("fine", {-200, 0}, {40, 40});
    fine.m_min = {-200, 0};
    fine.m_max = {-100, 0};
    fine.m_correctPos = {-100, 0};
    Init();
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "track whose two ends are the same point"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "correct fill of 4"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "leeway of -1"));
    EXPECT_EQ(stuck.Target()->anchoredPosition, Vector2(50, 50)) << "stays at its end";
    Drag(At(stuck.m_target), At(stuck.m_target) + Vector2{80, 0});
    EXPECT_EQ(stuck.Target()->anchoredPosition, Vector2(50, 50));
    EXPECT_FALSE(std::isnan(stuck.TrackPosition()));
    // The rest of the puzzle still plays.
    Drag(At(fine.m_target), At(fine.m_target) + Vector2{300, 0});
    EXPECT_EQ(fine.Target()->anchoredPosition, Vector2(-100, 0));
    EXPECT_TRUE(fine.HasSolved());
}

TEST_F(SwipingTest, RefusedWhilePlayIsForbiddenOrTheEntityIsBusy) {
    auto& knob = Unit<CircularSwipingUnit>("knob", {0, 0}, {200, 200});
    knob.m_correctRotation = 180;
    Init();
    const Vector2 c = At(knob.m_target);
    m_gate->m_allow = false;
    Drag(c + Vector2{60, 0}, c + Vector2{0, 60});
    EXPECT_FLOAT_EQ(knob.Target()->localEulerAngles.z, 0.0f);
    // Play is allowed again so that the second refusal can come only from the busy flag. An
    // accepted drag would leave the knob at 90 degrees.
    m_gate->m_allow = true;
    m_puzzle->SetIsBusy(true);
    Drag(c + Vector2{60, 0}, c + Vector2{0, 60});
    EXPECT_FLOAT_EQ(knob.Target()->localEulerAngles.z, 0.0f);
}

// ---- sliding blocks ----

// The target (40 x 40) starts at x -150 and runs right to pass x 150; a vertical block (40 x
// 120) at x 0 stands in its way and can slide up and down between y -150 and 150.
class BlocksTest : public KindTest {
protected:
    // Build() is separate from the constructor so that a restart can run it again; it overwrites
    // all three pointers, so none is left aimed at the old scene.
    BlocksTest() { Build(); }
    void Build() {
        m_blocks = &m_puzzle->Object().AddComponent<PuzzleSwipeBlocks>();
        m_target = Piece("target", {-150, 0}, {40, 40});
        m_blocks->m_target = m_target;
        m_blocks->m_targetEnd = 150;
        m_blocks->m_targetSpeed = 600;
        m_gateBlock = &Block("gate", {0, 0}, {40, 120}, -150, 150);
    }
    LinearSwipingUnit& Block(const std::string& name, Vector2 pos, Vector2 size, float min, float max) {
        Host::SceneObject* obj = Piece(name, pos, size);
        auto& unit = obj->AddComponent<LinearSwipingUnit>();
        unit.m_target = obj;
        unit.m_axis = SwipeAxis::Vertical;
        unit.m_min = min;
        unit.m_max = max;
        m_blocks->m_units.push_back(&unit);
        return unit;
    }
    PuzzleSwipeBlocks* m_blocks = nullptr;
    Host::SceneObject* m_target = nullptr;
    LinearSwipingUnit* m_gateBlock = nullptr;
};

TEST_F(BlocksTest, TargetRunsUntilABlockStopsItAndEscapesOnceThePathIsClear) {
    Init();
    EXPECT_FALSE(m_blocks->IsTargetMoving());
    Updates(1);
    EXPECT_TRUE(m_blocks->IsTargetMoving());
    // Dragging while the target runs is refused.
    const Vector2 gateAt = At(m_gateBlock->m_target);
    Drag(gateAt, gateAt + Vector2{0, 140});
    EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 0));
    Updates(30);
    EXPECT_FALSE(m_blocks->IsTargetMoving()) << "held up by the gate block";
    // Target and gate both reach 20 to either side, so they meet when the target's centre is at 0
    // - 20 - 20 = -40.
    EXPECT_LE(m_target->Rect().anchoredPosition.x, -40.0f + 1e-3f);

    // Raised by 140 the gate spans y 80 to 200, clear of the target's row from -20 to 20, and is
    // still under its limit of 150.
    Drag(gateAt, gateAt + Vector2{0, 140});
    EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 140));
    Updates(40);
    EXPECT_TRUE(m_blocks->HasSolved());
    Settle(3);
    EXPECT_TRUE(m_puzzle->HasSolved());
}

TEST_F(BlocksTest, ABlockDraggedIntoAnotherStopsShortOfTheWholeStep) {
    auto& roof = Block("roof", {0, 200}, {40, 40}, -150, 250);
    Init();
    Updates(30);  // the target is held up now
    const Vector2 gateAt = At(m_gateBlock->m_target);
    // One step straight into the roof block: refused whole, not shortened.
    m_events.PointerDown(0, gateAt);
    m_events.PointerMove(0, gateAt + Vector2{0, 15});
    EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 15));
    // At y 120 the gate's top edge would be at 180, just where the roof's lower edge is (200 -
    // 20). Even this contact is refused, and the gate stays at 15 instead of moving part of the
    // way.
    m_events.PointerMove(0, gateAt + Vector2{0, 120});
    EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 15));
    m_events.PointerUp(0, gateAt + Vector2{0, 120});
    EXPECT_EQ(roof.Target()->anchoredPosition, Vector2(0, 200));
}

TEST_F(BlocksTest, SlidBlocksAndTheHeldTargetAreSavedAndStandWhereTheyWereLeftAfterARestart) {
    Init();
    Updates(30);
    const Vector2 gateAt = At(m_gateBlock->m_target);
    // At y 60 the gate spans 0 to 120 and still blocks the row, so the target stays held. It
    // stands at -50, not at the -40 where the two would meet: a step into contact is dropped, not
    // shortened.
    Drag(gateAt, gateAt + Vector2{0, 60});
    Updates(2);
    EXPECT_EQ(SavedState(), R"({"m_along":[60],"m_targetAt":-50})") << "the target held up short of the gate";
    const Vector2 held = m_target->Rect().anchoredPosition;
    Restart([this] { Build(); });
    EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 60));
    EXPECT_EQ(m_target->Rect().anchoredPosition, held) << "held up where it was";
    Updates(5);
    EXPECT_EQ(m_target->Rect().anchoredPosition, held);
    Drag(At(m_gateBlock->m_target), At(m_gateBlock->m_target) + Vector2{0, 80});
    Updates(40);
    EXPECT_TRUE(m_blocks->HasSolved());
}

TEST_F(BlocksTest, SavedBlocksOffTheirTracksOrOnTheTargetStartFromContent) {
    // Wrong in turn: a block at 400, past its limit of 150; two values for one block; a target at
    // -20, whose right half lies over the gate; a target at 500, past the end at 150. Block and
    // target both go back to their starting places, even when only one of them is wrong.
    for (const char* saved :
         {R"({"m_along":[400],"m_targetAt":-40})", R"({"m_along":[0,0],"m_targetAt":-40})",
          R"({"m_along":[0],"m_targetAt":-20})", R"({"m_along":[0],"m_targetAt":500})"}) {
        SCOPED_TRACE(saved);
        RestartFrom(saved, [this] { Build(); });
        EXPECT_EQ(m_gateBlock->Target()->anchoredPosition, Vector2(0, 0));
        EXPECT_EQ(m_target->Rect().anchoredPosition, Vector2(-150, 0));
        EXPECT_THAT(m_log.Warnings(), ::testing::ElementsAre(::testing::HasSubstr("off their tracks")));
    }
}

TEST_F(BlocksTest, TargetWaitsWhileTheEntityIsNotUpdated) {
    Init();
    // Five updates get the target moving but not yet to the gate, so a standstill below is due to
    // the missing updates.
    Updates(5);
    const float x = m_target->Rect().anchoredPosition.x;
    Frames(20);  // the world runs, but nobody updates the entity: it is not shown
    EXPECT_FLOAT_EQ(m_target->Rect().anchoredPosition.x, x);
    Updates(1);
    EXPECT_GT(m_target->Rect().anchoredPosition.x, x);
}

// ---- every swiping kind restores its solved arrangement, with or without observers ----

TEST_F(SwipingTest, RestoredSolvedPuzzleShowsTheSolvedArrangement) {
    for (int observers : {0, 2}) {
        SCOPED_TRACE(observers);
        MakeEntity("restored" + std::to_string(observers));
        m_root->SetParent(m_canvas, false);
        m_puzzle = &AddPuzzleable(m_root, "puzzle", true, /*solved*/ true);
        for (int i = 0; i < observers; ++i) m_puzzle->Object().AddComponent<ProbeObserver>();
        // Unit() registers with m_swiping, so it must point to the component on this round's
        // entity, not to the one the constructor made.
        m_swiping = &m_puzzle->Object().AddComponent<PuzzleSwiping>();
        auto& knob = Unit<CircularSwipingUnit>("knob", {0, 0}, {200, 200});
        knob.m_correctRotation = 135;
        auto& gauge = Unit<FillSwipingUnit>("gauge", {150, 0});
        gauge.m_slideImg = gauge.m_target->GetComponent<Host::Image>();
        gauge.m_slideImg->fillAmount = 0.0f;
        gauge.m_correctFillAmount = 0.7f;
        auto& slider = Unit<SliderUnit>("slider", {-200, -100}, {30, 30});
        slider.m_min = {-200, -100};
        slider.m_max = {200, -100};
        slider.m_correctPos = {100, -100};

        Host::SceneObject* blocksObj = m_puzzle->Object().CreateChild("blocks");
        auto& blocks = blocksObj->AddComponent<PuzzleSwipeBlocks>();
        blocks.m_target = Piece("target", {-150, 200}, {40, 40});
        blocks.m_targetEnd = 150;
        Init();
        EXPECT_FLOAT_EQ(knob.Target()->localEulerAngles.z, 135.0f);
        EXPECT_FLOAT_EQ(gauge.Fill(), 0.7f);
        EXPECT_EQ(slider.Target()->anchoredPosition, Vector2(100, -100));
        EXPECT_GT(blocks.m_target->Rect().anchoredPosition.x, 150.0f) << "the target is out";
        EXPECT_TRUE(knob.HasSolved() && gauge.HasSolved() && slider.HasSolved() && blocks.HasSolved());
        Updates(3);
        EXPECT_FALSE(m_puzzle->CanPlay());
    }
}

}  // namespace

namespace {

// A knob (opens at 90 degrees), a gauge (opens at 0.6 full) and a slider on a 200 long track
// (opens at its middle), left as a finger set them and found again after a restart.
class SwipingStateTest : public SwipingTest {
protected:
    SwipingStateTest() { Build(); }
    void Build() {
        // The base constructor has already made one for the first call. After a restart that
        // component belongs to the old scene, so RestartAgain() sets the pointer to null and a new
        // one is made here.
        if (!m_swiping) m_swiping = &m_puzzle->Object().AddComponent<PuzzleSwiping>();
        m_knob = &Unit<CircularSwipingUnit>("knob", {-250, 0}, {200, 200});
        m_knob->m_correctRotation = 90;
        m_gauge = &Unit<FillSwipingUnit>("gauge", {0, 0}, {80, 300});
        m_gauge->m_slideImg = m_gauge->m_target->GetComponent<Host::Image>();
        m_gauge->m_slideImg->fillAmount = 0.0f;
        m_gauge->m_correctFillAmount = 0.6f;
        m_gauge->m_leeway = 0.05f;
        m_slider = &Unit<SliderUnit>("slider", {100, -200}, {40, 40});
        m_slider->m_min = {100, -200};
        m_slider->m_max = {300, -200};
        m_slider->m_correctPos = {200, -200};
        m_slider->m_leeway = 10;
    }
    void RestartAgain(const std::string* state = nullptr) {
        const auto build = [this] {
            m_swiping = nullptr;
            Build();
        };
        if (state)
            RestartFrom(*state, build);
        else
            Restart(build);
    }
    // The knob's angle, the gauge's fill and the slider's place, as the player sees them.
    std::vector<float> Shown() const {
        // Same order as the saved units. The slider gives its x, from 100 to 300, not the fraction
        // of the track that is saved; untouched content gives 0, 0, 100.
        return {m_knob->Target()->localEulerAngles.z, m_gauge->Fill(),
                m_slider->Target()->anchoredPosition.x};
    }

    CircularSwipingUnit* m_knob = nullptr;
    FillSwipingUnit* m_gauge = nullptr;
    SliderUnit* m_slider = nullptr;
};

TEST_F(SwipingStateTest, KnobsGaugesAndSlidersAreSavedOnceTheFingerLiftsAndStandAsTheyWereLeftAfterARestart) {
    Init();
    const Vector2 knob = At(m_knob->m_target);
    Drag(knob + Vector2{60, 0}, knob + Vector2{3, 80});
    const Vector2 gauge = At(m_gauge->m_target);
    Drag(gauge + Vector2{0, 100}, gauge + Vector2{0, -480}, 10, true);
    Updates(1);
    const std::string before = SavedState();
    EXPECT_NE(before, "");
    const Vector2 slider = At(m_slider->m_target);
    m_events.PointerDown(0, slider);
    m_events.PointerMove(0, slider + Vector2{100, 0});
    Updates(1);
    EXPECT_EQ(SavedState(), before) << "kept once no finger is on any of them";
    m_events.PointerUp(0, slider + Vector2{100, 0});
    Updates(1);
    EXPECT_NE(SavedState(), before);
    const std::vector<float> shown = Shown();
    EXPECT_NEAR(shown[0], 88.0f, 1.0f);
    EXPECT_NEAR(shown[1], 0.6f, 0.03f);
    EXPECT_NEAR(shown[2], 200.0f, 0.01f);

    RestartAgain();
    // Compared exactly, so the saved text must keep floats without loss.
    EXPECT_EQ(Shown(), shown);
    // The pieces count as solved straight after the restart, with no new swipe to judge them.
    EXPECT_TRUE(m_knob->HasSolved() && m_gauge->HasSolved() && m_slider->HasSolved());
    Settle(3);
    EXPECT_TRUE(Solved());
    EXPECT_TRUE(m_log.Warnings().empty());
}

TEST_F(SwipingStateTest, SavedStatesThatDoNotFitStartFromContent) {
    const std::string broken[] = {
        R"({"m_units":[[90],[0.5]]})",          // a unit missing
        R"({"m_units":[[90],[1.5],[0.5]]})",    // a gauge more than full
        R"({"m_units":[[90],[0.5],[-0.25]]})",  // a slider before its track
        R"({"m_units":[[90],[0.5],[0.5,1]]})",  // a slider with two places
        R"({"m_units":[[],[0.5],[0.5]]})",      // a knob without an angle
    };
    // One bad entry discards the whole state: the knob's 90 fits in the first four texts, yet the
    // knob comes back at 0.
    for (const std::string& saved : broken) {
        SCOPED_TRACE(saved);
        RestartAgain(&saved);
        EXPECT_EQ(Shown(), (std::vector<float>{0.0f, 0.0f, 100.0f}));
        EXPECT_THAT(m_log.Warnings(),
                    ::testing::ElementsAre(::testing::HasSubstr("does not fit these 3 pieces")));
        EXPECT_EQ(SavedState(), "");
    }
    // Well-formed JSON with text where a number belongs. This fails while reading, before the fit
    // is checked, and is logged as an error instead of a warning.
    const std::string unreadable = R"({"m_units":[["ninety"]]})";
    RestartAgain(&unreadable);
    EXPECT_EQ(Shown(), (std::vector<float>{0.0f, 0.0f, 100.0f}));
    EXPECT_THAT(m_log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("cannot be read")));
}

}  // namespace
