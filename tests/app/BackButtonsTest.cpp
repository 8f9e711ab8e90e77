// Every way back a player can tap: each screen's Back or Close button, tapped where it is
// drawn, closes its screen and leaves the one below it in charge.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Button.h"
#include "platform/Widgets.h"
#include "support/TestSupport.h"
#include "ui/screens/CScreenManager.h"

namespace {

struct WayBack {
    const char* scene;
    const char* show;    // the screen shown first, or the spot tapped to open a close-up
    const char* button;  // the Back or Close tapped
    const char* closes;  // the screen's object, inactive afterwards
    const char* back;    // the object active again afterwards
};

constexpr WayBack kWaysBack[] = {
    {"Menu", "settings", "Canvas/Settings/Panel/Back", "Canvas/Settings", "Canvas/Title"},
    {"Menu", "moregames", "Canvas/MoreGames/Panel/Back", "Canvas/MoreGames", "Canvas/Title"},
    {"Gameplay", "hint", "Canvas/Hint/Panel/Close", "Canvas/Hint", "Canvas/Hud"},
    {"Gameplay", "map", "Canvas/Map/Close", "Canvas/Map", "Canvas/Hud"},
    {"Gameplay", "diary", "Canvas/Diary/Panel/Close", "Canvas/Diary", "Canvas/Hud"},
    {"Gameplay", "pause", "Canvas/Pause/Panel/Resume", "Canvas/Pause", "Canvas/Hud"},
    {"Gameplay", "Canvas/Scenes/A/s1_room/SafeSpot", "Canvas/Scenes/A/s1_safe/Back",
     "Canvas/Scenes/A/s1_safe", "Canvas/Scenes/A/s1_room"},
    {"Gameplay", "Canvas/Scenes/A/s1_room/DeskSpot", "Canvas/Scenes/A/s1_desk/Back",
     "Canvas/Scenes/A/s1_desk", "Canvas/Scenes/A/s1_room"},
};

class BackButtonsTest : public TestSupport::SceneTest {};

TEST_F(BackButtonsTest, EveryBackAndCloseButtonClosesItsScreen) {
    OpenScene("Menu");
    std::string scene = "Menu";
    std::set<std::string> tapped;
    for (const WayBack& w : kWaysBack) {
        SCOPED_TRACE(w.button);
        if (scene != w.scene) {
            ASSERT_TRUE(m_world->LoadSceneNow(w.scene));
            Frames(60);
            scene = w.scene;
        }
        if (std::string(w.show).find('/') != std::string::npos) {
            TapOn(w.show);
        } else {
            auto* screens = m_world->Find("ScreenManager")->GetComponent<Velmora::UI::CScreenManager>();
            screens->ShowScreen(w.show, true);
        }
        Frames(90);
        ASSERT_TRUE(m_world->Find(w.closes)->ActiveInHierarchy());
        TapOn(w.button);
        Frames(90);
        EXPECT_FALSE(m_world->Find(w.closes)->ActiveInHierarchy()) << "the screen stays";
        EXPECT_TRUE(m_world->Find(w.back)->ActiveInHierarchy()) << "nothing to go back to";
        tapped.insert(w.button);
    }
    // A Back or Close added to a screen without a line above is a way back nobody tapped.
    for (const char* name : {"Menu", "Gameplay"}) {
        ASSERT_TRUE(m_world->LoadSceneNow(name));
        for (const auto& root : m_world->Roots())
            for (auto* b : root->GetComponentsInChildren<Host::Button>(true)) {
                const std::string path = b->Object().Path();
                const std::string last = path.substr(path.rfind('/') + 1);
                const bool wayBack = last == "Back" || last == "Close";
                if (!wayBack || path.rfind("Canvas/", 0) != 0 || path.find("/Popup/") != std::string::npos)
                    continue;
                EXPECT_TRUE(tapped.count(path)) << path << " is not tapped by this test";
            }
    }
}

// The alert's No closes it over the menu, which takes taps again.
TEST_F(BackButtonsTest, TheAlertsNoClosesItOverTheMenu) {
    OpenScene("Menu");
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(60);
    ASSERT_TRUE(m_world->Find("VelEngine/AlertManager/Window")->ActiveInHierarchy());
    TapOn("VelEngine/AlertManager/Window/Panel/No");
    Frames(60);
    EXPECT_FALSE(m_world->Find("VelEngine/AlertManager/Window")->ActiveInHierarchy());
    TapOn("Canvas/Title/Buttons/Settings");
    Frames(60);
    EXPECT_TRUE(m_world->Find("Canvas/Settings")->ActiveInHierarchy());
}

}  // namespace
