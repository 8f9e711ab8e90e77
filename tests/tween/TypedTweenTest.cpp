/*
 * Runs the typed tweens (move, fade, rotation, scale, colour and number) on real scene objects and
 * checks what ends up in their components. A typed tween turns its records into segments at Play,
 * reading the object's current state for the start, and updates then write to the image, text,
 * group or rectangle. Bad combinations must log one error and leave the tween idle. The last tests
 * run two tweens side by side, one writing positions directly to the object and one going through
 * the record, and demand equal results. The world and the captured log come from the fixture's
 * base class.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "tween/CTypedTween.h"
#include "tween/TargetOps.h"
#include "tween/TargetText.h"

using namespace Velmora;
using namespace Velmora::Tween;
using Host::Vector2;
using TweenTest::Events;
using TweenTest::RecordingListener;

namespace {

class TypedTween : public TestSupport::WorldTest {
protected:
    Host::SceneObject* ImageObject(const char* name = "pic") {
        Host::SceneObject* o = m_world->CreateObject(name);
        o->AddComponent<Host::Image>();
        return o;
    }
    template <class Tween>
    static int Run(Tween& tween, float dt = 0.25f) {
        // Stops after 10000 updates, so a tween that fails to end gives a failed check and not a
        // hang.
        int n = 0;
        while (tween.UpdateTween(dt) && n < 10000) ++n;
        return n;
    }
};

TEST_F(TypedTween, ByMovesAccumulateFromWhereverTheObjectIsAtPlay) {
    Host::SceneObject* o = ImageObject();
    o->Rect().anchoredPosition = {20, 50};
    CTweenMove move({.object = o,
                     .type = TargetType::Image,
                     .data = {MoveData({0, -100}, 1.0f, TweenType::By, Easing::OutQuad, 0.0f)}});
    // The start is read at Play, not at construction. The first run goes from 50 to -50; the
    // second reads -50 and goes on to -150. A stored start would bring it back to -50.
    move.Play();
    Run(move);
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(20, -50));
    move.Play();
    Run(move);
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(20, -150));
}

TEST_F(TypedTween, SegmentsChainFromEachOthersEnds) {
    Host::SceneObject* o = ImageObject();
    o->Rect().anchoredPosition = {5, 5};
    CTweenMove move({.object = o,
                     .id = "path",
                     .type = TargetType::LayoutRect,
                     .data = {MoveData({100, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f),
                              MoveData({0, 50}, 1.0f, TweenType::By, Easing::Linear, 0.0f)}});
    move.Play();
    std::vector<Vector2> seen;
    while (move.UpdateTween(0.5f)) seen.push_back(o->Rect().anchoredPosition);
    // With steps of 0.5 s, index 0 is the start, index 1 is halfway and index 2 is the end of the
    // first segment. The By segment then adds (0, 50) to that end, (100, 0), and not to the
    // object's first position (5, 5).
    EXPECT_EQ(seen[2], Vector2(100, 0));
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(100, 50));
}

// Every segment owns its values, so turning round retraces the path instead of scrambling it.
TEST_F(TypedTween, YoyoOverSeveralSegmentsReturnsToTheFirstStart) {
    Host::SceneObject* o = ImageObject();
    CTweenMove move({.object = o,
                     .id = "zigzag",
                     .data = {MoveData({10, 0}, 1.0f, TweenType::To, Easing::Linear, 0.0f),
                              MoveData({10, 10}, 1.0f, TweenType::To, Easing::Linear, 0.0f)},
                     .loop = LoopData(1, Loop::Yoyo)});
    move.Play();
    // The highest point shows that the second segment was really played; the end position alone
    // would also fit a tween that did not move.
    float maxY = 0;
    while (move.UpdateTween(0.25f)) maxY = std::max(maxY, o->Rect().anchoredPosition.y);
    EXPECT_EQ(maxY, 10.0f);
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(0, 0));
}

TEST_F(TypedTween, FadeWithFlipShowsTheStartAlphaAsSoonAsItPlays) {
    // With flip, the old alpha does not matter: a fade to 1 starts at 0, and the fades to 0 and
    // 0.5 start at 1. The first case shows why it is useful, as 1 to 1 would otherwise change
    // nothing.
    const struct {
        float before;
        float to;
        float shownAtPlay;
    } cases[] = {{1.0f, 1.0f, 0.0f}, {0.3f, 1.0f, 0.0f}, {0.3f, 0.0f, 1.0f}, {0.0f, 0.5f, 1.0f}};
    for (const auto& c : cases) {
        Host::SceneObject* o = ImageObject();
        auto* image = o->GetComponent<Host::Image>();
        image->color.a = c.before;
        CTweenFade fade(
            {.object = o, .data = {FadeData(c.to, 1.0f, Easing::Linear, 0.0f)}, .flipOnStart = true});
        fade.Play();
        // Checked before any update. Without this write at Play, the object would keep its old
        // alpha until the first update.
        EXPECT_EQ(image->color.a, c.shownAtPlay) << c.before << " -> " << c.to;
        Run(fade);
        EXPECT_EQ(image->color.a, c.to);
    }
}

TEST_F(TypedTween, FadeWithoutFlipStartsFromTheCurrentAlpha) {
    Host::SceneObject* o = ImageObject();
    auto* image = o->GetComponent<Host::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0.5f};
    CTweenFade fade({.object = o, .data = {FadeData(1.0f, 1.0f, Easing::Linear, 0.0f)}});
    fade.Play();
    // The first update leaves the delay and the second is halfway from 0.5 to 1, which gives 0.75.
    fade.UpdateTween(0.5f);
    fade.UpdateTween(0.5f);
    EXPECT_FLOAT_EQ(image->color.a, 0.75f);
    EXPECT_EQ(image->color.r, 0.2f);  // only alpha moves
}

TEST_F(TypedTween, AlphaGroupTakesInputOnlyWhileFullyOpaque) {
    Host::SceneObject* o = m_world->CreateObject("panel");
    // Creating the tween is enough to add the missing group; the check below runs before Play.
    CTweenFade out(
        {.object = o, .type = TargetType::AlphaGroup, .data = {FadeData(0.5f, 1.0f, Easing::Linear, 0.0f)}});
    auto* group = o->GetComponent<Host::AlphaGroup>();
    ASSERT_NE(group, nullptr);  // added on demand
    out.Play();
    out.UpdateTween(0.25f);  // the delay writes the start, 1: still taking input
    EXPECT_TRUE(group->interactable);
    // A quarter of the way from 1 to 0.5 is 0.875, and that already switches input off.
    out.UpdateTween(0.25f);  // first value below 1
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    Run(out);
    EXPECT_EQ(group->alpha, 0.5f);

    CTweenFade in(
        {.object = o, .type = TargetType::AlphaGroup, .data = {FadeData(1.0f, 1.0f, Easing::Linear, 0.0f)}});
    in.Play();
    in.UpdateTween(0.25f);
    // Halfway from 0.5 to 1. Input stays off until the alpha is fully back at 1.
    in.UpdateTween(0.5f);
    EXPECT_FALSE(group->interactable);  // 0.75 is not enough
    Run(in);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    // The second fade found the group added by the first and used it instead of adding another.
    EXPECT_EQ(o->GetComponents<Host::AlphaGroup>().size(), 1u);
}

TEST_F(TypedTween, RotationReadsWholeDegreesFromZeroTo360) {
    // The angle is wrapped into one turn first and rounded afterwards, so 359.6 reads as 360 and
    // not 0, and -0.2 becomes 359.8 and then 360. Halves go to the even number: 10.5 gives 10 and
    // 11.5 gives 12.
    const struct {
        float z;
        float read;
    } cases[] = {{359.6f, 360.0f}, {-90.0f, 270.0f}, {720.4f, 0.0f}, {10.5f, 10.0f},
                 {11.5f, 12.0f},   {-0.2f, 360.0f},  {45.0f, 45.0f}, {-360.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_EQ(TargetOps::RoundedRotation(c.z), c.read) << c.z;
}

TEST_F(TypedTween, RotationTurnsThroughTheArithmeticDifference) {
    Host::SceneObject* o = ImageObject();
    o->Rect().localEulerAngles = {5, 5, 350};
    CTweenRotation turn({.object = o,
                         .type = TargetType::LayoutRect,
                         .data = {RotationData(0.0f, 1.0f, Easing::Linear, 0.0f)}});
    turn.Play();
    turn.UpdateTween(0.5f);
    turn.UpdateTween(0.5f);
    // Halfway from 350 to 0 is 175: the object turns back through the whole range and does not
    // take the short way of 10 degrees. The x and y angles, 5 before, are set to 0 by the write.
    EXPECT_EQ(o->Rect().localEulerAngles, Host::Vector3(0, 0, 175));
    Run(turn);
    EXPECT_EQ(o->Rect().localEulerAngles.z, 0.0f);
}

TEST_F(TypedTween, ScaleWritesBothAxesAndNoDepth) {
    Host::SceneObject* o = ImageObject();
    CTweenScale grow({.object = o, .data = {ScaleData({2, 3}, 1.0f, Easing::Linear, 0.0f)}});
    grow.Play();
    Run(grow);
    // The depth scale becomes 0, not 1, because the two-value record is written as a full vector.
    EXPECT_EQ(o->Rect().localScale, Host::Vector3(2, 3, 0));
}

TEST_F(TypedTween, ColourTweensImagesAndTexts) {
    Host::SceneObject* pic = ImageObject();
    Host::SceneObject* label = m_world->CreateObject("label");
    auto& text = label->AddComponent<Host::Text>();
    text.color = {0, 0, 0, 1};
    // No type is given here, so the default target, the image, is used; the text tween has to name
    // its type.
    CTweenColor tint(
        {.object = pic, .data = {ColorData({1, 0, 0, 0.5f}, TweenData(Easing::Linear, TimeData(1.0f)))}});
    CTweenColor ink({.object = label,
                     .id = "ink",
                     .type = TargetType::Text,
                     .data = {ColorData({0, 1, 0, 1}, TweenData(TimeData(1.0f)))}});
    tint.Play();
    ink.Play();
    Run(tint);
    Run(ink);
    EXPECT_EQ(pic->GetComponent<Host::Image>()->color, Host::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(text.color, Host::Color(0, 1, 0, 1));
}

TEST_F(TypedTween, ColourArraysSetTheComponentsTheyHaveAndRefuseMoreThanFour) {
    Host::SceneObject* o = ImageObject();
    auto* image = o->GetComponent<Host::Image>();
    image->color = {0.5f, 0.5f, 0.5f, 0.5f};
    CTween<TweenColorData> tween(TargetType::Image, o, "raw");
    // Two values set red and green; blue and alpha keep their 0.5.
    tween.SetValues(FloatArray{1, 0});
    EXPECT_EQ(image->color, Host::Color(1, 0, 0.5f, 0.5f));
    m_log.Clear();
    tween.SetValues(FloatArray{0, 0, 0, 0, 0});
    // The same bad call again: it is refused again but not logged again, so a tween that fails on
    // each frame cannot flood the log.
    tween.SetValues(FloatArray{0, 0, 0, 0, 0});
    EXPECT_EQ(image->color, Host::Color(1, 0, 0.5f, 0.5f));
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(TypedTween, TextFadeMovesOnlyTheTextAlpha) {
    Host::SceneObject* label = m_world->CreateObject("label");
    auto& text = label->AddComponent<Host::Text>();
    CTweenFade fade(
        {.object = label, .type = TargetType::Text, .data = {FadeData(0.0f, 1.0f, Easing::Linear, 0.0f)}});
    fade.Play();
    Run(fade);
    EXPECT_EQ(text.color, Host::Color(1, 1, 1, 0));
}

TEST_F(TypedTween, NumberFormatIsAWholeNumber) {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, unlike rotations, which round
    // halves to even. A small negative such as -0.4 must print as 0 without a minus sign, and
    // large values have no separators or exponent.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.0f, "0"},
                 {9.6f, "10"},
                 {2.5f, "3"},
                 {-2.5f, "-3"},
                 {-0.4f, "0"},
                 {123.49f, "123"},
                 {1234567.0f, "1234567"},
                 {-17.0f, "-17"}};
    for (const auto& c : cases) EXPECT_EQ(TargetText::FormatNumber(c.value), c.shown) << c.value;
}

TEST_F(TypedTween, IdIsTheObjectNameUnlessGiven) {
    Host::SceneObject* o = ImageObject("Door");
    CTweenMove byName({.object = o, .data = {MoveData({1, 1}, 1.0f, TweenType::To, Easing::Linear, 0.0f)}});
    CTweenMove withId({.object = o, .id = "open"});
    // An empty id that was given is kept as it is; the object's name stands in when no id is given
    // at all.
    CTweenMove emptyId({.object = o, .id = ""});
    CTweenNumber number({.object = o});
    EXPECT_EQ(byName.TweenId(), "Door");
    EXPECT_EQ(withId.TweenId(), "open");
    EXPECT_EQ(emptyId.TweenId(), "");
    EXPECT_EQ(number.TweenId(), "Door");
}

TEST_F(TypedTween, ListenerGivenToTheConstructorHearsTheRun) {
    Events events;
    RecordingListener listener(events);
    Host::SceneObject* o = ImageObject("Lid");
    CTweenRotation turn(
        {.object = o, .data = {RotationData(90, 0.5f, Easing::Linear, 0.0f)}, .listener = &listener});
    turn.Start();
    Run(turn);
    EXPECT_EQ(events, (Events{"will:Lid", "did:Lid"}));
}

TEST_F(TypedTween, FadeInitReplacesSegmentsLoopAndFlipForTheNextPlay) {
    Host::SceneObject* o = ImageObject();
    auto* image = o->GetComponent<Host::Image>();
    CTweenFade fade({.object = o, .data = {FadeData(0.0f, 1.0f, Easing::Linear, 0.0f)}});
    // Replaces all that the constructor was given: the target alpha 0 becomes 1, and a yoyo and a
    // flip are added. The flip makes the run start at 0, so the way back ends at 0 as well, after
    // a peak of 1.
    fade.Init({FadeData(1.0f, 1.0f, Easing::Linear, 0.0f)}, LoopData(1, Loop::Yoyo), true);
    fade.Play();
    EXPECT_EQ(image->color.a, 0.0f);
    float peak = 0;
    while (fade.UpdateTween(0.25f)) peak = std::max(peak, image->color.a);
    EXPECT_EQ(peak, 1.0f);
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(TypedTween, UnsupportedCombinationsAreReportedOnceAndStayIdle) {
    Host::SceneObject* pic = ImageObject("pic");
    Host::SceneObject* bare = m_world->CreateObject("bare");
    // Drops whatever the setup may have logged, so the count below covers the six constructors
    // alone.
    m_log.Clear();
    const MoveData step({1, 1}, 1.0f, TweenType::To, Easing::Linear, 0);
    CTweenMove moveOnGroup({.object = pic, .type = TargetType::AlphaGroup, .data = {step}});
    CTweenFade fadeOnRect(
        {.object = pic, .type = TargetType::LayoutRect, .data = {FadeData(0, 1, Easing::Linear, 0)}});
    CTweenFade fadeWithoutImage({.object = bare, .data = {FadeData(0, 1, Easing::Linear, 0)}});
    CTweenNumber numberOnImage(
        {.object = pic, .id = "n", .data = NumberData(0, 1, Easing::Linear, TimeData(1))});
    // A value outside the enumerators, as a bad cast or damaged data could produce. It must end in
    // the error branch like the known but unsupported types.
    CTweenMove unknownType({.object = pic, .type = static_cast<TargetType>(7), .data = {step}});
    CTweenMove noObject({.object = nullptr, .data = {step}});
    // One error for each of the six, logged at construction. The same count after the loop shows
    // that playing, updating and fast-forwarding a dead tween add no more.
    EXPECT_EQ(m_log.Errors().size(), 6u);
    EXPECT_TRUE(m_log.Contains("cannot drive move values"));
    EXPECT_TRUE(m_log.Contains("has no Image"));
    for (ITween* t : std::initializer_list<ITween*>{&moveOnGroup, &fadeOnRect, &fadeWithoutImage,
                                                    &numberOnImage, &unknownType, &noObject}) {
        t->Play();
        EXPECT_FALSE(t->IsPlaying());
        EXPECT_FALSE(t->UpdateTween(0.1f));
        t->FastForward();
    }
    EXPECT_EQ(m_log.Errors().size(), 6u);
    // A group is added on demand for a fade, but a move that cannot use one must leave the object
    // as it was.
    EXPECT_EQ(pic->GetComponent<Host::AlphaGroup>(), nullptr);
}

TEST_F(TypedTween, EmptyRecordListIsReportedAndStaysIdle) {
    Host::SceneObject* o = ImageObject();
    m_log.Clear();
    CTweenFade fade({.object = o, .id = "nothing", .flipOnStart = true});
    fade.Play();
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_EQ(m_log.Errors().size(), 1u);
    // With no segment there is no target alpha to flip from, so the flip must not touch the image.
    EXPECT_EQ(o->GetComponent<Host::Image>()->color.a, 1.0f);
}

}  // namespace

namespace {

// A position target of a game's own: no direct store, so every value goes through the
// record and SetTargetData.
class PlainPosition : public ITweenTarget<TweenMoveData> {
public:
    TweenMoveData& GetTargetData(TweenMoveData& data) override {
        data.TargetData = {position.x, position.y};
        return data;
    }
    void SetTargetData(TweenMoveData& data) override {
        // A record with fewer than two values is ignored, which keeps the reads of index 0 and 1
        // in range.
        if (data.TargetData.size() >= 2) position = {data.TargetData[0], data.TargetData[1]};
    }
    Vector2 position;
};

}  // namespace

// Positions over an image go straight onto its rectangle; they must match, frame by frame,
// what the same segments show through the record, over delays, restarts and yoyo turns, and
// the record must read the same when asked mid-run.
TEST_F(TypedTween, DirectPositionsMatchTheRecordPathFrameByFrame) {
    for (Loop loop : {Loop::Restart, Loop::Yoyo}) {
        // Builds a new list on each call, so the two tweens share no segments. The three cover a
        // delay with a bounce, a back curve without a delay, and a delayed segment of zero length
        // that jumps to its end.
        const auto nodes = [] {
            return std::vector<TweenLerpData>{
                TweenLerpData(FloatArray{0, 0}, FloatArray{100, 40},
                              TweenData(Easing::OutBounce, TimeData(0.5f, 0.2f))),
                TweenLerpData(FloatArray{100, 40}, FloatArray{-30, 10},
                              TweenData(Easing::InOutBack, TimeData(0.3f))),
                TweenLerpData(FloatArray{-30, 10}, FloatArray{5, 5},
                              TweenData(Easing::Linear, TimeData(0.0f, 0.1f))),
            };
        };
        Host::SceneObject* o = ImageObject();
        CTween<TweenMoveData> direct(TargetType::Image, o, "direct");
        PlainPosition plain;
        CTween<TweenMoveData> viaRecord(&plain, "record");
        direct.Play(nodes(), LoopData(2, loop));
        viaRecord.Play(nodes(), LoopData(2, loop));
        int updates = 0;
        for (bool running = true; running; ++updates) {
            running = direct.UpdateTween(0.06f);
            // Both tweens must be stepped in each round, and they must also end on the same
            // update. The positions are compared exactly, without a tolerance.
            ASSERT_EQ(viaRecord.UpdateTween(0.06f), running);
            const Vector2 p = o->Rect().anchoredPosition;
            ASSERT_EQ(p.x, plain.position.x) << "update " << updates;
            ASSERT_EQ(p.y, plain.position.y) << "update " << updates;
            // Reads the record at updates 3, 10, 17 and so on. In the six updates between, nothing
            // asks for it, so a record that fell behind shows up here, and a read that disturbed
            // the run would show in the next positions.
            if (updates % 7 == 3) {
                const FloatArray& record = direct.Record().TargetData;
                ASSERT_EQ(record, (FloatArray{p.x, p.y})) << "update " << updates;
            }
        }
        // A pass takes about 23 updates, so three passes are well above 40; a lower count would
        // mean that loops were skipped.
        EXPECT_GT(updates, 40);

        // Fast-forwarded mid-run, both land on the last segment's end.
        direct.Play(nodes(), LoopData(-1, loop));
        viaRecord.Play(nodes(), LoopData(-1, loop));
        // The first segment needs four updates to leave its 0.2 s delay, so nine end inside its
        // interpolation, with two segments and an endless loop still ahead.
        for (int i = 0; i < 9; ++i) {
            direct.UpdateTween(0.06f);
            viaRecord.UpdateTween(0.06f);
        }
        direct.FastForward();
        viaRecord.FastForward();
        EXPECT_EQ(o->Rect().anchoredPosition.x, plain.position.x);
        EXPECT_EQ(o->Rect().anchoredPosition.y, plain.position.y);
    }
}

// While a direct segment waits, its values go onto the object alone; whoever stops it, plays
// it again or reads it then finds in the record what the record path would hold.
TEST_F(TypedTween, DirectRecordHoldsWhatAWaitingSegmentShowed) {
    const auto nodes = [](float from) {
        return std::vector<TweenLerpData>{
            TweenLerpData(FloatArray{from, 2}, FloatArray{100, 40},
                          TweenData(Easing::OutQuad, TimeData(0.3f, 0.3f))),
        };
    };
    Host::SceneObject* o = ImageObject();
    CTween<TweenMoveData> direct(TargetType::Image, o, "direct");
    PlainPosition plain;
    CTween<TweenMoveData> viaRecord(&plain, "record");
    // Compares the index as well as the values, since a record with the right values could still
    // stand at the wrong place.
    const auto expectSameRecords = [&](const char* when) {
        EXPECT_EQ(direct.Record().TargetData, viaRecord.Record().TargetData) << when;
        EXPECT_EQ(direct.Record().CurIdx, viaRecord.Record().CurIdx) << when;
    };
    const auto step = [&](int updates) {
        // A failed ASSERT inside a lambda leaves the lambda and not the test, so the checks after
        // it still run.
        for (int i = 0; i < updates; ++i) ASSERT_EQ(direct.UpdateTween(0.06f), viaRecord.UpdateTween(0.06f));
    };

    direct.Play(nodes(7), LoopData(0));
    viaRecord.Play(nodes(7), LoopData(0));
    // Two steps make 0.12 s of a 0.3 s delay. The object shows the start (7, 2), and Stop has to
    // bring that into the record.
    step(2);  // waiting
    direct.Stop();
    viaRecord.Stop();
    expectSameRecords("stopped while waiting");

    // Played again while waiting: before its first update the record still holds what the
    // last run showed.
    direct.Play(nodes(9), LoopData(0));
    viaRecord.Play(nodes(9), LoopData(0));
    step(3);
    // The run before showed (9, 2) for three updates. That is what the record must hold now; the
    // new start, -5, may appear in it after the next update and not sooner.
    direct.Play(nodes(-5), LoopData(0));
    viaRecord.Play(nodes(-5), LoopData(0));
    expectSameRecords("played again while waiting");
    step(1);
    expectSameRecords("waiting in the new run");

    // Values given while waiting are the ones written, not what the wait showed.
    direct.SetValues(FloatArray{11, 12});
    viaRecord.SetValues(FloatArray{11, 12});
    expectSameRecords("values set while waiting");
    EXPECT_EQ(o->Rect().anchoredPosition.x, 11.0f);
    // Twenty steps are 1.2 s, more than the delay and duration of 0.3 s each. The surplus updates
    // return false from both tweens and must leave the record alone.
    step(20);
    expectSameRecords("finished");
    EXPECT_EQ(o->Rect().anchoredPosition.x, plain.position.x);
}
