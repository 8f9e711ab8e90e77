#include <gtest/gtest.h>

#include <cstdlib>

#include "core/VelEngine.h"
#include "locale/LocalizationManager.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/sdl/Device.h"
#include "shell/TQSettingsPersister.h"
#include "support/TestSupport.h"

namespace {

// The front door's windows in four scripts, drawn as the player sees them. Every label must
// fit its box; with DUSKMOOR_SHOTS=<folder> set, the frames are written there for a look.
class FrontDoorShotsTest : public TestSupport::SceneTest, public ::testing::WithParamInterface<const char*> {
protected:
    void Open(const std::string& scene = "Menu", bool firstStart = false) {
        TestSupport::WriteFile(
            Velmora::Tapquest::TQSettingsPersister::GetPath(),
            std::string(R"({"FxVolume": 1, "BgmVolume": 1, "Lang": ")") + GetParam() + "\"}");
        OpenScene(scene, firstStart);
    }
    std::string TextOf(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        auto* t = o ? o->GetComponent<Host::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    std::string Localized(const std::string& id) {
        return Velmora::Core::VelEngine::Instance()
            ->GetSystem<Velmora::Locale::LocalizationManager>()
            ->GetLocalizedText(id);
    }
    void Shot(const std::string& name) {
        m_device.Render(*m_world);
        if (const char* dir = std::getenv("DUSKMOOR_SHOTS"))
            m_device.SaveScreenshot(std::string(dir) + "/" + name + "_" + GetParam() + ".png");
    }
};

TEST_P(FrontDoorShotsTest, MenuAndAlert) {
    Open();
    Shot("menu");
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(10);
    Shot("alert");
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

// The consent panel and the alert belong to the engine, not to the menu's canvas: their texts
// are in the player's language all the same.
TEST_P(FrontDoorShotsTest, ConsentPanelInThePlayersLanguage) {
    Open("Menu", true);
    Frames(30);
    Shot("consent");
    for (const char* id : {"pp_title", "pp_text", "pp_privacy", "pp_terms", "pp_accept"})
        ASSERT_FALSE(Localized(id).empty()) << id;
    const std::string panel = "VelEngine/PrivacyPolicyManager/Content/Panel";
    EXPECT_EQ(TextOf(panel + "/Title"), Localized("pp_title"));
    EXPECT_EQ(TextOf(panel + "/Accept/Label"), Localized("pp_accept"));
    EXPECT_EQ(TextOf(panel + "/Terms/Label"), Localized("pp_terms"));
    EXPECT_EQ(TextOf("VelEngine/AlertManager/Window/Panel/Loading"), Localized("alert_loading"));
    if (std::string(GetParam()) != "en") {
        EXPECT_NE(TextOf(panel + "/Accept/Label"), "Accept");
    }
    EXPECT_EQ(m_log.Texts(Host::LogLevel::Warning).size(), 0u) << m_log.Warnings().front();
}

INSTANTIATE_TEST_SUITE_P(Languages, FrontDoorShotsTest, ::testing::Values("en", "de", "ru", "ch", "jp"));

}  // namespace
