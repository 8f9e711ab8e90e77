// The real menu scene driven through the real input pipeline, drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Slider.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/UiRenderer.h"
#include "support/TestSupport.h"

namespace {

class MenuSceneTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        OpenScene("Menu");
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    }
    Host::SceneObject* Find(const char* path) { return m_world->Find(path); }
};

TEST_F(MenuSceneTest, SettingsOpenAndCloseThroughTheButtonsAndTheBackKey) {
    EXPECT_TRUE(Find("Canvas/Title")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Settings")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find("Canvas/Title")->GetComponent<Host::AlphaGroup>()->alpha, 1.0f)
        << "the title faded in";

    TapOn("Canvas/Title/Buttons/Settings");
    EXPECT_TRUE(Find("Canvas/Settings")->ActiveSelf()) << "a show tween turns the screen on as it starts";
    Frames(40);
    EXPECT_FALSE(Find("Canvas/Title")->ActiveSelf());
    EXPECT_FLOAT_EQ(Find("Canvas/Settings")->GetComponent<Host::AlphaGroup>()->alpha, 1.0f);

    // The volume slider follows a drag to its right end.
    auto* music = Find("Canvas/Settings/Panel/Music/Slider")->GetComponent<Host::Slider>();
    Host::Vector2 corners[4];
    Find("Canvas/Settings/Panel/Music/Slider")->Rect().GetWorldCorners(corners);
    const Host::Vector2 handle = Find("Canvas/Settings/Panel/Music/Slider/Handle")->Rect().WorldPosition();
    m_events.PointerDown(0, handle);
    m_events.PointerMove(0, {corners[2].x + 50, handle.y});
    m_events.PointerUp(0, {corners[2].x + 50, handle.y});
    EXPECT_FLOAT_EQ(music->Value(), 1.0f);

    TapOn("Canvas/Settings/Panel/Back");
    Frames(40);
    EXPECT_TRUE(Find("Canvas/Title")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Settings")->ActiveSelf());

    TapOn("Canvas/Title/Buttons/Settings");
    Frames(40);
    EXPECT_TRUE(Host::Button::PressBack()) << "Escape goes back from the settings";
    Frames(40);
    EXPECT_TRUE(Find("Canvas/Title")->ActiveSelf());
    EXPECT_FALSE(Host::Button::PressBack()) << "nothing to go back to on the title";
}

TEST_F(MenuSceneTest, TheMenuDrawsWithoutMissingPiecesAtAnyWindowShape) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}}) {
        Host::Sdl::DeviceOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        ASSERT_TRUE(m_device.Open(o));
        Frames(2);
        m_device.Render(*m_world);
        // The title's centre lies on the screen's vertical centre line, whatever the shape.
        // The title keeps its place relative to the screen's centre, in proportion to the scale.
        const float scale = Find("Canvas")->Rect().localScale.x;
        const Host::Vector2 title = Find("Canvas/Title/Plate/TitleText")->Rect().WorldPosition();
        EXPECT_NEAR(title.x, w / 2.0f - 330.0f * scale, 1.0f);
        EXPECT_GT(title.y, h / 2.0f);
        // The canvas keeps its aspect: equal scale on both axes.
        const auto& s = Find("Canvas")->Rect().localScale;
        EXPECT_FLOAT_EQ(s.x, s.y);
        // Along the title's middle line, the cream letters cover a good part of the way.
        std::vector<Host::Color32> frame;
        int fw = 0, fh = 0;
        ASSERT_TRUE(m_device.ReadFrame(frame, fw, fh));
        int cream = 0;
        const int row = fh - 1 - static_cast<int>(title.y);
        const int half = static_cast<int>(300.0f * scale);
        for (int x = static_cast<int>(title.x) - half; x < static_cast<int>(title.x) + half; ++x) {
            const Host::Color32 c = frame[static_cast<size_t>(row * fw + std::clamp(x, 0, fw - 1))];
            if (c.r > 200 && c.g > 180 && c.b > 140) ++cream;
        }
        EXPECT_GT(cream, half / 3) << "cream title text at " << w << "x" << h;
        EXPECT_EQ(m_device.Ui().GetStats().texts, 6) << "title, its shadow and four button labels on show";
    }
}

}  // namespace
