/*
 * Checks the small UI helpers on live layout rectangles, images, texts and animators, and the
 * toggle list on plain objects. Most layout cases hang a child under a shared 400 by 200 parent,
 * call one helper and read the result back through another, so setters and getters are tested
 * against each other. Errors are counted through the fixture's log, where a refused input must
 * leave the old value and one line. The camera case builds its objects from prefab text and lets a
 * frame pass before it looks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Content.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "ui/AnimatorExtensions.h"
#include "ui/CanvasCameraSetter.h"
#include "ui/ImageExtensions.h"
#include "ui/LayoutRectExtensions.h"
#include "ui/RectExt.h"
#include "ui/TextExt.h"
#include "ui/ToggleController.h"

namespace {

namespace LR = Velmora::LayoutRectExtensions;
using Host::Vector2;

// The constructor already uses m_world, so the base fixture has to create the world in its own
// constructor; moving that to SetUp would break every test here.
class UiHelpersTest : public TestSupport::WorldTest {
protected:
    UiHelpersTest() {
        m_parent = m_world->CreateObject("Parent");
        m_parent->Rect().sizeDelta = {400, 200};
    }
    // Every child starts at (10, 20) with the same name, so two children of equal size lie exactly
    // on top of each other until one is moved.
    Host::LayoutRect& Child(Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        Host::SceneObject* o = m_parent->CreateChild("Child");
        o->Rect().sizeDelta = size;
        o->Rect().pivot = pivot;
        o->Rect().anchoredPosition = {10, 20};
        return o->Rect();
    }
    Host::SceneObject* m_parent;
};

TEST_F(UiHelpersTest, SetSizeKeepsThePivotInPlaceAndTheAnchorsAlone) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, newSize;
    };
    // In the stretched case the anchors span the 400 by 200 parent, so a size of 150 by 80 needs a
    // size delta of -250 by -120.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 70}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 10}},
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.25f}, {5, 5}},
        {{0, 0}, {1, 1}, {0.3f, 0.7f}, {150, 80}},  // stretched: the size delta takes the difference
    };
    for (const Case& c : cases) {
        Host::LayoutRect& r = Child({100, 50}, c.pivot);
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        // Taken after the anchors are set, because changing them moves the rectangle too; only the
        // effect of SetSize may show in the comparison.
        const Vector2 pivotBefore = r.WorldPosition();
        LR::SetSize(r, c.newSize);
        EXPECT_NEAR(LR::Width(r), c.newSize.x, 1e-3f);
        EXPECT_NEAR(LR::Height(r), c.newSize.y, 1e-3f);
        EXPECT_NEAR(r.WorldPosition().x, pivotBefore.x, 1e-3f);
        EXPECT_NEAR(r.WorldPosition().y, pivotBefore.y, 1e-3f);
        EXPECT_EQ(r.anchorMin, c.anchorMin);
        EXPECT_EQ(r.anchorMax, c.anchorMax);
    }
}

TEST_F(UiHelpersTest, SizeHelpersShrinkButNeverGrow) {
    Host::LayoutRect& wide = Child({300, 150});
    // The longer side decides and the ratio is kept: 300 by 150 is scaled by 100/300 to 100 by 50.
    // Both sides of the 80 by 40 child are under the limit, so it stays.
    LR::SetMaxSize(wide, 100);
    EXPECT_NEAR(LR::Width(wide), 100, 1e-4f);
    EXPECT_NEAR(LR::Height(wide), 50, 1e-4f);
    Host::LayoutRect& small = Child({80, 40});
    LR::SetMaxSize(small, 100);
    EXPECT_EQ(LR::Size(small), (Vector2{80, 40}));

    LR::SetWidth(small, 33.333f);
    // The flag asks for a reading rounded to two decimals, 33.333 to 33.33; the stored width keeps
    // its full value.
    EXPECT_EQ(LR::Size(small, true), (Vector2{33.33f, 40}));
    LR::MultiplySize(small, 3);
    LR::DivideSize(small, 2);
    EXPECT_NEAR(LR::Height(small), 60, 1e-4f);
}

TEST_F(UiHelpersTest, RotationReadsBackAsAWholeDegreeInOneTurn) {
    // Read in [0, 360) first, then rounded: just under a full turn reads as 360, which the
    // rotating pieces and the rotation tweens expect as the top of their 0..360 range.
    const std::pair<float, float> cases[] = {{-90, 270},  {450, 90},     {10.5f, 10},
                                             {11.5f, 12}, {359.6f, 360}, {720, 0}};
    Host::LayoutRect& r = Child({10, 10});
    for (auto [set, read] : cases) {
        // Tilts left over from before must be cleared by SetRotation, so x and y start away from
        // zero in each round.
        r.localEulerAngles = {15, 25, 0};
        LR::SetRotation(r, set);
        EXPECT_EQ(r.localEulerAngles.x, 0);  // only the viewer axis
        EXPECT_EQ(LR::Rotation(r), read) << set;
    }
    // The first number of the list is the angle and the rest is ignored.
    LR::SetRotation(r, std::vector<float>{45, 99});
    EXPECT_EQ(LR::Rotation(r), 45);
}

TEST_F(UiHelpersTest, RectanglesOverlapWhenTheirEdgesTouch) {
    EXPECT_TRUE(Velmora::RectExt::Intersects({0, 0, 10, 10}, {10, 0, 10, 10}));
    EXPECT_FALSE(Velmora::RectExt::Intersects({0, 0, 10, 10}, {10.01f, 0, 10, 10}));
    EXPECT_TRUE(Velmora::RectExt::Intersects({0, 0, 10, 10}, {0, -10, 10, 10}));
    EXPECT_FALSE(Velmora::RectExt::Intersects({0, 0, 10, 10}, {0, 10.01f, 10, 10}));

    Host::LayoutRect& a = Child({10, 10});
    Host::LayoutRect& b = Child({10, 10});
    LR::SetPos(b, Vector2{20, 20});
    EXPECT_TRUE(LR::Intersects(a, b));  // a at (10, 20), b 10 along x: the edges touch
    // The extra point stands in for the position of a, not of b. With a at x 5 the centres are 15
    // apart, more than the 10 that two half widths cover; at (25, 25) they are 5 apart on both
    // axes.
    EXPECT_FALSE(LR::Intersects(a, b, {5, 20}));
    EXPECT_TRUE(LR::Intersects(a, b, {25, 25}));
    // The x and y are the anchored position, here the centre, not the lower corner at (15, 15).
    // Such a rectangle can't be mixed with corner-based ones.
    EXPECT_EQ(LR::Rect(b), (Host::Rect{20, 20, 10, 10}));
}

TEST_F(UiHelpersTest, PositionScaleAndClamp) {
    Host::LayoutRect& r = Child({10, 10});
    // The third number is dropped, and adding 5 to y gives (1, 7). The clamp further down then
    // lifts x from 1 to 2 and cuts y from 7 to 5.
    LR::SetPos(r, std::vector<float>{1, 2, 3});
    LR::AddPosY(r, 5);
    EXPECT_EQ(LR::Pos(r), (Vector2{1, 7}));
    LR::SetPos(r, std::vector<float>{9});  // too short: reported, nothing moves
    EXPECT_EQ(LR::Pos(r), (Vector2{1, 7}));
    EXPECT_EQ(m_log.Count(Host::LogLevel::Error), 1u);
    LR::Clamp(r, {2, 0}, {5, 5});
    EXPECT_EQ(LR::Pos(r), (Vector2{2, 5}));

    LR::SetScale(r, Vector2{2, 3});
    // A two-part scale writes 0 into z and does not keep the old depth scale.
    EXPECT_EQ(r.localScale, (Host::Vector3{2, 3, 0}));
    EXPECT_EQ(LR::Scale(r), (Vector2{2, 3}));
    LR::SetDefaultScale(r);
    EXPECT_EQ(LR::Scale(r), (Vector2{1, 1}));
}

TEST_F(UiHelpersTest, ScreenPointsBecomeOffsetsFromTheRootCentre) {
    // The screen size is shared by the whole process, so it is put back at the end. The checks
    // between are EXPECT and not ASSERT, since an early return would skip the restore.
    const Vector2 oldScreen = Host::Screen::Size();
    Host::Screen::SetSize(800, 600);
    Host::SceneObject* root = m_world->CreateObject("UiRoot");
    root->Rect().sizeDelta = {1600, 1200};
    struct Case {
        Vector2 screen, want;
    };
    // The root is twice the screen in each direction, so a point is taken from the screen centre
    // and doubled: (200, 450) gives (200 - 400) * 2 = -400 and (450 - 300) * 2 = 300.
    for (const Case& c : {Case{{400, 300}, {0, 0}}, Case{{0, 0}, {-800, -600}}, Case{{800, 600}, {800, 600}},
                          Case{{200, 450}, {-400, 300}}})
        EXPECT_EQ(LR::ScreenToAnchoredPos(root->Rect(), c.screen), c.want);
    Host::LayoutRect& r = Child({10, 10});
    LR::SetFromScreenPos(r, root->Rect(), {600, 150});
    EXPECT_EQ(LR::Pos(r), (Vector2{400, -300}));
    Host::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

TEST_F(UiHelpersTest, RootScalerIsFoundOnTheRootOrBelowItWhenAsked) {
    Host::LayoutRect& leaf = Child({10, 10});
    EXPECT_EQ(LR::GetRootScaler(leaf, true), nullptr);
    Host::SceneObject* holder = m_parent->CreateChild("Holder");
    auto& inner = holder->AddComponent<Host::CanvasScaler>();
    // The holder is a sibling of the leaf, not an ancestor. Without the flag only the root itself
    // is looked at, so the inner scaler is not found.
    EXPECT_EQ(LR::GetRootScaler(leaf), nullptr);
    EXPECT_EQ(LR::GetRootScaler(leaf, true), &inner);
    auto& top = m_parent->AddComponent<Host::CanvasScaler>();
    // With scalers on both, the one on the root wins over the one below it.
    EXPECT_EQ(LR::GetRootScaler(leaf, true), &top);
    EXPECT_EQ(LR::GetRootScalerRect(leaf), &m_parent->Rect());
}

TEST_F(UiHelpersTest, ImageDataAppliesAndReadsBack) {
    Host::Sprites::Add({"ui-test-door", "sprites/test.png", {0, 0, 300, 150}});
    const Host::Sprite* door = Host::Sprites::Find("ui-test-door");
    auto& image = m_parent->CreateChild("Image")->AddComponent<Host::Image>();
    EXPECT_EQ(Velmora::ImageExtensions::SpriteName(image), "");

    // The sprite argument decides the name, and the name inside the data is not used. On the way
    // back the width 40.004 is rounded to 40 and -90 degrees reads as 270.
    Velmora::ImageExtensions::SetImageData(image, door,
                                           Velmora::ImageData("ignored", {5, -6}, {40.004f, 20}, -90));
    const Velmora::ImageData back = Velmora::ImageExtensions::ImageData(image);
    EXPECT_EQ(back, Velmora::ImageData("ui-test-door", {5, -6}, {40, 20}, 270));

    // The limit works on the sprite's own 300 by 150, not on the current 40 by 20, which would
    // already fit and stay as it is.
    Velmora::ImageExtensions::SetMaxSize(image, 100);
    EXPECT_NEAR(LR::Width(image.Rect()), 100, 1e-4f);
    EXPECT_NEAR(LR::Height(image.Rect()), 50, 1e-4f);

    // Two numbers set red and green only; blue keeps its starting 1, and alpha is replaced by the
    // next call.
    Velmora::ImageExtensions::SetColor(image, std::vector<float>{0.25f, 0.5f});
    Velmora::ImageExtensions::SetAlpha(image, 0.75f);
    EXPECT_EQ(image.color, (Host::Color{0.25f, 0.5f, 1, 0.75f}));
    EXPECT_EQ(Velmora::ImageExtensions::Alpha(image), 0.75f);

    auto& text = m_parent->CreateChild("Text")->AddComponent<Host::Text>();
    Velmora::TextExt::SetColor(text, std::vector<float>{0, 0, 0, 0.5f});
    Velmora::TextExt::SetAlpha(text, 0.2f);
    EXPECT_EQ(text.color, (Host::Color{0, 0, 0, 0.2f}));
    EXPECT_EQ(Velmora::TextExt::Alpha(text), 0.2f);
}

TEST_F(UiHelpersTest, AnimatorTagsAndFinishedStates) {
    auto& anim = m_parent->AddComponent<Host::Animator>();
    anim.parameters = {{"open", Host::Animator::ParamType::Bool, 0},
                       {"shake", Host::Animator::ParamType::Trigger, 0}};
    anim.states = {{"idle", {"rest"}, 1.0f, true}, {"open", {"anim", "door"}, 0.5f, false}};
    anim.transitionDuration = 0.1f;
    namespace AE = Velmora::AnimatorExtensions;
    EXPECT_TRUE(AE::HasParameterOfType(anim, "open", Host::Animator::ParamType::Bool));
    EXPECT_FALSE(AE::HasParameterOfType(anim, "open", Host::Animator::ParamType::Trigger));
    EXPECT_FALSE(AE::HasParameterOfType(anim, "close", Host::Animator::ParamType::Bool));

    anim.Play("idle");
    anim.Play("open");
    // The change from idle takes 0.1 seconds and no time has passed, yet the tag of the new state
    // already counts and that of the old one no longer does.
    EXPECT_TRUE(AE::IsPlayingTag(anim, "door"));
    EXPECT_FALSE(AE::IsPlayingTag(anim, "rest"));
    anim.OnUpdate(0.05f);
    EXPECT_FALSE(AE::HasFinishedPlayingAnim(anim, "door"));
    // Together 0.55 seconds, beyond both the transition and the half-second length of the state.
    anim.OnUpdate(0.5f);
    EXPECT_TRUE(AE::HasFinishedPlayingAnim(anim, "door"));
    EXPECT_FALSE(AE::HasFinishedPlayingAnim(anim, "anim-x"));
    anim.Play("idle");
    anim.OnUpdate(5.0f);  // a looping state never finishes
    EXPECT_FALSE(AE::HasFinishedPlayingAnim(anim, "rest"));
}

// SetToggle flips and does not set, so one call too many from the controller shows up as the wrong
// state in m_on.
class Unit : public Velmora::IToggleableUnit {
public:
    explicit Unit(bool on = false) : m_on(on) {}
    void SetToggle() override { m_on = !m_on; }
    bool ToggleFlag() override { return m_on; }
    bool m_on;
};

TEST(ToggleControllerTest, ListsOnlyTheUnitsItSwitchedOn) {
    Velmora::ToggleController tc;
    Unit a, b, alreadyOn(true);
    // A unit that is on before it is added was switched on by someone else: it is neither flipped
    // nor listed, so Clear will not turn it off.
    EXPECT_FALSE(tc.AddToggleable(&alreadyOn, false));
    EXPECT_FALSE(tc.Contains(&alreadyOn));
    EXPECT_TRUE(alreadyOn.m_on);

    EXPECT_TRUE(tc.AddToggleable(&a, false));
    // The second argument matters only for a unit already in the list. A new one is switched on
    // and listed either way, and true is returned for that case alone.
    EXPECT_TRUE(tc.AddToggleable(&b, true));
    EXPECT_TRUE(a.m_on);
    EXPECT_FALSE(tc.AddToggleable(&a, false));  // listed, kept
    EXPECT_TRUE(a.m_on);
    EXPECT_FALSE(tc.AddToggleable(&a, true));  // listed, taken out and switched off
    EXPECT_FALSE(a.m_on);
    EXPECT_EQ(tc.GetToggleables(), std::vector<Velmora::IToggleableUnit*>{&b});

    // Removing an unlisted unit must not flip it, or this call would switch it back on.
    tc.RemoveToggleable(&a);  // already off: nothing
    EXPECT_FALSE(a.m_on);
    tc.AddToggleable(&a, false);
    tc.Clear();
    EXPECT_EQ(tc.Count(), 0);
    EXPECT_FALSE(a.m_on);
    EXPECT_FALSE(b.m_on);
}

TEST_F(UiHelpersTest, CanvasCameraSetterUsesTheMainCameraEvenWhenItWakesLater) {
    // The canvas stands before the camera in the text, so the setter wakes while there is no main
    // camera yet. The frame that follows gives it the chance to pick one up.
    Host::SceneObject* root = Host::Content::InstantiateFromText(R"({"name": "Root", "children": [
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasCameraSetter", "m_canvas": "@Root/Canvas"}]},
        {"name": "Cam", "components": [{"type": "Camera", "m_isMain": true}]}
    ]})",
                                                                 "canvas.prefab.json", nullptr);
    ASSERT_NE(root, nullptr);
    Frames(1);
    auto* canvas = root->Find("Canvas")->GetComponent<Host::Canvas>();
    EXPECT_EQ(canvas->worldCamera, root->Find("Cam")->GetComponent<Host::Camera>());
    EXPECT_TRUE(m_log.Errors().empty());

    Host::SceneObject* broken = Host::Content::InstantiateFromText(
        R"({"name": "NoCanvas", "components": [{"type": "CanvasCameraSetter"}]})", "broken.prefab.json",
        nullptr);
    ASSERT_NE(broken, nullptr);
    Frames(1);
    // The log was empty up to here, so this one line, with the name of the object, is all that a
    // setter without a canvas reports.
    EXPECT_EQ(m_log.Errors(), std::vector<std::string>{"CanvasCameraSetter on NoCanvas has no canvas"});
}

}  // namespace
