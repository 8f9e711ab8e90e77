/*
 * Drives the alert window over a running menu, then reads the results back from the scene's
 * objects, the save files and a run counter. The first test answers the new-game question with No
 * and then Yes, and compares the saves around each answer. The second fills the same window
 * directly through its chained setters to check the delay, the clearing and the staying open.
 * Frames are stepped between an action and the checks that depend on its outcome.
 */
#include <gtest/gtest.h>

#include "core/VelEngine.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "serialization/GamePersisters.h"
#include "shell/TQSettingsPersister.h"
#include "support/TestSupport.h"
#include "tapquest/TQProgressPersister.h"
#include "ui/alerts/AlertManager.h"

namespace {

using Velmora::Tapquest::TQProgressPersister;
using Velmora::Tapquest::TQSettingsPersister;

constexpr const char* kWindow = "VelEngine/AlertManager/Window";

// The shipped menu's new-game question and the alert window it uses, through real taps.
class MenuAlertTest : public TestSupport::SceneTest {
protected:
    // A missing object or one without a text gives "(none)", so a wrong path cannot pass for the
    // empty text a cleared window must have.
    std::string TextOf(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        auto* t = o ? o->GetComponent<Host::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    // Looks at the whole parent chain: an active button inside a hidden window counts as not
    // shown, and so does a path that is not found.
    bool Shown(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    Velmora::GamePersisters* Persisters() {
        return Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::GamePersisters>();
    }
    std::string File(const std::string& path) { return Host::Files::ReadText(path).value_or("(none)"); }
};

TEST_F(MenuAlertTest, NewGameAsksFirstAndYesStartsOnlyTheAdventureAnew) {
    OpenScene("Menu");
    auto* persisters = Persisters();
    ASSERT_NE(persisters, nullptr);
    // "scene2" is the marker: it must be in the progress file before the question and gone after
    // Yes.
    persisters->GetPersister<TQProgressPersister>()->SetCurrentScene("scene2");
    persisters->SaveAll();
    auto* settings = persisters->GetPersister<TQSettingsPersister>();
    settings->SetBgmVolume(0.25f);
    ASSERT_TRUE(settings->SaveSettings());
    // Both snapshots must follow the saves above, as the later checks compare whole file texts
    // with them.
    const std::string progress = File(TQProgressPersister::GetPath());
    const std::string settingsFile = File(TQSettingsPersister::GetPath());
    ASSERT_NE(progress.find("scene2"), std::string::npos);

    EXPECT_FALSE(Shown(kWindow));
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(2);
    ASSERT_TRUE(Shown(kWindow));
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/Message"),
              "Erase your progress and begin again? Your settings stay; Play then starts a new adventure.");
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/Yes/Label"), "Yes");
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/No/Label"), "No");

    // The window covers the menu: a tap on Play under it does not start the adventure.
    TapOn("Canvas/Title/Buttons/Play");
    Frames(2);
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");

    TapOn(std::string(kWindow) + "/Panel/No");
    Frames(2);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(File(TQProgressPersister::GetPath()), progress) << "No changes nothing";

    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(2);
    TapOn(std::string(kWindow) + "/Panel/Yes");
    Frames(2);
    EXPECT_FALSE(Shown(kWindow));
    EXPECT_EQ(File(TQProgressPersister::GetPath()).find("scene2"), std::string::npos);
    EXPECT_EQ(File(TQSettingsPersister::GetPath()), settingsFile) << "settings survive a new game";
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

TEST_F(MenuAlertTest, AYesActionWithLoadingShowsTheNoticeFirstAndRunsOnceAfterTheDelay) {
    OpenScene("Menu");
    auto* alerts = Velmora::Core::VelEngine::Instance()->GetSystem<Velmora::AlertManager>();
    ASSERT_NE(alerts, nullptr);
    Velmora::AlertWindow& window = *alerts->Window();
    int runs = 0;
    // The last two flags of SetCallbackYes are both true here, giving the notice and the closing;
    // the call further down passes false twice and gets neither.
    window.ShowAlert("Really?")
        .SetTitle("Question")
        .SetCallbackYes(
            true, [&] { ++runs; }, true, true)
        .SetCallbackNo(false, nullptr, true);
    Frames(1);
    EXPECT_FALSE(Shown(std::string(kWindow) + "/Panel/No")) << "a button set up with false is hidden";
    EXPECT_FALSE(window.IsLoadingShown());

    // Called directly rather than tapped, so no frame passes between the two clicks.
    window.m_yesButton->OnClick();
    window.m_yesButton->OnClick();  // a second tap while the first waits adds nothing
    EXPECT_TRUE(window.IsLoadingShown());
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/Loading"), "Please wait …");
    Frames(3);  // 0.05 s
    EXPECT_EQ(runs, 0) << "the action waits 0.1 s so the notice is drawn";
    // Nine frames in all, 0.15 s at 60 a second, which is past the 0.1 s wait.
    Frames(6);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.IsShown());
    EXPECT_FALSE(window.IsLoadingShown());
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/Message"), "");
    EXPECT_EQ(TextOf(std::string(kWindow) + "/Panel/Title"), "");
    EXPECT_FALSE(window.m_yesButton->IsShown());

    // Kept open after the action, the window is empty until someone fills it again.
    window.ShowAlert("Again?").SetCallbackYes(
        true, [&] { ++runs; }, false, false);
    window.m_yesButton->OnClick();
    // Two frames are about 0.03 s, so without the notice the action does not wait out the 0.1 s.
    Frames(2);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(window.IsShown());
    EXPECT_FALSE(window.m_yesButton->IsShown());
    EXPECT_FALSE(window.m_noButton->IsShown());
}

}  // namespace
