// The real menu scene driven through the real input pipeline, drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/KeyboardFocus.h"
#include "platform/Slider.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/UiRenderer.h"
#include "support/TestSupport.h"
#include "ui/alerts/AlertWindow.h"

namespace {

class MenuSceneTest : public TestSupport::SceneTest {
protected:
    void SetUp() override {
        OpenScene("Menu");
        ASSERT_TRUE(m_log.Errors().empty()) << m_log.Errors()[0];
    }
    Host::SceneObject* Find(const char* path) { return m_world->Find(path); }
    // The engine's alert window, wherever the engine keeps its systems.
    Host::SceneObject* Alert() {
        for (const auto& root : m_world->Roots())
            if (auto* w = root->GetComponentInChildren<Velmora::AlertWindow>(true)) return &w->Object();
        return nullptr;
    }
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
    // Nothing to go back to on the title: the back key asks whether to leave, and once more
    // it answers No.
    ASSERT_TRUE(Host::Button::PressBack());
    EXPECT_TRUE(Alert()->ActiveSelf());
    EXPECT_TRUE(Host::Button::PressBack());
    Frames(40);
    EXPECT_FALSE(Alert()->ActiveSelf());
    EXPECT_TRUE(m_device.PumpEvents(m_events)) << "No leaves the game running";
}

// Everything on the menu without a pointer: Tab moves a drawn focus, Enter presses, the arrows
// and the wheel move a slider, the back key backs out and at the title asks whether to leave.
TEST_F(MenuSceneTest, TheKeyboardAloneReachesEveryScreenAndLeavesTheGame) {
    Host::KeyboardFocus focus(m_events);
    auto tabTo = [&](const Host::SceneObject* wanted) {
        for (int i = 0; i < 40 && focus.Focused() != wanted; ++i) focus.Key(Host::FocusKey::Next);
        return focus.Focused() == wanted;
    };
    ASSERT_TRUE(tabTo(Find("Canvas/Title/Buttons/Settings")));
    EXPECT_FALSE(focus.Reachable().empty());
    for (const Host::SceneObject* o : focus.Reachable())
        EXPECT_TRUE(o->IsChildOf(Find("Canvas/Title")) || o->IsChildOf(Find("Canvas")))
            << o->Name() << " is not on the title";

    // The focus is drawn: a gold frame around the button.
    focus.Update();
    ASSERT_TRUE(m_device.Render(*m_world));
    Host::Vector2 corners[4];
    Find("Canvas/Title/Buttons/Settings")->Rect().GetWorldCorners(corners);
    const Host::Color32 ring = m_device.ReadPixel(static_cast<int>((corners[0].x + corners[2].x) / 2),
                                                  static_cast<int>(corners[2].y) + 4);
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.g, 170);
    EXPECT_LT(ring.b, 160);

    focus.Key(Host::FocusKey::Press);
    Frames(40);
    ASSERT_TRUE(Find("Canvas/Settings")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/Title")->ActiveSelf());
    for (const Host::SceneObject* o : focus.Reachable())
        EXPECT_TRUE(o->IsChildOf(Find("Canvas/Settings")))
            << o->Name() << " behind the settings is reachable";

    // The language choices are reachable too, and Enter picks one.
    Host::SceneObject* languages = Find("Canvas/Settings/Panel/Language/Buttons");
    ASSERT_NE(languages, nullptr);
    ASSERT_GT(languages->Children().size(), 1u);
    Host::SceneObject* second = languages->Children()[1].get();
    auto* heading = Find("Canvas/Settings/Panel/Language")->GetComponentInChildren<Host::Text>();
    ASSERT_NE(heading, nullptr);
    const std::string english = heading->text;
    ASSERT_TRUE(tabTo(second)) << "the second language choice";
    focus.Key(Host::FocusKey::Press);
    Frames(10);
    EXPECT_NE(heading->text, english) << "the language changed";
    ASSERT_TRUE(tabTo(languages->Children()[0].get()));
    focus.Key(Host::FocusKey::Press);
    Frames(10);

    auto* music = Find("Canvas/Settings/Panel/Music/Slider")->GetComponent<Host::Slider>();
    ASSERT_TRUE(tabTo(Find("Canvas/Settings/Panel/Music/Slider")));
    const float before = music->Value();
    focus.Key(Host::FocusKey::Left);
    EXPECT_NEAR(music->Value(), std::max(0.0f, before - Host::KeyboardFocus::kSliderStep), 1e-4f);
    auto* sound = Find("Canvas/Settings/Panel/Sound/Slider")->GetComponent<Host::Slider>();
    sound->SetValue(0.5f);
    EXPECT_TRUE(focus.Wheel(Find("Canvas/Settings/Panel/Sound/Slider")->Rect().WorldPosition(), -2.0f));
    EXPECT_NEAR(sound->Value(), 0.3f, 1e-4f) << "the wheel moves the slider under the pointer";

    ASSERT_TRUE(tabTo(Find("Canvas/Settings/Panel/Back")));
    focus.Key(Host::FocusKey::Press);
    Frames(40);
    ASSERT_TRUE(Find("Canvas/Title")->ActiveSelf());

    ASSERT_TRUE(Host::Button::PressBack());
    ASSERT_TRUE(Alert()->ActiveSelf());
    for (const Host::SceneObject* o : focus.Reachable())
        EXPECT_TRUE(o->IsChildOf(Alert())) << o->Name() << " behind the alert is reachable";
    ASSERT_TRUE(tabTo(Alert()->Find("Panel/Yes")));
    focus.Key(Host::FocusKey::Press);
    Frames(2);
    EXPECT_FALSE(m_device.PumpEvents(m_events)) << "Yes leaves the game";
    EXPECT_TRUE(m_log.Contains("menu: leaving the game"));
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
        EXPECT_EQ(m_device.Ui().GetStats().texts, h > w ? 7 : 6)
            << "title, its shadow and four button labels on show, and upright the prompt to turn the phone";
    }
}

}  // namespace
