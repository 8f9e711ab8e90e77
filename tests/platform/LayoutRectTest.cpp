/*
 * Tests the layout of rectangles on the screen and the components that adjust them. Each test sets
 * a screen size, builds a few objects, calls Apply on the component by hand and compares the
 * resulting corners or scale with numbers worked out from the input. Screen size, density and safe
 * insets are shared by the whole process, so tests that change them put them back. World
 * coordinates are pixels with y pointing up and the origin at the bottom left.
 */
#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include "platform/Widgets.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

using Host::Vector2;

class LayoutRectTest : public TestSupport::WorldTest {
protected:
    // Gives every test the same start; the screen centre at (640, 360) is used in the expected
    // corners below.
    void SetUp() override { Host::Screen::SetSize(1280, 720); }
    void ExpectNear(Vector2 a, Vector2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3);
        EXPECT_NEAR(a.y, b.y, 1e-3);
    }
};

TEST_F(LayoutRectTest, AnchorsPivotAndOffsetsFollowTheUsualModel) {
    Host::SceneObject* parent = m_world->CreateObject("parent");
    parent->Rect().sizeDelta = {400, 200};
    Host::SceneObject* child = parent->CreateChild("child");
    auto& r = child->Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-20, -40};
    r.pivot = {0, 1};
    // The size is the stretched parent plus sizeDelta: 400 - 20 = 380 and 200 - 40 = 160. The
    // rectangle is measured from the pivot, here the top left corner, so it runs from y = -160 up
    // to 0.
    EXPECT_EQ(r.GetRect(), Host::Rect(0, -160, 380, 160));
    // Within the parent the child spans x 0 to 380 and y 40 to 200. The offsets are the distances
    // of its corners from their anchors: (0, 40) at the bottom left and (380 - 400, 200 - 200) at
    // the top right.
    ExpectNear(r.OffsetMin(), {0, 40});
    ExpectNear(r.OffsetMax(), {-20, 0});

    r.SetOffsetMin({10, 10});
    ExpectNear(r.OffsetMin(), {10, 10});
    ExpectNear(r.OffsetMax(), {-20, 0});  // the other corner stays
    // The left edge moved from 0 to 10 while the right one stayed at 380, which leaves 370.
    EXPECT_NEAR(r.GetRect().width, 370, 1e-3);
}

TEST_F(LayoutRectTest, WorldCornersFollowRotationScaleAndParents) {
    Host::SceneObject* root = m_world->CreateObject("root");
    root->Rect().anchoredPosition = {0, 0};  // centred on the screen
    Host::SceneObject* box = root->CreateChild("box");
    box->Rect().sizeDelta = {100, 50};
    box->Rect().anchoredPosition = {10, 0};
    box->Rect().localEulerAngles.z = 90;
    Vector2 c[4];
    box->Rect().GetWorldCorners(c);
    // centre at screen centre + (10, 0); rotated a quarter turn counter-clockwise
    ExpectNear(c[0], {640 + 10 + 25, 360 - 50});
    // Corner 0 is the bottom left before rotation and corner 2 the top right. A quarter turn takes
    // (x, y) to (-y, x), so (50, 25) becomes (-25, 50).
    ExpectNear(c[2], {640 + 10 - 25, 360 + 50});
    // The turned box reaches 25 to each side and 50 up and down. (20, 45) from the centre is
    // inside and (45, 0) is outside; without the rotation both answers would be reversed.
    EXPECT_TRUE(box->Rect().ContainsWorldPoint({650 + 20, 360 + 45}));
    EXPECT_FALSE(box->Rect().ContainsWorldPoint({650 + 45, 360}));

    box->Rect().localEulerAngles.z = 0;
    box->Rect().localScale = {-1, 1, 1};  // mirrored
    box->Rect().GetWorldCorners(c);
    // Mirroring swaps the sides, so the corner that was at x -50 now lies at +50 on the screen.
    // The way back has the same flip: 40 to the right of the centre is local -40.
    ExpectNear(c[0], {650 + 50, 360 - 25});
    ExpectNear(box->Rect().WorldToLocal({650 + 40, 360}), {-40, 0});
}

TEST_F(LayoutRectTest, CanvasScalerFitsTheReferenceResolutionWithoutDistortion) {
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {{1920, 1080, 0.5f, 1.0f},
                 {960, 540, 0.5f, 0.5f},
                 {2560, 1080, 1.0f, 1.0f},
                 {2560, 1080, 0.0f, 4.0f / 3}};
    // The expected scales follow from a reference of 1920 x 1080. At 2560 x 1080 the width ratio
    // is 4/3 and the height ratio 1; match 0 takes the width and match 1 the height. Where both
    // ratios agree the match makes no difference.
    for (const auto& c : cases) {
        Host::Screen::SetSize(c.w, c.h);
        Host::SceneObject* canvas = m_world->CreateObject("canvas");
        auto& scaler = canvas->AddComponent<Host::CanvasScaler>();
        scaler.matchWidthOrHeight = c.match;
        scaler.Apply();
        EXPECT_NEAR(scaler.ScaleFactor(), c.scale, 1e-4);
        Vector2 corners[4];
        canvas->Rect().GetWorldCorners(corners);
        // Whatever the scale, the canvas must cover the screen exactly from corner to corner.
        ExpectNear(corners[0], {0, 0});
        ExpectNear(corners[2], {static_cast<float>(c.w), static_cast<float>(c.h)});
        canvas->Destroy();
        Frames(1);
    }
    Host::Screen::SetSize(1280, 720);
}

}  // namespace

namespace {

TEST_F(LayoutRectTest, AspectFitterKeepsTheWholeStageInsideAnyParent) {
    struct Case {
        float w, h, scale;
    } cases[] = {
        {1920, 1080, 1.0f}, {3840, 2160, 2.0f}, {1920, 1440, 1.0f}, {2400, 1080, 1.0f}, {960, 1080, 0.5f}};
    // The scale is the smaller of width / 1920 and height / 1080. For 960 x 1080 that is min(0.5,
    // 1) = 0.5, and for 1920 x 1440 it is min(1, 1.33) = 1, so the stage never sticks out.
    for (const auto& c : cases) {
        Host::SceneObject* parent = m_world->CreateObject("parent");
        parent->Rect().sizeDelta = {c.w, c.h};
        auto& fit = parent->CreateChild("stage")->AddComponent<Host::AspectFitter>();
        fit.Apply();
        EXPECT_NEAR(fit.Rect().localScale.x, c.scale, 1e-5) << c.w << "x" << c.h;
        // Only the scale changes; the stage keeps its own size, so its children can be laid out in
        // fixed units.
        EXPECT_EQ(fit.Rect().sizeDelta, Host::Vector2(1920, 1080));
        parent->Destroy();
        Frames(1);
    }
}

// A row of 116-unit slots on a canvas of two pixels a unit grows only where a finger is more
// than 232 pixels, and no further than it may.
TEST_F(LayoutRectTest, FingerWideGrowsARowOnlyWhereAFingerIsWiderThanItsPieces) {
    const Host::Vector2 old = Host::Screen::Size();
    // 3840 x 2160 needs no growth. At 5120 x 2160 a finger is about 1.1062 x 232 = 257 pixels, so
    // the row grows by that factor when 1.5 is allowed and stops at 1.05 when that is the limit.
    struct Case {
        int w, h;
        float most, scale;
    } cases[] = {{3840, 2160, 1.5f, 1.0f}, {5120, 2160, 1.5f, 1.1062f}, {5120, 2160, 1.05f, 1.05f}};
    for (const auto& c : cases) {
        Host::Screen::SetSize(c.w, c.h);
        Host::SceneObject* canvas = m_world->CreateObject("canvas");
        canvas->Rect().localScale = {2, 2, 1};
        auto& grow = canvas->CreateChild("bar")->AddComponent<Host::FingerWide>();
        grow.m_across = 116;
        grow.m_most = c.most;
        grow.Apply();
        EXPECT_NEAR(grow.Rect().localScale.x, c.scale, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(grow.Rect().localScale.y, c.scale, 1e-3) << c.w << "x" << c.h;
        canvas->Destroy();
        Frames(1);
    }
    Host::Screen::SetSize(static_cast<int>(old.x), static_cast<int>(old.y));
}

// A browser says its density: a finger is 48 of its dp whatever the screen's shape, and a
// density it cannot give (none, or nonsense) falls back to the guess from the shape.
TEST_F(LayoutRectTest, AKnownDensityMakesTheFingerFortyEightDp) {
    const Host::Vector2 old = Host::Screen::Size();
    Host::Screen::SetSize(2402, 1081);
    // Taken before a density is set, so this is the guess from the screen's shape that bad
    // densities must lead back to.
    const float guessed = Host::Screen::FingerPixels();
    Host::Screen::SetPixelsPerDp(2.625f);
    // 48 x 2.625 = 126, and the next check expects the same on a screen of quite another shape.
    EXPECT_FLOAT_EQ(Host::Screen::FingerPixels(), 126.0f);
    Host::Screen::SetSize(2048, 2732);
    EXPECT_FLOAT_EQ(Host::Screen::FingerPixels(), 126.0f);
    // NaN compares false with everything, so a test for "zero or less" alone would let it through.
    // The last bad value also leaves the density unknown for later tests.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Host::Screen::SetPixelsPerDp(bad);
        // The guess depends on the size, so the size it was taken at has to be restored before
        // comparing.
        Host::Screen::SetSize(2402, 1081);
        EXPECT_FLOAT_EQ(Host::Screen::FingerPixels(), guessed) << bad;
    }
    Host::Screen::SetSize(static_cast<int>(old.x), static_cast<int>(old.y));
}

}  // namespace

namespace {

// A phone's cut-out on the left and rounded corners: a stretched layer gives up the bands, a
// button in a corner moves off it and keeps its size, also when its size is set after it.
TEST_F(LayoutRectTest, SafeAreaKeepsAnchoredEdgesClearOfTheScreensUnsafeBands) {
    Host::Screen::SetSize(2400, 1080);
    // The order is left, bottom, right, top, in pixels.
    Host::Screen::SetSafeInsets({120, 0, 60, 30});
    Host::SceneObject* canvas = m_world->CreateObject("canvas");
    auto& scaler = canvas->AddComponent<Host::CanvasScaler>();
    scaler.screenMatchMode = Host::ScreenMatchMode::Expand;
    scaler.referenceResolution = {1200, 540};  // two pixels a unit
    scaler.Apply();
    Host::SceneObject* layer = canvas->CreateChild("layer");
    layer->Rect().anchorMin = {0, 0};
    layer->Rect().anchorMax = {1, 1};
    layer->Rect().sizeDelta = {0, 0};
    auto& layerSafe = layer->AddComponent<Host::SafeArea>();
    layerSafe.m_bottom = false;
    Host::SceneObject* close = canvas->CreateChild("close");
    close->Rect().anchorMin = close->Rect().anchorMax = {1, 1};
    close->Rect().anchoredPosition = {-40, -40};
    close->Rect().sizeDelta = {60, 60};
    auto& closeSafe = close->AddComponent<Host::SafeArea>();
    layerSafe.Apply();
    closeSafe.Apply();
    Vector2 c[4];
    layer->Rect().GetWorldCorners(c);
    ExpectNear(c[0], {120, 0});
    ExpectNear(c[2], {2400 - 60, 1080 - 30});
    // The offset of -40 units is 80 pixels on this canvas; the right band of 60 and the top band
    // of 30 come on top, which puts the centre at (2260, 970).
    ExpectNear(close->Rect().WorldCenter(), {2400 - 80 - 60, 1080 - 80 - 30});
    close->Rect().sizeDelta = {80, 80};  // sized to its picture
    // Applied twice on purpose: the inset must be worked out from the original position each time,
    // or the button would drift further in with every call. The new size of 80 must survive as
    // well.
    closeSafe.Apply();
    closeSafe.Apply();
    ExpectNear(close->Rect().Size(), {80, 80});
    ExpectNear(close->Rect().WorldCenter(), {2400 - 80 - 60, 1080 - 80 - 30});
    // With the insets gone the layer has to return to the screen's edge, so the earlier shift must
    // not have become permanent.
    Host::Screen::SetSafeInsets({});
    layerSafe.Apply();
    layer->Rect().GetWorldCorners(c);
    ExpectNear(c[0], {0, 0});
    Host::Screen::SetSize(1280, 720);
}

TEST_F(LayoutRectTest, ThePortraitPromptShowsOnlyOnAScreenTallerThanWide) {
    Host::SceneObject* prompt = m_world->CreateObject("prompt");
    auto& p = prompt->AddComponent<Host::PortraitPrompt>();
    p.m_content = prompt->CreateChild("plate");
    // The tall screen comes first, so the wide ones have to hide a plate that is already showing.
    for (auto [w, h, shown] :
         {std::tuple{412, 915, true}, std::tuple{915, 412, false}, std::tuple{1024, 768, false}}) {
        Host::Screen::SetSize(w, h);
        p.Apply();
        EXPECT_EQ(p.m_content->ActiveSelf(), shown) << w << "x" << h;
    }
    Host::Screen::SetSize(1280, 720);
}

}  // namespace
