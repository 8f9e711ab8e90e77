#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "platform/World.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* kPanel = "VelEngine/PrivacyPolicyManager/Content/Panel";

// The shipped menu at the very first start: the consent panel over it, through real taps.
class MenuConsentTest : public TestSupport::SceneTest {
protected:
    bool Shown(const std::string& path) {
        Host::SceneObject* o = m_world->Find(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Consent() {
        return Host::Files::ReadText(m_dataDir.File("privacypolicy.txt")).value_or("(none)");
    }
};

TEST_F(MenuConsentTest, AtTheFirstStartNoMenuButtonActsUntilThePlayerAccepts) {
    OpenScene("Menu", true);
    Frames(30);  // past the panel's appear delay
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_NE(Consent().find("\"m_firstStart\": true"), std::string::npos);

    // Under the panel, and locked while it waits: neither the new-game question nor the adventure.
    TapOn("Canvas/Title/Buttons/NewGame");
    TapOn("Canvas/Title/Buttons/Play");
    Frames(5);
    EXPECT_FALSE(Shown("VelEngine/AlertManager/Window"));
    EXPECT_EQ(m_world->ActiveScene().name, "Menu");

    // The links leave the panel up.
    TapOn(std::string(kPanel) + "/Privacy");
    TapOn(std::string(kPanel) + "/Terms");
    Frames(2);
    EXPECT_TRUE(Shown(kPanel));
    EXPECT_TRUE(m_log.Contains("open link: https://duskmoor.example/privacy"));
    EXPECT_TRUE(m_log.Contains("open link: https://duskmoor.example/terms"));

    TapOn(std::string(kPanel) + "/Accept");
    Frames(2);
    EXPECT_FALSE(Shown("VelEngine/PrivacyPolicyManager"));
    Host::Files::WaitForWrites();
    EXPECT_NE(Consent().find("\"m_firstStart\": false"), std::string::npos);
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(2);
    EXPECT_TRUE(Shown("VelEngine/AlertManager/Window")) << "the menu plays on";
    EXPECT_TRUE(m_log.Errors().empty()) << m_log.Errors().front();
}

TEST_F(MenuConsentTest, OnceAcceptedThePanelStaysAwayAndTheMenuActsAtOnce) {
    OpenScene("Menu");
    EXPECT_FALSE(Shown("VelEngine/PrivacyPolicyManager"));
    TapOn("Canvas/Title/Buttons/NewGame");
    Frames(2);
    EXPECT_TRUE(Shown("VelEngine/AlertManager/Window"));
}

}  // namespace
