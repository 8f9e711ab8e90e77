// The menu's settings screen drawn offscreen in the languages with their own scripts: every
// text on it has its glyphs. Set DUSKMOOR_SHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "locale/SelectLocaleButton.h"
#include "platform/EventSystem.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "platform/sdl/FontLibrary.h"
#include "support/TestSupport.h"

namespace {

class MenuLanguagesTest : public TestSupport::SceneTest {
protected:
    void SetUp() override { OpenScene("Menu"); }
};

TEST_F(MenuLanguagesTest, SettingsScreenShowsEveryTextInEachScript) {
    TapOn("Canvas/Title/Buttons/Settings");
    Frames(40);
    const char* shots = std::getenv("DUSKMOOR_SHOT_DIR");
    for (const char* lang : {"en", "ru", "ch", "jp"}) {
        TapOn(std::string("Canvas/Settings/Panel/Language/Buttons/button_") + lang);
        Frames(2);
        m_device.Render(*m_world);
        int shown = 0;
        for (Host::Text* t : m_world->Find("Canvas")->GetComponentsInChildren<Host::Text>()) {
            EXPECT_EQ(m_device.Fonts().MissingGlyphs(t->font, t->text), 0) << lang << ": " << t->text;
            EXPECT_NE(t->text, "??") << lang << " " << t->Object().Path();
            ++shown;
        }
        EXPECT_GE(shown, 13) << lang;
        if (shots) m_device.SaveScreenshot(std::string(shots) + "/menu_settings_" + lang + ".png");
    }
}

}  // namespace
