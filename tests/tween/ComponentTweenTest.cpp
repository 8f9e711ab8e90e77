/*
 * Tests the tween classes that live as components on scene objects, built either from prefab JSON
 * or in code. A component carries plain data fields; Setup builds an inner tween from them, and
 * Play and UpdateTween then work on that tween, so data has to be filled in before Setup. A
 * TweenChainer component does this for its object's tweens when it starts in the first frame, and
 * afterwards drives them every frame. Some tests therefore advance the world with Frames, while
 * others call UpdateTween by hand to control the exact step. The sprite animation tests look up
 * their clips in a sprite table shared by the whole process.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "platform/ComponentRegistry.h"
#include "platform/Content.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "tween/TweenChainer.h"
#include "tween/TweenComponent.h"
#include "tween/TweenSpriteAnim.h"

using namespace Velmora;
using namespace Velmora::Tween;
using Host::Vector2;
using TweenTest::Events;
using TweenTest::RecordingListener;

namespace {

class ComponentTween : public TestSupport::WorldTest {
protected:
    ComponentTween() {
        // The sprite table is static, so it is emptied before filling and again in the destructor;
        // otherwise sprites would carry over from one test to the next.
        Host::Sprites::Clear();
        for (const char* name : {"f0", "f1", "f2"})
            Host::Sprites::Add({name, "sprites/test.png", {0, 0, 20, 20}});
        Host::Sprites::Add({"wide", "sprites/test.png", {0, 0, 128, 32}});
    }
    ~ComponentTween() override { Host::Sprites::Clear(); }

    Host::SceneObject* Load(const std::string& json) {
        return Host::Content::InstantiateFromText(json, "test.prefab.json", nullptr);
    }

    // Creates a new object on each call, so several animations in one test never draw to the same
    // image. The world owns the component; the returned reference is good only as long as its
    // object. Setup is left to the caller, which can still change clips or loop data first.
    TweenSpriteAnim& Anim(std::vector<std::pair<const char*, float>> clips, float startDelay = 0.0f) {
        Host::SceneObject* o = m_world->CreateObject("anim");
        o->AddComponent<Host::Image>();
        auto& anim = o->AddComponent<TweenSpriteAnim>();
        anim.m_tweenData.m_id = "blink";
        anim.m_startDelay = startDelay;
        for (auto [name, duration] : clips) {
            SpriteAnimData clip;
            clip.m_sprite = Host::Sprites::Find(name);
            clip.m_time = TimeData(duration);
            anim.m_clips.push_back(clip);
        }
        return anim;
    }
    // Gives an empty string as long as no sprite has been set, which the start delay test uses to
    // tell that nothing has been shown yet.
    static std::string Shown(const TweenSpriteAnim& anim) {
        return anim.GetComponent<Host::Image>()->SpriteName();
    }
};

// "show" is shared by the panel's move and the inactive child's animation, while "hide" belongs to
// the fade alone, so one Play call can start several tweens or just one. Only "show" is listed in
// m_playOnCreate.
constexpr const char* kPanel = R"({
  "name": "Panel",
  "components": [
    {"type": "Image"},
    {"type": "TweenChainer", "m_tweenerType": 0, "m_playOnCreate": ["show"]},
    {"type": "TweenMove", "m_tweenData": {"m_id": "show"}, "m_type": 0,
     "m_moveData": [{"m_pos": {"x": 0, "y": 100},
                     "m_tween": {"m_tweenType": 1, "m_easeType": 2,
                                 "m_timeData": {"m_duration": {"m_min": 1, "m_max": 1}}}}],
     "m_loopData": {"m_loopCount": 0, "m_loopType": 0}},
    {"type": "TweenFade", "m_tweenData": {"m_id": "hide"}, "m_type": 1,
     "m_fadeData": [{"m_alpha": 0, "m_tween": {"m_timeData": {"m_duration": {"m_min": 0.5, "m_max": 0.5}}}}],
     "m_loopData": {"m_loopCount": 0, "m_loopType": 0}, "m_shouldFlipOnStart": true}
  ],
  "children": [
    {"name": "Icon", "active": false, "components": [
      {"type": "Image"},
      {"type": "TweenSpriteAnim", "m_tweenData": {"m_id": "show"},
       "m_clips": [{"m_sprite": "f0", "m_time": {"m_duration": {"m_min": 0.1, "m_max": 0.1}}, "m_maxSize": 0,
                    "m_shouldChangePos": true, "m_pos": {"x": 3, "y": 4}}],
       "m_loopData": {"m_loopCount": 0, "m_loopType": 0}, "m_startDelay": 0}
    ]}
  ]
})";

TEST_F(ComponentTween, ChainerFromContentPlaysItsStartIdsAndDrivesThemEveryFrame) {
    Host::SceneObject* panel = Load(kPanel);
    ASSERT_NE(panel, nullptr);
    // The message after << is evaluated only when the check fails, so index 0 is not read from an
    // empty list.
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    auto* chainer = panel->GetComponent<TweenChainer>();
    auto* move = panel->GetComponent<TweenMove>();
    auto* fade = panel->GetComponent<TweenFade>();
    ASSERT_NE(chainer, nullptr);
    ASSERT_EQ(move->m_moveData.size(), 1u);
    // The content stores the easing as the number 2, which has to arrive as OutQuad; reordering
    // the enumeration would change what existing content means.
    EXPECT_EQ(move->m_moveData[0].m_tween.m_easeType, Easing::OutQuad);
    EXPECT_TRUE(fade->m_shouldFlipOnStart);
    Frames(1);  // starts the chainer: "show" plays, "hide" waits
    EXPECT_TRUE(move->IsPlaying());
    EXPECT_FALSE(fade->IsPlaying());
    // Long enough for the one second move to finish.
    Frames(120);
    EXPECT_EQ(panel->Rect().anchoredPosition, Vector2(0, 100));
    // The inactive child's sprite animation shares the id and was registered and played too.
    EXPECT_EQ(panel->Find("Icon")->Rect().anchoredPosition, Vector2(3, 4));

    chainer->Play("hide");
    // The prefab lists no AlphaGroup, so the one found here was added at run time.
    auto* group = panel->GetComponent<Host::AlphaGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f);  // flipped: a fade-out starts opaque
    Frames(60);
    EXPECT_EQ(group->alpha, 0.0f);
    // A group that has faded to 0 must also stop taking input.
    EXPECT_FALSE(group->interactable);
}

TEST_F(ComponentTween, ChainerWithNoStartIdsWaitsForPlay) {
    Host::SceneObject* o = m_world->CreateObject("quiet");
    o->AddComponent<Host::Image>();
    auto& move = o->AddComponent<TweenMove>();
    move.m_tweenData.m_id = "go";
    move.m_moveData = {MoveData({50, 0}, 0.5f, TweenType::To, Easing::Linear, 0)};
    // The move's data is complete before the first frame runs, because that is when the chainer
    // registers the tween and sets it up.
    auto& chainer = o->AddComponent<TweenChainer>();
    Frames(30);
    // Registration does not depend on start ids: the inner tween exists although nothing was asked
    // to play.
    EXPECT_NE(move.Inner(), nullptr);  // registered and set up
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(0, 0));
    chainer.Play("go");
    Frames(60);
    EXPECT_EQ(o->Rect().anchoredPosition, Vector2(50, 0));
}

TEST_F(ComponentTween, ReplayJumpsRunningTweensToTheirEndsThenStartsFromThere) {
    Host::SceneObject* o = m_world->CreateObject("hop");
    o->AddComponent<Host::Image>();
    auto& move = o->AddComponent<TweenMove>();
    move.m_tweenData.m_id = "hop";
    move.m_moveData = {MoveData({0, 10}, 1.0f, TweenType::By, Easing::Linear, 0)};
    auto& chainer = o->AddComponent<TweenChainer>();
    // Setting this after AddComponent is early enough, as the chainer reads it when it starts in
    // the first frame.
    chainer.m_playOnCreate = {"hop"};
    Frames(10);
    EXPECT_GT(o->Rect().anchoredPosition.y, 0.0f);
    EXPECT_LT(o->Rect().anchoredPosition.y, 10.0f);
    chainer.Replay();
    // Replay takes the running move straight to its end at 10 before it starts again. The new By
    // run reads 10 as its start and so ends at 20.
    EXPECT_EQ(o->Rect().anchoredPosition.y, 10.0f);
    Frames(120);
    EXPECT_EQ(o->Rect().anchoredPosition.y, 20.0f);
}

TEST_F(ComponentTween, WrapperBeforeSetupIsReportedAndHarmless) {
    Host::SceneObject* o = m_world->CreateObject("raw");
    auto& fade = o->AddComponent<TweenFade>();
    fade.m_tweenData.m_id = "early";
    EXPECT_EQ(fade.TweenId(), "early");
    m_log.Clear();
    fade.Play();
    fade.Stop();
    fade.FastForward();
    EXPECT_FALSE(fade.UpdateTween(0.1f));
    EXPECT_FALSE(fade.IsPlaying());
    // Five calls without an inner tween leave a single error in the log, so a component updated
    // every frame does not flood it.
    EXPECT_EQ(m_log.Errors().size(), 1u);
}

TEST_F(ComponentTween, SecondSetupReplacesTheInnerTweenAndItsListener) {
    Events events;
    RecordingListener first(events, "first/");
    RecordingListener second(events, "second/");
    Host::SceneObject* o = m_world->CreateObject("shared");
    o->AddComponent<Host::Image>();
    auto& scale = o->AddComponent<TweenScale>();
    scale.m_tweenData.m_id = "pop";
    scale.m_scaleData = {ScaleData({2, 2}, 0.5f, Easing::Linear, 0)};
    scale.Setup(&first);
    // Kept only to compare addresses. The second Setup replaces this tween, so the pointer must
    // not be used afterwards.
    ITween* before = scale.Inner();
    scale.Setup(&second);
    EXPECT_NE(scale.Inner(), before);
    scale.Play();
    while (scale.UpdateTween(0.25f)) {
    }
    // The first listener hears nothing, not even an end, because it went away with the tween it
    // was given to.
    EXPECT_EQ(events, (Events{"second/will:pop", "second/did:pop"}));
}

TEST_F(ComponentTween, NumberAndColourWrappersDriveTheirText) {
    Host::SceneObject* o = m_world->CreateObject("score");
    auto& text = o->AddComponent<Host::Text>();
    auto& number = o->AddComponent<TweenNumber>();
    number.m_type = TargetType::Text;
    number.m_numData = NumberData(0, 250, Easing::OutCubic, TimeData(1.0f));
    auto& color = o->AddComponent<TweenColor>();
    color.m_type = TargetType::Text;
    color.m_colorData = {ColorData({1, 0, 0, 1}, TweenData(TimeData(1.0f)))};
    auto& rotation = o->AddComponent<TweenRotation>();
    rotation.m_type = TargetType::LayoutRect;
    rotation.m_rotationData = {RotationData(90, 1.0f, Easing::Linear, 0)};
    // The list type is spelled out because the three addresses have different pointer types, from
    // which a plain braced list could not deduce one.
    for (ITween* t : std::initializer_list<ITween*>{&number, &color, &rotation}) {
        t->Setup(nullptr);
        t->Play();
        while (t->UpdateTween(0.25f)) {
        }
    }
    // The counter ends on a whole number written without decimals.
    EXPECT_EQ(text.text, "250");
    EXPECT_EQ(text.color, Host::Color(1, 0, 0, 1));
    EXPECT_EQ(o->Rect().localEulerAngles.z, 90.0f);
}

// Frame lengths in binary fractions so the timer sums are exact: 0.125 s, 0.25 s, 0.125 s.
TEST_F(ComponentTween, SpriteAnimationShowsEachClipForItsTimeAndKeepsTheLast) {
    auto& anim = Anim({{"f0", 0.125f}, {"f1", 0.25f}, {"f2", 0.125f}});
    anim.Setup(nullptr);
    anim.Play();
    std::vector<std::string> shown;
    while (anim.UpdateTween(0.03125f)) shown.push_back(Shown(anim));
    // A later clip shows from the update that ends the one before, then spends an update
    // leaving its delay and d / dt updates running: 1 + 1 + d / dt. The first has no update
    // before it. The update that ends the last clip returns false and is not recorded.
    std::vector<std::string> expected;
    // 0.125 / 0.03125 is 4, so f0 is seen 1 + 4 = 5 times. f1 gets 1 + 1 + 8 = 10 and f2 gets 1 +
    // 1 + 4 = 6, giving 21 recorded updates before the one that returns false.
    expected.insert(expected.end(), 5, "f0");
    expected.insert(expected.end(), 10, "f1");
    expected.insert(expected.end(), 6, "f2");
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Shown(anim), "f2");
    EXPECT_FALSE(anim.IsPlaying());
}

TEST_F(ComponentTween, SpriteAnimationLoopsFollowTheLoopData) {
    auto& restart = Anim({{"f0", 0.125f}, {"f1", 0.125f}, {"f2", 0.125f}});
    // A loop count of 1 means one more pass after the first, so the clips run twice in total.
    restart.m_loopData = LoopData(1, Loop::Restart);
    auto& yoyo = Anim({{"f0", 0.125f}, {"f1", 0.125f}, {"f2", 0.125f}});
    yoyo.m_loopData = LoopData(1, Loop::Yoyo);
    for (TweenSpriteAnim* anim : {&restart, &yoyo}) {
        anim->Setup(nullptr);
        anim->Play();
    }
    // Records a sprite only when it differs from the one before, so the result shows the order of
    // clips and not how long each stayed. A clip played twice in a row would appear once.
    auto distinct = [](TweenSpriteAnim& anim) {
        std::vector<std::string> seq;
        while (anim.UpdateTween(0.0625f))
            if (seq.empty() || seq.back() != Shown(anim)) seq.push_back(Shown(anim));
        return seq;
    };
    EXPECT_EQ(distinct(restart), (std::vector<std::string>{"f0", "f1", "f2", "f0", "f1", "f2"}));
    // The way back appears as f1, f0: f2 is listed once at the turn.
    EXPECT_EQ(distinct(yoyo), (std::vector<std::string>{"f0", "f1", "f2", "f1", "f0"}));
    EXPECT_EQ(Shown(yoyo), "f0");
}

TEST_F(ComponentTween, StartDelayHoldsTheFirstSecondOncePerSetup) {
    // The delay belongs to Setup, not to Play, so it runs in both cases; what differs is whether
    // anything follows it.
    for (const bool play : {true, false}) {
        auto& anim = Anim({{"f1", 0.25f}}, 1.0f);
        anim.Setup(nullptr);
        if (play) anim.Play();
        // Four steps of 0.25 reach exactly 1.0, which still counts as waiting. Only the fifth goes
        // past it.
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(anim.UpdateTween(0.25f)) << i;
        EXPECT_EQ(Shown(anim), "");
        EXPECT_EQ(anim.UpdateTween(0.25f), play);  // the delay is over; the run (if any) begins
        EXPECT_EQ(Shown(anim), play ? "f1" : "");
    }
    auto& again = Anim({{"f2", 0.25f}}, 1.0f);
    again.Setup(nullptr);
    again.Play();
    while (again.UpdateTween(0.25f)) {
    }
    // Blanks the image so that an f2 seen later can only come from the replay.
    again.GetComponent<Host::Image>()->SetSprite(nullptr);
    again.Replay();
    EXPECT_TRUE(again.UpdateTween(0.25f));
    EXPECT_EQ(Shown(again), "f2");  // no second start delay
}

TEST_F(ComponentTween, ClipMaxSizeShrinksTheSpritesOwnSizeAndZeroKeepsTheImageSize) {
    auto& anim = Anim({{"wide", 0.125f}});
    Host::LayoutRect& rect = anim.Object().Rect();
    rect.sizeDelta = {300, 300};
    anim.m_clips[0].m_maxSize = 64.0f;
    anim.Setup(nullptr);
    anim.Play();
    anim.UpdateTween(0.1f);
    // The sprite is 128 by 32. Its longer side is brought down to 64, a factor of 0.5, and the
    // other side follows to 16; the 300 by 300 the rect had before plays no part.
    EXPECT_EQ(rect.Size(), Vector2(64, 16));

    auto& keep = Anim({{"wide", 0.125f}});
    keep.Object().Rect().sizeDelta = {300, 300};
    keep.Setup(nullptr);
    keep.Play();
    keep.UpdateTween(0.1f);
    EXPECT_EQ(keep.Object().Rect().Size(), Vector2(300, 300));
}

TEST_F(ComponentTween, SpriteAnimationWithoutClipsIsReportedAndStaysIdle) {
    auto& anim = Anim({});
    anim.Setup(nullptr);
    // Cleared after Setup, so the single error counted below comes from Play and the calls after
    // it.
    m_log.Clear();
    anim.Play();
    EXPECT_FALSE(anim.IsPlaying());
    EXPECT_FALSE(anim.UpdateTween(0.1f));
    EXPECT_EQ(m_log.Errors().size(), 1u);
    EXPECT_TRUE(m_log.Contains("no clips"));
}

TEST_F(ComponentTween, BrokenContentIsReportedAndStillLoads) {
    // Holds three separate mistakes: a sprite name that is not in the table, a field the component
    // does not have, and an object where m_moveData expects an array.
    const char* broken = R"({"name": "Bad", "components": [
      {"type": "Image"},
      {"type": "TweenSpriteAnim", "m_clips": [{"m_sprite": "nope"}], "m_colour": 1},
      {"type": "TweenMove", "m_moveData": {"m_pos": 3}}
    ]})";
    Host::SceneObject* o = Load(broken);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "nope"));
    EXPECT_TRUE(m_log.Contains(Host::LogLevel::Error, "m_colour"));
    // A lower bound, since one mistake may be reported more than once.
    EXPECT_GE(m_log.Errors().size(), 3u);
    auto* anim = o->GetComponent<TweenSpriteAnim>();
    ASSERT_NE(anim, nullptr);
    anim->Setup(nullptr);
    anim->Play();
    // The clip with the unknown sprite must still run to an end; if it never finished, this loop
    // would hang.
    while (anim->UpdateTween(0.1f)) {
    }
}

TEST_F(ComponentTween, EveryTweenComponentIsRegisteredForContent) {
    auto& registry = Host::ComponentRegistry::Instance();
    for (const char* name : {"TweenMove", "TweenRotation", "TweenScale", "TweenFade", "TweenColor",
                             "TweenNumber", "TweenSpriteAnim", "TweenChainer"}) {
        // Content refers to components by these names, so renaming one breaks the prefabs that use
        // it.
        EXPECT_TRUE(registry.Has(name)) << name;
    }
    // Play can also be looked up by name, which lets it be called without a compiled reference to
    // the class.
    EXPECT_NE(registry.FindMethod("TweenChainer", "Play"), nullptr);
}

}  // namespace
